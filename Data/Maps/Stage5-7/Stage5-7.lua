-- Stage 5-7, "Final Charge": sunset over the rift, the clock fast; every great beast, in
-- pairs and at a run.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\GreatRift\\GreatRift.ini",
  treasure = {id = 34, x = 286.0, z = 308.0},
  timer = 150,
  time = 0.71,
  timeScale = 200,
  species = {AID_ELEPHANT_M, AID_LION_F, AID_RHINO_M, AID_BUFFALO_F, AID_HIPPO_M, AID_LEOPARD_F, AID_BUFFALO_M, AID_NILECROC_F, AID_LION_M, AID_KUDU_F},
  trails = {"Path1", "Path2", "Path3"},
  interval = 2.5,
  herd = 2,
  runEvery = 2,
  flyers = {AID_VULTURE_M, AID_VULTURE_F},
  flyway = "Path3",
  flyEvery = 4,
})
