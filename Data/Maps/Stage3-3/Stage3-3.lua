-- Stage 3-3, "Stone Steps": quick hares dart through the meadow, sent often.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Highlands\\Highlands.ini",
  treasure = {id = 16, x = 286.0, z = 308.0},
  timer = 80,
  time = 0.47,
  species = {AID_HARE_M, AID_HARE_F, AID_HARE_M, AID_KUDU_M},
  trails = {"Path3", "Path1"},
  interval = 2,
  runEvery = 2,
  speed = 0.7,
})
