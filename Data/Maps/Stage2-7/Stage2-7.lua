-- Stage 2-7, "Delta Dusk": sunset comes fast over the water; everything the delta holds, in
-- pairs.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Delta\\Delta.ini",
  treasure = {id = 13, x = 287.0, z = 309.7},
  timer = 120,
  time = 0.715,
  timeScale = 200,
  species = {AID_HIPPO_M, AID_BUFFALO_F, AID_ELEPHANT_M, AID_NILECROC_F, AID_KUDU_M, AID_HIPPO_F, AID_WILDEBEEST_M, AID_SABLE_F},
  trails = {"Path1", "Path2", "Path3"},
  interval = 3,
  herd = 2,
  runEvery = 3,
  flyers = {AID_SPURWINGGOOSE_M, AID_SPURWINGGOOSE_F},
  flyway = "Path3",
  flyEvery = 4,
})
