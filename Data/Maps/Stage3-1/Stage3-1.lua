-- Stage 3-1, "Misty Ridge": a cool clear morning on the downs; eland and kudu graze.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Highlands\\Highlands.ini",
  treasure = {id = 14, x = 289.6, z = 305.7},
  timer = 90,
  time = 0.33,
  species = {AID_ELAND_M, AID_KUDU_F, AID_KUDU_M, AID_ELAND_F},
  trails = {"Path1", "Path2"},
  interval = 3.5,
})
