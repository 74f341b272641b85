-- Stage 3-4, "Cloud Meadow": buffalo come over the pass in threes.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Highlands\\Highlands.ini",
  treasure = {id = 17, x = 290.7, z = 307.4},
  timer = 100,
  time = 0.62,
  railHeight = 3,
  species = {AID_BUFFALO_M, AID_BUFFALO_F, AID_BUFFALO_M},
  trails = {"Path2", "Path1"},
  interval = 5,
  herd = 3,
  spacing = 4.5,
  speed = 0.55,
})
