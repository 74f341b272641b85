-- Stage 5-6, "Stampede Gorge": noon; wildebeest stampede down the valley in fours.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\GreatRift\\GreatRift.ini",
  treasure = {id = 33, x = 311.7, z = 228.8},
  timer = 90,
  time = 0.52,
  railStart = "Rail2",
  species = {AID_WILDEBEEST_M, AID_WILDEBEEST_F, AID_WILDEBEEST_M, AID_WILDEBEEST_M},
  trails = {"Path2", "Path1"},
  interval = 5,
  herd = 4,
  spacing = 3.5,
  pace = ST_WPT_RUN,
  speed = 0.65,
})
