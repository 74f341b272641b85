-- Stage 3-5, "Eagle Crag": vultures circle the crags while rhino and eland cross below.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Highlands\\Highlands.ini",
  treasure = {id = 18, x = 282.3, z = 309.9},
  timer = 90,
  time = 0.68,
  railSpeed = 9,
  species = {AID_RHINO_M, AID_ELAND_M, AID_RHINO_F, AID_SABLE_M},
  trails = {"Path3", "Path2"},
  interval = 3.5,
  flyers = {AID_VULTURE_M, AID_VULTURE_F},
  flyway = "Path1",
  flyEvery = 2,
})
