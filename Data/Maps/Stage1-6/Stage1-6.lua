-- Stage 1-6, "Lion's Rock": a lion pride hunts the wildebeest; the rail slows by
-- the rock so the hunter can pick the males out.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Stage1-1\\Stage1-1.ini",
  treasure = {id = 5, x = 204.6, z = 290.7},
  timer = 90,
  time = 0.45,
  railStart = "Rail6",
  railSpeed = 6,
  species = {AID_LION_M, AID_WILDEBEEST_M, AID_LION_F, AID_BUFFALO_M, AID_WILDEBEEST_F},
  trails = {"Path2", "Path1"},
  interval = 3.5,
  runEvery = 4,
})
