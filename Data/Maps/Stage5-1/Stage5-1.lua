-- Stage 5-1, "Escarpment": morning in the rift; buffalo and kudu under the walls.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\GreatRift\\GreatRift.ini",
  treasure = {id = 28, x = 286.0, z = 308.0},
  timer = 100,
  time = 0.3,
  species = {AID_BUFFALO_M, AID_KUDU_F, AID_KUDU_M, AID_BUFFALO_F},
  trails = {"Path1", "Path2"},
  interval = 3,
})
