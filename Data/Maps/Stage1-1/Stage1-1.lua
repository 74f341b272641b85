-- Stage 1-1, "The Trail": ninety seconds on the savanna. Builds the stage's
-- world and view, makes the players, rides the rail camera, prepares the
-- tournament stage, loads the species it sends, tells the game the world is
-- loaded, waits until the hunt may start (the loading screen, then the
-- in-hunt screen and the round intro), then sends an animal along one of
-- the two trails every three seconds until the stage ends.

local species = {AID_IMPALA_M, AID_IMPALA_F, AID_KUDU_M, AID_WILDEBEEST_M, AID_KUDU_F, AID_WILDEBEEST_F}
local trails = {"Path1", "Path2"}

-- The post-stage screen calls this when the countdown has run out (or the
-- hunter fell): no more animals, the unlocks the score earned, then the
-- achievements.
function PostStage()
  EntGame.DestroyAllAnimals()
  EntGame.CheckWeaponUnlocks()
  EntGame.CheckItemUnlocks()
  System.DoFile(Game.GetDataPath() .. "AchInGame.lua")
  System.DoFile(Game.GetDataPath() .. "Achievements.lua")
end

Game.LoadEntitiesIni("Maps\\Stage1-1\\Stage1-1.ini")
local view = Entity.Create("Viewport", Game.GetViewportEntity())
Entity.SetName(view, "World View")
Entity.SetFloat(view, "width", 0)
Entity.SetVoid(view, "entDrawRoot", Game.GetWorldEntity())
Entity.Start(view)

EntGame.CreatePlayerEntities()
EntGame.BindCameraToEntity("MainCamera")
EntGame.TourneyPrepare()
EntGame.SetStageTimer(90)
for _, record in ipairs(species) do
  EntGame.LoadAnimal(record)
end
Entity.GameEventPre(Game.GetRootEntity(), GE_WORLDLOADED)

-- The loading screen hands the round over (without the screens the rules
-- start it at once).
while not EntGame.GetFlag(GF_READYTOSTART) do
  Script.WaitFrame()
end

-- The in-hunt screen with its HUD, and the round's intro card over it; the
-- round starts once the card is confirmed.
if EntGame.PushMenu("MenuGameRunning") then
  EntGame.ClearFlag(GF_READYTOSTART)
  if EntGame.PushMenu("MenuRoundIntro") then
    while not EntGame.GetFlag(GF_READYTOSTART) do
      Script.WaitFrame()
    end
  else
    EntGame.SetFlag(GF_READYTOSTART)
  end
  Entity.GameEventPre(Game.GetRootEntity(), TMB1_START)
end

local sent = 0
while true do
  local record = species[sent % #species + 1]
  local trail = trails[sent % #trails + 1]
  EntGame.SpawnAnimal2(record, trail, 0, ST_WPT_WALK, 0)
  sent = sent + 1
  Script.WaitSec(3)
end
