-- Stage 3-6, "Cold Spring": a leopard stalks among the kudu; the rail slows at the rocks.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Highlands\\Highlands.ini",
  treasure = {id = 19, x = 202.3, z = 287.0},
  timer = 100,
  time = 0.55,
  railStart = "Rail6",
  railSpeed = 6,
  species = {AID_LEOPARD_M, AID_KUDU_M, AID_LEOPARD_F, AID_KUDU_F, AID_ELAND_M},
  trails = {"Path1", "Path3"},
  interval = 3.5,
  runEvery = 4,
})
