-- Stage 4-7, "Star Camp": the pan turns red as the sun drops fast; everything in pairs.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\DesertPan\\DesertPan.ini",
  treasure = {id = 27, x = 283.2, z = 311.7},
  timer = 120,
  time = 0.715,
  timeScale = 200,
  species = {AID_LION_M, AID_GEMSBOK_F, AID_RHINO_M, AID_ELAND_F, AID_GEMSBOK_M, AID_MEERKAT_F, AID_ELAND_M, AID_HARE_F},
  trails = {"Path1", "Path2", "Path3"},
  interval = 3,
  herd = 2,
  runEvery = 3,
  flyers = {AID_VULTURE_M, AID_VULTURE_F},
  flyway = "Path3",
  flyEvery = 4,
})
