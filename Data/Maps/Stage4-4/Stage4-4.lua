-- Stage 4-4, "Camelthorn": a lion pride crosses the pan after the eland.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\DesertPan\\DesertPan.ini",
  treasure = {id = 24, x = 282.3, z = 309.9},
  timer = 100,
  time = 0.6,
  railHeight = 3,
  species = {AID_LION_M, AID_ELAND_M, AID_LION_F, AID_ELAND_F, AID_GEMSBOK_M},
  trails = {"Path1", "Path3"},
  interval = 3.5,
  runEvery = 4,
})
