-- Stage 2-4, "Crossing Point": afternoon; wildebeest herds swim the channels at a run.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Delta\\Delta.ini",
  treasure = {id = 10, x = 198.0, z = 240.5},
  timer = 90,
  time = 0.58,
  railStart = "Rail5",
  species = {AID_WILDEBEEST_M, AID_WILDEBEEST_F, AID_WILDEBEEST_M},
  trails = {"Path2", "Path1"},
  interval = 4.5,
  herd = 3,
  spacing = 4,
  pace = ST_WPT_RUN,
  speed = 0.6,
})
