-- Stage 5-5, "Broken Lands": vultures over the valley; every antelope of the rift below.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\GreatRift\\GreatRift.ini",
  treasure = {id = 32, x = 289.6, z = 305.7},
  timer = 110,
  time = 0.66,
  railSpeed = 9,
  species = {AID_KUDU_M, AID_ELAND_M, AID_GEMSBOK_M, AID_SABLE_M, AID_IMPALA_F},
  trails = {"Path3", "Path2", "Path1"},
  interval = 2.5,
  runEvery = 4,
  flyers = {AID_VULTURE_M, AID_VULTURE_F},
  flyway = "Path2",
  flyEvery = 3,
})
