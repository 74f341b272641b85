-- Stage 4-3, "Mirage Flats": meerkats pop up among the mounds, quick and small,
-- while hares and a few meerkats dash along the trails.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\DesertPan\\DesertPan.ini",
  treasure = {id = 23, x = 221.3, z = 204.6},
  timer = 80,
  time = 0.38,
  railStart = "Rail4",
  species = {AID_HARE_M, AID_MEERKAT_F, AID_HARE_F, AID_MEERKAT_M},
  trails = {"Path3", "Path1"},
  interval = 2,
  runEvery = 2,
  speed = 0.7,
  poppers = {AID_MEERKAT_M, AID_MEERKAT_F, AID_MEERKAT_M},
  popEvery = 1,
  popAt = {1, 2, 3},
  popTime = 3,
})
