-- Stage 3-7, "Summit Trail": last light on the peaks, the clock fast; every beast of the
-- highlands in pairs.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Highlands\\Highlands.ini",
  treasure = {id = 20, x = 289.6, z = 305.7},
  timer = 120,
  time = 0.72,
  timeScale = 200,
  species = {AID_RHINO_M, AID_SABLE_F, AID_LEOPARD_M, AID_ELAND_F, AID_BUFFALO_M, AID_KUDU_F, AID_ELAND_M, AID_HARE_F},
  trails = {"Path1", "Path2", "Path3"},
  interval = 3,
  herd = 2,
  runEvery = 3,
  flyers = {AID_VULTURE_M, AID_VULTURE_F},
  flyway = "Path2",
  flyEvery = 4,
})
