-- Stage 1-7, "Sundown Run": two minutes into the sunset (the clock runs fast);
-- everything on the plain in pairs, vultures overhead.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Stage1-1\\Stage1-1.ini",
  treasure = {id = 6, x = 282.3, z = 309.9},
  timer = 120,
  time = 0.715,
  timeScale = 200,
  railHeight = 2,
  species = {AID_KUDU_M, AID_IMPALA_F, AID_WILDEBEEST_M, AID_LION_F, AID_BUFFALO_M, AID_ELAND_F, AID_LION_M, AID_KUDU_F},
  trails = {"Path1", "Path2"},
  interval = 3,
  herd = 2,
  runEvery = 3,
  flyers = {AID_VULTURE_M, AID_VULTURE_F},
  flyway = "Path1",
  flyEvery = 5,
})
