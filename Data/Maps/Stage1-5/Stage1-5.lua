-- Stage 1-5, "Dry Wash": late afternoon; the big antelope and a buffalo
-- come up the dry wash, every third send at a run.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Stage1-1\\Stage1-1.ini",
  treasure = {id = 4, x = 286.0, z = 308.0},
  timer = 100,
  time = 0.66,
  species = {AID_GEMSBOK_M, AID_ELAND_M, AID_ELAND_F, AID_BUFFALO_M, AID_GEMSBOK_F},
  trails = {"Path1", "Path2"},
  interval = 3,
  runEvery = 3,
})
