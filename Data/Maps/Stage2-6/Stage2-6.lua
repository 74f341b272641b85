-- Stage 2-6, "Flood Plain": late afternoon; elephants ford the delta with the buffalo.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Delta\\Delta.ini",
  treasure = {id = 12, x = 282.3, z = 309.9},
  timer = 110,
  time = 0.65,
  railHeight = 3,
  species = {AID_ELEPHANT_M, AID_BUFFALO_M, AID_ELEPHANT_F, AID_BUFFALO_F, AID_SABLE_M},
  trails = {"Path1", "Path3"},
  interval = 3.5,
  runEvery = 4,
})
