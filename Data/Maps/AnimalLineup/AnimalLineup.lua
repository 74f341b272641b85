-- The animal lineup, the developer stage picker's own stage: every species,
-- from the meerkat to the elephant, stands in a row on the savanna plain,
-- broadside to the rail camera, which stays at its first waypoint; nothing
-- is sent, and the countdown ends the stage.
System.DoFile(Game.GetDataPath() .. "Hunt.lua")

Hunt.Run({
  world = "Maps\\Stage1-1\\Stage1-1.ini",
  timer = 120,
  time = 0.4,
  railStart = "Rail0",
  railSpeed = 0,
  -- Across the camera's view about 45 m ahead, 3.5 m apart, heads along
  -- the row.
  row = {
    species = {AID_MEERKAT_M, AID_HARE_M, AID_SPURWINGGOOSE_M, AID_VULTURE_M, AID_IMPALA_M, AID_LEOPARD_M,
               AID_NILECROC_M, AID_LION_M, AID_WILDEBEEST_M, AID_GEMSBOK_M, AID_SABLE_M, AID_KUDU_M,
               AID_BUFFALO_M, AID_ELAND_M, AID_HIPPO_M, AID_RHINO_M, AID_ELEPHANT_M},
    x = 253.3, z = 276.9, dx = 2.85, dz = 2.04,
    heading = 54,
  },
})
