-- Stage 1-2, "Acacia Row": mid-morning; impala and gemsbok in pairs, the rail
-- starting on the far side of the plain.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Stage1-1\\Stage1-1.ini",
  treasure = {id = 1, x = 309.7, z = 225.0},
  timer = 90,
  time = 0.4,
  railStart = "Rail2",
  species = {AID_IMPALA_M, AID_GEMSBOK_F, AID_GEMSBOK_M, AID_IMPALA_F},
  trails = {"Path2", "Path1"},
  interval = 4,
  herd = 2,
})
