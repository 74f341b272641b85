-- Stage 2-1, "Papyrus Bend": morning mist on the channels; buffalo and sable walk the banks, geese
-- lift off the water.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Delta\\Delta.ini",
  treasure = {id = 7, x = 287.0, z = 309.7},
  timer = 90,
  time = 0.3,
  species = {AID_BUFFALO_M, AID_SABLE_F, AID_SABLE_M, AID_BUFFALO_F},
  trails = {"Path1", "Path3"},
  interval = 3.5,
  flyers = {AID_SPURWINGGOOSE_M, AID_SPURWINGGOOSE_F},
  flyway = "Path3",
  flyEvery = 3,
})
