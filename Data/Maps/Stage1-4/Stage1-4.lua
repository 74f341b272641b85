-- Stage 1-4, "Termite Hills": afternoon; small quick game among the mounds
-- (hares and meerkats, some popping up by the trail) with an eland now and
-- then, sent often.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Stage1-1\\Stage1-1.ini",
  treasure = {id = 3, x = 228.8, z = 200.3},
  timer = 90,
  time = 0.6,
  railStart = "Rail4",
  species = {AID_HARE_M, AID_MEERKAT_M, AID_HARE_F, AID_ELAND_M, AID_MEERKAT_F},
  trails = {"Path2", "Path1"},
  interval = 2.5,
  runEvery = 2,
  poppers = {AID_MEERKAT_M, AID_MEERKAT_F},
  popEvery = 3,
  popAt = {2, 1, 3},
})
