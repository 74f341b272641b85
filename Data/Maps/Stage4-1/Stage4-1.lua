-- Stage 4-1, "Salt Crust": dawn on the white pan; gemsbok file across it.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\DesertPan\\DesertPan.ini",
  treasure = {id = 21, x = 283.2, z = 311.7},
  timer = 90,
  time = 0.28,
  species = {AID_GEMSBOK_M, AID_GEMSBOK_F, AID_GEMSBOK_M, AID_ELAND_F},
  trails = {"Path2", "Path1"},
  interval = 3.5,
})
