-- Stage 3-2, "Cedar Saddle": sable in pairs along the ridge, the rail from the pass.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Highlands\\Highlands.ini",
  treasure = {id = 15, x = 276.2, z = 197.4},
  timer = 90,
  time = 0.4,
  railStart = "Rail3",
  species = {AID_SABLE_M, AID_SABLE_F, AID_SABLE_M, AID_ELAND_F},
  trails = {"Path2", "Path3"},
  interval = 4,
  herd = 2,
})
