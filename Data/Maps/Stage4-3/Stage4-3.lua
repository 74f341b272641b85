-- Stage 4-3, "Mirage Flats": meerkats pop up among the mounds, quick and small.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\DesertPan\\DesertPan.ini",
  timer = 80,
  time = 0.38,
  railStart = "Rail4",
  species = {AID_MEERKAT_M, AID_MEERKAT_F, AID_MEERKAT_M, AID_HARE_M},
  trails = {"Path3", "Path1"},
  interval = 2,
  runEvery = 2,
  speed = 0.7,
})
