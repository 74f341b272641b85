-- Stage 1-3, "Long Grass": noon; wildebeest running in threes through the
-- long grass, the rail a little faster.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Stage1-1\\Stage1-1.ini",
  treasure = {id = 2, x = 289.6, z = 305.7},
  timer = 75,
  time = 0.5,
  railSpeed = 10,
  species = {AID_WILDEBEEST_M, AID_WILDEBEEST_M, AID_WILDEBEEST_F},
  trails = {"Path1", "Path2"},
  interval = 5,
  herd = 3,
  spacing = 4,
  pace = ST_WPT_RUN,
  speed = 0.6,
})
