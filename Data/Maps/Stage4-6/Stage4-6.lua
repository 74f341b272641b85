-- Stage 4-6, "Sandstorm": rhino and vultures in the afternoon glare.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\DesertPan\\DesertPan.ini",
  treasure = {id = 26, x = 289.6, z = 305.7},
  timer = 100,
  time = 0.66,
  railSpeed = 9,
  species = {AID_RHINO_M, AID_GEMSBOK_F, AID_RHINO_F, AID_MEERKAT_M},
  trails = {"Path3", "Path2"},
  interval = 3.5,
  flyers = {AID_VULTURE_M, AID_VULTURE_F},
  flyway = "Path1",
  flyEvery = 3,
})
