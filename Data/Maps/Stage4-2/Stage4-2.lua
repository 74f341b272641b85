-- Stage 4-2, "Red Dunes": noon; gemsbok run the dunes in threes.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\DesertPan\\DesertPan.ini",
  treasure = {id = 22, x = 204.0, z = 286.0},
  timer = 90,
  time = 0.52,
  railStart = "Rail6",
  species = {AID_GEMSBOK_M, AID_GEMSBOK_M, AID_GEMSBOK_F},
  trails = {"Path2", "Path3"},
  interval = 4.5,
  herd = 3,
  spacing = 4,
  pace = ST_WPT_RUN,
  speed = 0.6,
})
