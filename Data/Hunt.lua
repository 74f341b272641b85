-- The hunt every stage plays, shared by the stage scripts: a stage script
-- runs this file, then calls Hunt.Run with its own table:
--   world      the world file, e.g. "Maps\\Delta\\Delta.ini"
--   treasure   the world's treasure "Chest" made this stage's own: id its
--              index (tournament x 7 + stage), x and z where it lies
--   camera     the rail camera the hunter rides ("MainCamera")
--   railStart  the waypoint it starts from (its own initWaypoint)
--   railSpeed  its speed in units a second (the waypoints' speeds)
--   railHeight metres above the rail it rides (0)
--   timer      seconds on the countdown
--   time       time of day, 0 - 1 (0.5 noon); timeScale how fast it moves
--   species    animal records sent, in turn (AID_*); none: nothing is sent
--   trails     animal paths of the world, in turn
--   interval   seconds between two sends
--   herd       animals per send, walking side by side (1)
--   spacing    metres between the animals of a herd (3)
--   pace       ST_WPT_WALK or ST_WPT_RUN; runEvery sends every n-th
--              send running whatever the pace (0: never)
--   speed      factor on the species' own speed (0.5)
--   flyers     bird records sent along flyway (a path of the world) every
--              flyEvery sends, flying flyHeight above it
--   poppers    small animals that pop up out of the ground on the send's
--              trail every popEvery sends (2), at its waypoints popAt in
--              turn ({2}; not a trail's last), look round for popTime
--              seconds (4) and drop out of sight again
--   row        animals standing still from the start to the stage's end:
--              species their records, the first at x, z, each next one
--              dx, dz further on, all turned to heading (whole degrees)
-- Builds the world and the view, makes the players, rides the rail, loads
-- the species, hands the round to the loading and in-hunt screens, then
-- sends animals until the countdown ends the stage, announcing between two
-- sends what the hunt has earned.

Hunt = {}

-- The post-stage screen calls this when the countdown has run out (or the
-- hunter fell): no more animals, the unlocks the score earned, the hunt's
-- achievements. The career ones ("Achievements.lua", which goes on to the
-- stage menu) come from the result screens once they are through.
function PostStage()
  EntGame.DestroyAllAnimals()
  EntGame.CheckWeaponUnlocks()
  EntGame.CheckItemUnlocks()
  System.DoFile(Game.GetDataPath() .. "AchInGame.lua")
end

local function SetTimeOfDay(stage)
  local clock = Entity.FindName(EntGame.GetRootEntity(), "TimeOfDay")
  if clock == nil then
    return
  end
  if stage.time then
    Entity.SetFloat(clock, "time", stage.time)
  end
  if stage.timeScale then
    Entity.SetFloat(clock, "timeScale", stage.timeScale)
  end
end

-- The worlds are shared by the stages of a tournament: each stage gives
-- the one treasure its own index and hiding place (the treasure keeps to
-- the ground).
local function SetTreasure(stage)
  local chest = Entity.FindName(EntGame.GetRootEntity(), "Chest")
  local treasure = stage.treasure
  if chest == nil or treasure == nil then
    return
  end
  Entity.SetInt(chest, "id", treasure.id)
  local _, y = Entity.GetPos(chest)
  Entity.SetPos(chest, treasure.x, y, treasure.z)
end

local function SetRail(stage)
  local camera = Entity.FindName(EntGame.GetRootEntity(), stage.camera or "MainCamera")
  if camera == nil then
    return
  end
  if stage.railStart then
    Camera.JumpToWaypoint(camera, stage.railStart)
  end
  if stage.railSpeed then
    Camera.SetSpeed(camera, stage.railSpeed, 1)
  end
  if stage.railHeight then
    Camera.SetHeightOffset(camera, stage.railHeight, 1)
  end
end

local function LoadSpecies(stage)
  local loaded = {}
  local row = stage.row or {}
  for _, list in ipairs({stage.species or {}, stage.flyers or {}, row.species or {}}) do
    for _, record in ipairs(list) do
      if not loaded[record] then
        EntGame.LoadAnimal(record)
        loaded[record] = true
      end
    end
  end
end

local function StandInRow(stage)
  local row = stage.row
  if row == nil then
    return
  end
  for k, record in ipairs(row.species) do
    local x, z = row.x + (k - 1) * row.dx, row.z + (k - 1) * row.dz
    -- Idle past the countdown: they never run off.
    local animal = EntGame.SpawnAnimalPos(record, x, 0, z, ST_IDLE, (stage.timer or 0) + 60)
    if animal then
      Animal.SetHeading(animal, row.heading or 0)
    end
  end
end

local function BuildWorld(stage)
  Game.LoadEntitiesIni(stage.world)
  local view = Entity.Create("Viewport", Game.GetViewportEntity())
  Entity.SetName(view, "World View")
  Entity.SetFloat(view, "width", 0)
  Entity.SetVoid(view, "entDrawRoot", Game.GetWorldEntity())
  Entity.Start(view)

  EntGame.CreatePlayerEntities()
  EntGame.BindCameraToEntity(stage.camera or "MainCamera")
  EntGame.TourneyPrepare()
  EntGame.SetStageTimer(stage.timer)
  SetTimeOfDay(stage)
  SetTreasure(stage)
  SetRail(stage)
  LoadSpecies(stage)
  StandInRow(stage)
  Entity.GameEventPre(Game.GetRootEntity(), GE_WORLDLOADED)
end

-- The loading screen hands the round over; then the in-hunt screen with
-- its HUD and the round's intro card over it: the round starts once the
-- card is confirmed.
local function WaitForStart()
  while not EntGame.GetFlag(GF_READYTOSTART) do
    Script.WaitFrame()
  end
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
end

-- A notice over the in-hunt screen, which holds the hunt (and its timer)
-- while it is covered: GF_READYTOSTART is cleared until it is gone. The
-- achievement and unlock notices confirm by setting it again and are waited
-- for by it; the weapon list is waited for until it is gone. The hunter gets
-- the controls back after.
local function Notice(menu, confirmsReady)
  EntGame.ClearFlag(GF_READYTOSTART)
  if EntGame.PushMenu(menu) then
    while (confirmsReady and not EntGame.GetFlag(GF_READYTOSTART)) or
          (not confirmsReady and Entity.FindClass(EntGame.GetRootEntity(), menu)) do
      Script.WaitFrame()
    end
  end
  EntGame.SetFlag(GF_READYTOSTART)
  EntGame.EnablePlayerControl(true)
end

-- What the hunt has earned so far is announced at once: the achievements
-- no later shot can take back (the rest wait for the stage's end), and the
-- gear the bronze score unlocks, one piece a notice; a weapon handed over
-- is offered in the weapon list, to carry it or keep the one before.
local function Announce()
  -- Once the timer has run out the stage's end has the screen.
  if not Entity.FindClass(EntGame.GetRootEntity(), "MenuGameRunning") then
    return
  end
  if AwardHuntAchievements(true) > 0 then
    Notice("MenuAchieveNotice", true)
  end
  while true do
    local weapon = EntGame.CheckWeaponUnlocks()
    if not weapon and not EntGame.CheckItemUnlocks() then
      break
    end
    Notice("MenuUnlockNotice", true)
    if weapon then
      Notice("MenuWeaponChange", false)
    end
  end
end

-- One send: a herd walking abreast along the next trail, centred on it.
local function Send(stage, sent, next)
  local herd = stage.herd or 1
  local spacing = stage.spacing or 3
  local trail = stage.trails[sent % #stage.trails + 1]
  local pace = stage.pace or ST_WPT_WALK
  if (stage.runEvery or 0) > 0 and sent % stage.runEvery == stage.runEvery - 1 then
    pace = ST_WPT_RUN
  end
  for k = 1, herd do
    local record = stage.species[next % #stage.species + 1]
    next = next + 1
    local across = (k - (herd + 1) / 2) * spacing
    EntGame.SpawnAnimalOnPath(record, trail, 0, pace, 0, across, 0, stage.speed or 0.5)
  end
  if stage.flyers and stage.flyway and sent % (stage.flyEvery or 4) == 0 then
    local bird = stage.flyers[sent % #stage.flyers + 1]
    EntGame.SpawnBirdOnPath(bird, stage.flyway, 0, 0, stage.flyHeight or 12, 0, 0.6)
  end
  local popEvery = stage.popEvery or 2
  if stage.poppers and sent % popEvery == popEvery - 1 then
    local pops = math.floor(sent / popEvery)
    local at = stage.popAt or {2}
    EntGame.SpawnAnimal2(stage.poppers[pops % #stage.poppers + 1], trail, at[pops % #at + 1], ST_POPUP,
                         stage.popTime or 4)
  end
  return next
end

function Hunt.Run(stage)
  System.DoFile(Game.GetDataPath() .. "AchRules.lua")
  BuildWorld(stage)
  WaitForStart()
  local sent, next = 0, 0
  while true do
    if stage.species then
      next = Send(stage, sent, next)
      sent = sent + 1
    end
    Script.WaitSec(stage.interval or 3)
    Announce()
  end
end
