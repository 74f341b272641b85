-- Stage 4-5, "Dry Well": the wind pump draws them all to the water hole, in pairs.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\DesertPan\\DesertPan.ini",
  treasure = {id = 25, x = 287.0, z = 309.7},
  timer = 100,
  time = 0.45,
  railSpeed = 6,
  species = {AID_GEMSBOK_M, AID_ELAND_F, AID_ELAND_M, AID_GEMSBOK_F},
  trails = {"Path1", "Path2"},
  interval = 4,
  herd = 2,
})
