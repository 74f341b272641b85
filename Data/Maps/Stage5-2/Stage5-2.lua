-- Stage 5-2, "Soda Lake": hippos and crocodiles by the lake, in pairs.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\GreatRift\\GreatRift.ini",
  treasure = {id = 29, x = 204.6, z = 290.7},
  timer = 100,
  time = 0.38,
  railStart = "Rail6",
  species = {AID_HIPPO_M, AID_NILECROC_F, AID_NILECROC_M, AID_HIPPO_F},
  trails = {"Path2", "Path3"},
  interval = 3.5,
  herd = 2,
})
