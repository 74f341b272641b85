-- Stage 2-3, "Heron Flats": evening flight of geese over the reeds while sable graze below.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Delta\\Delta.ini",
  treasure = {id = 9, x = 283.2, z = 311.7},
  timer = 90,
  time = 0.7,
  railSpeed = 9,
  species = {AID_SABLE_M, AID_SABLE_F, AID_KUDU_M},
  trails = {"Path3", "Path2"},
  interval = 3,
  flyers = {AID_SPURWINGGOOSE_M, AID_SPURWINGGOOSE_F, AID_SPURWINGGOOSE_M},
  flyway = "Path1",
  flyEvery = 2,
})
