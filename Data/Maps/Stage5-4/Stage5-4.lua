-- Stage 5-4, "Fever Trees": lion and leopard hunt the sable along the walls.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\GreatRift\\GreatRift.ini",
  treasure = {id = 31, x = 287.0, z = 309.7},
  timer = 110,
  time = 0.6,
  railHeight = 3,
  species = {AID_LION_M, AID_SABLE_M, AID_LEOPARD_M, AID_LION_F, AID_SABLE_F, AID_LEOPARD_F},
  trails = {"Path1", "Path3"},
  interval = 3,
  runEvery = 3,
})
