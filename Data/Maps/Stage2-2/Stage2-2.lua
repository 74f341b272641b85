-- Stage 2-2, "Lily Lagoon": mid-morning; hippos come up from the pool two by two, the rail
-- starting by the camp.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Delta\\Delta.ini",
  treasure = {id = 8, x = 305.7, z = 222.4},
  timer = 90,
  time = 0.38,
  railStart = "Rail2",
  species = {AID_HIPPO_M, AID_HIPPO_F, AID_HIPPO_M, AID_KUDU_F},
  trails = {"Path2", "Path3"},
  interval = 4,
  herd = 2,
})
