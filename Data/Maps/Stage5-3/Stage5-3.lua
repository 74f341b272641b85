-- Stage 5-3, "Hot Springs": elephants and rhino walk the valley, the rail slow.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\GreatRift\\GreatRift.ini",
  treasure = {id = 30, x = 282.3, z = 309.9},
  timer = 110,
  time = 0.45,
  railSpeed = 6,
  species = {AID_ELEPHANT_M, AID_RHINO_F, AID_RHINO_M, AID_ELEPHANT_F},
  trails = {"Path3", "Path1"},
  interval = 3.5,
})
