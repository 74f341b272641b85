-- Stage 1-1, "First Light": ninety seconds on the savanna at sunrise; one animal
-- every three seconds along the loop round the plain and the crossing.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Stage1-1\\Stage1-1.ini",
  treasure = {id = 0, x = 282.3, z = 309.9},
  timer = 90,
  time = 0.286,
  species = {AID_IMPALA_M, AID_IMPALA_F, AID_KUDU_M, AID_WILDEBEEST_M, AID_KUDU_F, AID_WILDEBEEST_F},
  trails = {"Path1", "Path2"},
  interval = 3,
})
