-- Stage 2-5, "Hippo Pool": noon heat; crocodiles slide along the banks among the kudu, the
-- rail slow.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Delta\\Delta.ini",
  treasure = {id = 11, x = 290.7, z = 307.4},
  timer = 100,
  time = 0.5,
  railSpeed = 6,
  species = {AID_NILECROC_M, AID_KUDU_M, AID_NILECROC_F, AID_KUDU_F},
  trails = {"Path3", "Path1", "Path2"},
  interval = 3,
})
