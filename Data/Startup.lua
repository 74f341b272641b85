-- Runs once when the game has started its engine services: registers the
-- entity classes, builds the fixed entity tree and loads the first world.

Entity.CreateClass(EcNull, Game.GetDataPath(), 0)
Entity.CreateClass(EcViewport, Game.GetDataPath(), 0)
Entity.CreateClass(EcParticles, Game.GetDataPath(), 0)
Entity.CreateClass(EcMdl3Particles, Game.GetDataPath(), 0)
Entity.CreateClass(EcShadowBuilder, Game.GetDataPath(), 0)
Entity.CreateClass(EcEnvironment, Game.GetDataPath(), 0)
Entity.CreateClass(EcTerrain2, Game.GetDataPath(), 0)
Entity.CreateClass(EcMusic, Game.GetDataPath(), 0)
Entity.CreateClass(EcSound, Game.GetDataPath(), 0)
Entity.CreateClass(EcCameraFixed, Game.GetDataPath(), 0)
Entity.CreateClass(EcCamOrbit, Game.GetDataPath(), 0)
Entity.CreateClass(EcOrthoCamera, Game.GetDataPath(), 0)
Entity.CreateClass(EcStaticObject, Game.GetDataPath(), 0)
Entity.CreateClass(EcTimeOfDay, Game.GetDataPath(), 0)
Entity.CreateClass(EcSkyDome, Game.GetDataPath(), 0)
Entity.CreateClass(EcSkyBox3, Game.GetDataPath(), 0)
Entity.CreateClass(EcLight, Game.GetDataPath(), 0)
Entity.CreateClass(EcLight2, Game.GetDataPath(), 0)
Entity.CreateClass(EcWptPath, Game.GetDataPath(), 0)
Entity.CreateClass(EcPathVis, Game.GetDataPath(), 0)
Entity.CreateClass(EcClear, Game.GetDataPath(), 0)
Entity.CreateClass(EcWaypointGeneric, Game.GetDataPath(), 0)
Entity.CreateClass(EcBallisticObject, Game.GetDataPath(), 0)
Entity.CreateClass(EcParticleSpray, Game.GetDataPath(), 0)
Entity.CreateClass(EcStaticObjectDefer, Game.GetDataPath(), 0)
Entity.CreateClass(EcWaterPlane1, Game.GetDataPath(), 0)
Entity.CreateClass(EcFenceGroup, Game.GetDataPath(), 0)
Entity.CreateClass(EcFenceLine, Game.GetDataPath(), 0)
Entity.CreateClass(EcDoor, Game.GetDataPath(), 0)
Entity.CreateClass(EcTexturePlane, Game.GetDataPath(), 0)
Entity.CreateClass(EcUtilityTower, Game.GetDataPath(), 0)
Entity.CreateClass(EcArticuModel, Game.GetDataPath(), 0)
Entity.CreateClass(EcCameraWaypoint, Game.GetDataPath(), 0)
Entity.CreateClass(EcCameraWpt2, Game.GetDataPath(), 0)
Entity.CreateClass(EcTmb1Camera, Game.GetDataPath(), 0)
Entity.CreateClass(EcCameraLookAt, Game.GetDataPath(), 0)
Entity.CreateClass(EcObserver2, Game.GetDataPath(), 0)
Entity.CreateClass(EcCameraRts1, Game.GetDataPath(), 0)
Entity.CreateClass(EcAnimal1, Game.GetDataPath(), 0)
Entity.CreateClass(EcCameraAttach, Game.GetDataPath(), 0)
Entity.CreateClass(EcCameraAvatar1, Game.GetDataPath(), 0)
Entity.CreateClass(EcCameraFollower, Game.GetDataPath(), 0)
Entity.CreateClass(EcTmb1Game, Game.GetDataPath(), 0)
Entity.CreateClass(EcSun, Game.GetDataPath(), 0)
Entity.CreateClass(EcLensFlare, Game.GetDataPath(), 0)
Entity.CreateClass(EcCloudDome2, Game.GetDataPath(), 0)
Entity.CreateClass(EcStorm, Game.GetDataPath(), 0)
Entity.CreateClass(EcRain1, Game.GetDataPath(), 0)
Entity.CreateClass(EcSplashRipple, Game.GetDataPath(), 0)
Entity.CreateClass(EcStarDome1, Game.GetDataPath(), 0)
Entity.CreateClass(EcFlySwarm2, Game.GetDataPath(), 0)
Entity.CreateClass(EcBirdFlock, Game.GetDataPath(), 0)
Entity.CreateClass(EcBird, Game.GetDataPath(), 0)
Entity.CreateClass(EcFoliage2, Game.GetDataPath(), 0)
Entity.CreateClass(EcGrassPatch, Game.GetDataPath(), 0)
Entity.CreateClass(EcGrassMesh, Game.GetDataPath(), 0)
-- The hunters: players, their weapons and reticles, score blips, pickups
Entity.CreateClass(EcWeapon1, Game.GetDataPath(), 0)
Entity.CreateClass(EcShooterPlayer, Game.GetDataPath(), 0)
Entity.CreateClass(EcReticleCursor1, Game.GetDataPath(), 0)
Entity.CreateClass(EcEntScoreBlip, Game.GetDataPath(), 0)
Entity.CreateClass(EcCoin, Game.GetDataPath(), 0)
Entity.CreateClass(EcTreasure, Game.GetDataPath(), 0)
-- GUI controls and the mouse pointer
Entity.CreateClass(EcMouseCursor1, Game.GetDataPath(), 0)
Entity.CreateClass(EcStaticText, Game.GetDataPath(), 0)
Entity.CreateClass(EcTickerText, Game.GetDataPath(), 0)
Entity.CreateClass(EcStaticGraphic, Game.GetDataPath(), 0)
Entity.CreateClass(EcMultiStaticGraphic, Game.GetDataPath(), 0)
Entity.CreateClass(EcAnimGraphic, Game.GetDataPath(), 0)
Entity.CreateClass(EcCustom, Game.GetDataPath(), 0)
Entity.CreateClass(EcTextButton, Game.GetDataPath(), 0)
Entity.CreateClass(EcTextButton2, Game.GetDataPath(), 0)
Entity.CreateClass(EcTextCheckBox, Game.GetDataPath(), 0)
Entity.CreateClass(EcZoneButton, Game.GetDataPath(), 0)
Entity.CreateClass(EcGraphicButton, Game.GetDataPath(), 0)
Entity.CreateClass(EcGraphicCheckBox, Game.GetDataPath(), 0)
Entity.CreateClass(EcScalableGraphicButton, Game.GetDataPath(), 0)
Entity.CreateClass(EcIncDecButton, Game.GetDataPath(), 0)
Entity.CreateClass(EcEditLine, Game.GetDataPath(), 0)
Entity.CreateClass(EcListBox, Game.GetDataPath(), 0)
Entity.CreateClass(EcSlider, Game.GetDataPath(), 0)
Entity.CreateClass(EcCtl3StatBar3Color, Game.GetDataPath(), 0)
Entity.CreateClass(EcStaticTextBox, Game.GetDataPath(), 0)
Entity.CreateClass(EcTeletype, Game.GetDataPath(), 0)
Entity.CreateClass(EcScrollingText, Game.GetDataPath(), 0)
Entity.CreateClass(EcCtl3Slideshow, Game.GetDataPath(), 0)
Entity.CreateClass(EcCtl3Model2, Game.GetDataPath(), 0)
Entity.CreateClass(EcDevControls, Game.GetDataPath(), 0)
-- The menu layer
Entity.CreateClass(EcMenuRoot, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuDebug, Game.GetDataPath(), 0)
-- The game's screens
Entity.CreateClass(EcMenuDebugLevels, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuPlay, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuSafari, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuVersus, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuTournaments, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuStages, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuTradeshow, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuLoadScript, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuRoundIntro, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuGameRunning, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuInGame, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuConfirmExitEvent, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuAccessoryChange, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuScopeChange, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuAchieveNotice, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuUnlockNotice, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuWeaponChange, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuPostStage, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuRoundOver, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuRoundDead, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuFinalStage, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuMultiCoopTotals, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuMultiCoopRoundOver, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuMultiVsWinner, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuMultiVsRoundOver, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuSystemError, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuNoSaveSpace, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuSaveError, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuTitleCard, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuSplashStart, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuMain, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuConfirmExit, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuVKeyboard, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuHighScoreName, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuProfiles, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuProfileCreated, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuProfileDelete, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuProfileDelNote, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuProfileSummary, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuProfileCorrupt, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuMultiVsJoin, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuMultiCoopJoin, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuHighScore, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuHighScoreNetConfirm, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuSendScore, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuSendScoreStatus, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuWfcError, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuLeaderboard, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuPrepareHunt, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuHunterSetup, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuOptions, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuOptionsGame, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuOptionsControls, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuManual, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuCredits, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuLodge, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuBuyEquip, Game.GetDataPath(), 0)
Entity.CreateClass(EcMenuTrophyRoom, Game.GetDataPath(), 0)
-- HUD of the hunt
Entity.CreateClass(EcHudAmmo, Game.GetDataPath(), 0)
Entity.CreateClass(EcHudCaption, Game.GetDataPath(), 0)
Entity.CreateClass(EcHudCoins, Game.GetDataPath(), 0)
Entity.CreateClass(EcHudFlash, Game.GetDataPath(), 0)
Entity.CreateClass(EcHudFlashMessage, Game.GetDataPath(), 0)
Entity.CreateClass(EcHudHealth, Game.GetDataPath(), 0)
Entity.CreateClass(EcHudIconBar, Game.GetDataPath(), 0)
Entity.CreateClass(EcHudMessageBurst, Game.GetDataPath(), 0)
Entity.CreateClass(HudScore, Game.GetDataPath(), 0)
Entity.CreateClass(EcHudScoreBlip, Game.GetDataPath(), 0)
Entity.CreateClass(EcHudStrike, Game.GetDataPath(), 0)
Entity.CreateClass(EcHudTimer, Game.GetDataPath(), 0)
Entity.CreateClass(EcHudVision, Game.GetDataPath(), 0)
Entity.CreateClass(EcHudWarn, Game.GetDataPath(), 0)
Entity.CreateClass(EcHudZoom, Game.GetDataPath(), 0)
Entity.CreateClass(EcDevHud, Game.GetDataPath(), 0)

Game.CreateEntityTree()
local menus = Entity.FindName(Game.GetRootEntity(), "Menus")
-- The developer switch "startStage" (section "Debug" of Config.ini, e.g.
-- startStage=1-1) chooses that stage as the stage picker would, and the
-- loading screen runs its script, which loads its own world; the developer
-- switch ("developer" = 1 in
-- "kZ Config") opens the stage picker over the start world. Otherwise the
-- front end opens: the studio card, then the press-start screen, profiles,
-- the main menu and on to a hunt; the start world lies behind it.
local startWorld = not EntGame.ChooseDebugStage()
if not startWorld then
  -- The loading screen hands the round over; once drawn it starts the
  -- stage's script on a fresh world.
  local loading = Entity.Create("MenuLoadScript", menus)
  Entity.Start(loading)
elseif not Game.IsDeveloper() then
  local card = Entity.Create("MenuTitleCard", menus)
  Entity.SetString(card, "textureFile", "Menu\\TitleCards\\Tmb1StudioCard.dds")
  Entity.SetFloat(card, "width", 400)
  Entity.SetFloat(card, "height", 400)
  Entity.SetString(card, "nextClass", "MenuSplashStart")
  Entity.Start(card)
end
if startWorld then
  Game.LoadEntitiesIni("Start.ini")

  -- The start world's herd: a few animals walk the trail
  -- round and round, spread along it.
  local herd = {{species = AID_IMPALA_M, waypoint = 0, x = 0}, {species = AID_IMPALA_F, waypoint = 0, x = 2.5},
                {species = AID_ELAND_M, waypoint = 2, x = 0}, {species = AID_ELEPHANT_M, waypoint = 4, x = -3}}
  for _, member in ipairs(herd) do
    local animal = EntGame.SpawnAnimalOnPath(member.species, "Path1", member.waypoint, ST_WPT_WALK, 0,
                                             member.x, 0, 0.5)
    if animal then
      Animal.SetLoopAtPathEnd(animal, true)
    end
  end

  -- The world is seen through its "MainCamera" (the rail camera, which also
  -- takes the keys: "," and "." step back and on along the rail) over the
  -- whole window.
  local mainCamera = Entity.FindName(Game.GetRootEntity(), "MainCamera")
  local worldView = Entity.Create("Viewport", Game.GetViewportEntity())
  Entity.SetName(worldView, "World View")
  Entity.SetFloat(worldView, "width", 0)
  Entity.SetVoid(worldView, "entDrawRoot", Game.GetWorldEntity())
  Entity.SetVoid(worldView, "entCamera", mainCamera)
  Entity.Start(worldView)
  Game.SetKeyboardEnt(mainCamera)

  -- The hunt's keys beside the mouse and the pads (the manual names them):
  -- R reloads, Z held zooms through a scope, Q changes weapon, Space starts
  -- hunter vision once its meter is full.
  Game.BindKey("R", GFN_RELOAD)
  Game.BindKey("Z", GFN_ZOOM)
  Game.BindKey("Q", GFN_CHANGEWEAPON)
  Game.BindKey("Space", GFN_HUNTERVISION)

  -- The developer switch ("developer" = 1 in "kZ Config" of Config.ini) shows
  -- the world through the free observer camera: hold the right mouse button
  -- to look, W, S, A and D to fly, Space to rise and C to sink. (Its pad
  -- is bound by the rules entity once that exists.)
  if Game.IsDeveloper() then
    -- The developer stage picker: any stage, started through the loading
    -- screen in the profile mode.
    local picker = Entity.Create("MenuDebugLevels", menus)
    Entity.Start(picker)
    local observer = Entity.FindName(Game.GetRootEntity(), "Observer0")
    Entity.SetVoid(worldView, "entCamera", observer)
    Game.SetKeyboardEnt(observer)
    Game.BindKey("W", GFN_THRT_UP)
    Game.BindKey("S", GFN_THRT_DN)
    Game.BindKey("A", GFN_STRAFE_LEFT)
    Game.BindKey("D", GFN_STRAFE_RIGHT)
    Game.BindKey("Space", GFN_JUMP)
    Game.BindKey("C", GFN_CROUCH)
  end
end
System.OutputDebugString("Startup.lua: entity tree built\n")

-- The weather turns once the day has run a while: a storm with rain sweeps
-- over the start world, while it is still there (a stage replaces it). This
-- waits, so it stays the script's last step.
if startWorld then
  Script.WaitSec(45)
  if Entity.FindName(Game.GetWorldEntity(), "Marker") then
    Game.LoadEntitiesIni("Storm.ini")
  end
end
