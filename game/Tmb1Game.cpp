// The rules entity's class, life cycle, frame, time control, players and
// shared resources.
#include "game/EntTmb1Game.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "Graphics/Mdl3Ex.h"
#include "Graphics/I3dTexture2.h"
#include "Src/Ds2Sample.h"
#include "Src/Dx9KernelState.h"
#include "Src/I3dWideScale.h"
#include "Src/Loc.h"
#include "Src/Rumble.h"
#include "Src/SlDataPath.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlPad.h"
#include "Src/SlSys.h"
#include "Src/SlTimer.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "entity/GameEvents.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "game/AchievementInfo.h"
#include "game/AnimalInfo.h"
#include "game/EquipInfo.h"
#include "game/GameModelQueue.h"
#include "game/EntReticleCursor1.h"
#include "game/EntScoreBlip.h"
#include "game/EntShooterPlayer.h"
#include "game/EntWeapon1.h"
#include "game/HuntScreen.h"
#include "game/LuaEntGame.h"
#include "game/Profile.h"
#include "game/StageInfo.h"
#include "game/Tmb1GameHost.h"
#include "game/Tmb1GameLists.h"
#include "game/VoiceLines.h"
#include "gui/Ctl3Base.h"
#include "gui/TexFont2.h"
#include "world/EntGrassMesh.h"

// Runs the hunt's rules entity and holds what the hunt shares. The class procedure sets the data
// path and reads the record lists before an entity exists; Init then claims gRules for one live
// entity, and Start applies the settings and makes the message and blip entities. Update advances
// timers and feeds the hunt's screen, while PostUpdate ends rounds and moves the shooters with the
// camera, as a stage's end may destroy the entity itself. Pausing and time scale pass through
// gHost, which may be null. Pointers to entities that others can destroy are looked up among the
// live ones before use.
const EntClassInfo ENTTMB1GAME::classInfo("ENTTMB1GAME", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTTMB1GAME::statics("Tmb1Game");

namespace {

DATAPATH gTmb1Dp;
// Set by Init and cleared by Destroy. Init checks it against the live entities, so an address left
// by an entity that went another way does not block a new one.
ENTTMB1GAME *gRules;
TMB1HOST *gHost;
// Held by the class and not by an entity: acquired on ECM_DECLARE and released on ECM_RELEASE, so
// the lists outlast each rules entity.
TMB1LISTS gLists;

const uint32_t kPlayerColors[TMB1_PLAYERS] = {0xFF008CFF, 0xFFCF00CF, 0xFF10BD0D, 0xFFFF9C00};
const uint32_t kProfileColor = 0xFFFED946;

enum { RES_FONT, RES_SAMPLE, RES_VOICE, RES_TEXTURE, RES_MODEL };

struct TMB1RESOURCE {
  int kind;
  // Null in the RES_VOICE rows; LoadResource asks VoxGetFileName for their file by voiceRow.
  const char *path;  // a voice row's number for RES_VOICE
  int voiceRow;
};

// A row's position is its slot in resources and the number GetResource takes, so new rows belong
// at the end: one put among the samples would shift the textures, which start at slot 14. Fewer
// rows than TMB1_RESOURCES would compile, and the zeroed rest would read as fonts with a null
// path.
const TMB1RESOURCE kResources[TMB1_RESOURCES] = {
    {RES_FONT, "Fonts\\CourierNew9o", 0},
    {RES_FONT, "Fonts\\Mafuta_48_Beveled.abc", 0},
    {RES_FONT, "Fonts\\Mafuta_32.abc", 0},
    {RES_FONT, "Fonts\\Hard Compound_20.abc", 0},
    {RES_FONT, "Fonts\\Hard Compound_14.abc", 0},
    {RES_SAMPLE, "Sound\\fever_loop.wav", 0},
    {RES_SAMPLE, "Sound\\UI\\HunterVisionAvail.wav", 0},
    {RES_SAMPLE, "Sound\\Qvr1NotifyNegative3.wav", 0},
    {RES_VOICE, nullptr, VOX_LONG_SHOT_A},
    {RES_VOICE, nullptr, VOX_LONG_SHOT_B},
    {RES_VOICE, nullptr, VOX_HEAD_SHOT},
    {RES_VOICE, nullptr, VOX_TRIPLE_CHAIN},
    {RES_VOICE, nullptr, VOX_QUAD_CHAIN},
    {RES_VOICE, nullptr, VOX_EXTREME_CHAIN},
    {RES_TEXTURE, "Menu\\Tmb1DialogFrameBigNoBkg.dds", 0},
    {RES_TEXTURE, "Menu\\Tmb1DialogZebraPattern.dds", 0},
    {RES_TEXTURE, "Menu\\TMB1NavigationButtons.dds", 0},
    {RES_TEXTURE, "Menu\\Tmb1DialogFrameMediumNoBkg.dds", 0},
    {RES_TEXTURE, "Menu\\TMB1NavigationButtonsSmall.dds", 0},
    {RES_TEXTURE, "Tmb1HudDashboardGlow.dds", 0},
    {RES_TEXTURE, "Tmb1HudDashboardRed.dds", 0},
    {RES_TEXTURE, "Tmb1HudDashboardBlack.dds", 0},
    {RES_TEXTURE, "Models\\Props\\Lodge\\ArmoryWeapons.dds", 0},
    {RES_TEXTURE, "Models\\Props\\Lodge\\WoodFloor.dds", 0},
    {RES_TEXTURE, "Models\\Props\\Lodge\\ArmoryAccessories.dds", 0},
    {RES_TEXTURE, "Models\\Props\\Lodge\\DoorWood.dds", 0},
    {RES_TEXTURE, "Models\\Props\\Lodge\\FurnitureWood.dds", 0},
    {RES_TEXTURE, "Menu\\Tmb1MenuMedals.dds", 0},
    {RES_MODEL, "Models\\Weapons\\Ammo\\Shell12Gauge.md3", 0},
    {RES_MODEL, "Models\\Weapons\\Ammo\\Shell50AE.md3", 0},
    {RES_MODEL, "Models\\Weapons\\Ammo\\Shell300WinMag.md3", 0},
    // The fonts the menus find by name that nothing else loads: the keys of
    // the on-screen keyboard, the wide buttons and the notices.
    {RES_FONT, "Fonts\\AvantGardeMdITCTT_20", 0},
    {RES_FONT, "Fonts\\TradeGothic16", 0},
    {RES_FONT, "Fonts\\FranklinGothicMed18", 0},
    {RES_FONT, "Fonts\\FranklinGothic20os", 0},
};

// Each case builds the full path in the local buffer just for the one call. RES_MODEL falls to the
// default, so a new kind without its own case would be loaded as a model.
MANAGEDRES *LoadResource(const TMB1RESOURCE &r) {
  char path[SL_MAX_PATH];
  switch (r.kind) {
  case RES_FONT:
    return TexFont2Load(Tmb1GameDataPath(r.path, path));
  case RES_SAMPLE:
    return Ds2LoadSample(Tmb1GameDataPath(r.path, path));
  case RES_VOICE:
    return Ds2LoadSample(Tmb1GameDataPath(VoxGetFileName(r.voiceRow), path));
  case RES_TEXTURE:
    return I3DTEXTURE2::CreateFromFile(Tmb1GameDataPath(r.path, path), nullptr, I3DTEX_REUSE);
  default:
    return MDL3EX::Create(Tmb1GameDataPath(r.path, path));
  }
}

template <class T>
void AcquireList(T **list, const char *file) {
  // A list already held is kept, so a second declare takes no second reference that ReleaseList
  // would not give back.
  if (*list)
    return;
  char path[SL_MAX_PATH];
  *list = T::Acquire(Tmb1GameDataPath(file, path));
}

// Clearing the pointer lets a later declare acquire the list again, and the null tells users of
// Tmb1GameLists that there are no records.
template <class T>
void ReleaseList(T **list) {
  if (*list)
    (*list)->Release();
  *list = nullptr;
}

void Tmb1GameDeclare(const char *dataPath) {
  // Must come before the AcquireList calls below, which build their file names from this path.
  gTmb1Dp.SetPath(dataPath);
  ENTTYPICAL::SetDataPath(dataPath);
  VARDB2 &db = ENTTMB1GAME::statics.varDb;
  db.SetName(ENTTMB1GAME::statics.name);
  db.AddSeparator("General:");
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddFloat("tourneyTimeFactor", VAR2_OFFSET(ENTTMB1GAME, tourneyTimeFactor), 10.0f, VF_DEFAULT);
  db.AddFloat("tourneyTimer", VAR2_OFFSET(ENTTMB1GAME, tourneyTimer), 1800.0f, VF_DEFAULT);
  db.AddFloat("tourneyWeight", VAR2_OFFSET(ENTTMB1GAME, tourneyWeight), 0.0f, VF_DEFAULT);
  // One flag with the settings' "startAtMainMenu" of section "Debug".
  db.AddBool("startAtMainMenu", VAR2_OFFSET(ENTTMB1GAME, settings) + VAR2_OFFSET(SETTINGS, startAtMainMenu),
             false, VF_DEFAULT);
  db.AddInt("blipOffsetX", VAR2_OFFSET(ENTTMB1GAME, blipOffsetX), -30, VF_DEFAULT);
  db.AddInt("blipOffsetY", VAR2_OFFSET(ENTTMB1GAME, blipOffsetY), 60, VF_DEFAULT);
  AcquireList(&gLists.accessories, "AccessoryData.ini");
  AcquireList(&gLists.weapons, "WeaponData.ini");
  AcquireList(&gLists.animals, "AnimalData.ini");
  AcquireList(&gLists.achievements, "Achievements.ini");
}

// The model queue is shut down here as well as in Destroy, so it also stops when the class is
// released while no rules entity has been through Destroy.
void Tmb1GameRelease() {
  ReleaseList(&gLists.accessories);
  ReleaseList(&gLists.weapons);
  ReleaseList(&gLists.animals);
  ReleaseList(&gLists.achievements);
  GameModelQueueShutdown();
}

}  // namespace

// For ECM_DECLARE p carries the data path. Kinds not handled here, the making of an entity among
// them, go to the common procedure with this class's statics and its factory.
intptr_t EcTmb1Game(EntNode *node, int kind, int a, void *p, int b) {
  switch (kind) {
  case ECM_DECLARE:
    Tmb1GameDeclare(static_cast<const char *>(p));
    return 0;
  case ECM_RESET:
    return ENTTYPICAL::ResetClass();
  case ECM_RELEASE:
    Tmb1GameRelease();
    return 0;
  default:
    return EntClassProcCommon(&ENTTMB1GAME::statics, EntMake<ENTTMB1GAME>, node, kind, a, p, b);
  }
}

ENTTMB1GAME *Tmb1GameGet() { return gRules; }
void Tmb1GameSetHost(TMB1HOST *host) { gHost = host; }
TMB1HOST *Tmb1GameGetHost() { return gHost; }
const TMB1LISTS *Tmb1GameLists() { return &gLists; }

// Fills the caller's buffer, which the callers here size as SL_MAX_PATH, and returns it so that
// the call can stand as an argument. A null name is taken as an empty one.
const char *Tmb1GameDataPath(const char *name, char *out) {
  gTmb1Dp.MakePathTo(name ? name : "", out);
  return out;
}

// The profile, the stage list and the resources are cleared here and not in ResetFields: Init runs
// ResetFields on an entity that may already hold them, and clearing them there would lose the only
// pointers to them. The players' active flags likewise survive an Init.
ENTTMB1GAME::ENTTMB1GAME() {
  ResetFields();
  profile = nullptr;
  stageList = nullptr;
  for (MANAGEDRES *&slot : resources)
    slot = nullptr;
  for (PLAYERSTATE &p : players)
    p.active = 0;
}

ENTTMB1GAME::~ENTTMB1GAME() = default;

// Every field Init clears, in one place (the constructor runs it too, so no
// field is ever read unset).
void ENTTMB1GAME::ResetFields() {
  stageTimer = 0;
  stageGroup = stageNumber = 0;
  stageInfo = nullptr;
  visionVoice = nullptr;
  visionVoiceSerial = 0;
  timeScale = 1.0f;
  gameSpeed = 0;
  tickCountdown = prevTimer = 0;
  elapsed = 0;
  profileLoaded = 0;
  stageScriptPath[0] = 0;
  inputEntity = prevInputEntity = nullptr;
  gameFlags = 0;
  coinsEnabled = 1;
  gameMode = GM_COOP;
  visionOn = 0;
  visionTime = visionFullTime = 0;
  visionMeterAtStart = 0;
  chainVoiceCooldown = 0;
  fountainCoins = 0;
  fountainTimer = 0;
  fountainPos.Set(0, 0, 0);
  fountainParent = nullptr;
  flashMessage = nullptr;
  scoreBlips = nullptr;
  savingEnabled = 1;
  saveFaults = 0;
  roundBestNew = 0;
  for (ENTBASE *&e : playerEntities)
    e = nullptr;
  for (ENTBASE *&e : playerReticles)
    e = nullptr;
  // -1 means no weapon chosen for the round, and GetRoundWeapon then falls back on the profile.
  for (auto &weapons : roundWeapons)
    weapons[0] = weapons[1] = -1;
  gameRunning = nullptr;
  gameRunningWatch = EntLiveWatch(nullptr);
  cameraEntity = nullptr;
  // Stamps older than the window: the first queries are allowed at once.
  const uint32_t longAgo = SlGetMilliseconds() - TMB1_QUERY_WINDOW_MS - 1;
  for (uint32_t &stamp : queryTimes)
    stamp = longAgo;
  queryIndex = 0;
  teamScore = 0;
  stageScript = nullptr;
  // -1 stands for no treasure; OnTreasureHit stores the id of the last one hit.
  treasureHit = -1;
  roundOver = roundLost = roundBooked = 0;
  stageEndThen = nullptr;
}

int ENTTMB1GAME::Init(EntNode *node) {
  // One rules entity: another that a world file or a script makes would take
  // the game's place and, when it goes, tear down what the first one holds.
  if (gRules && gRules != this && EntLiveFind(gRules)) {
    SlLog(SLLOG_ERROR, "Tmb1Game: there is a rules entity already; another is not made\n");
    // The base class's Destroy is called on purpose. This class's own would stop the rumble and
    // the model queue and release the shared model state that the first entity is still using.
    ENTBASE::Destroy();
    return 0;
  }
  ENTTYPICAL::Init(node);
  gRules = this;
  ScriptOpenRulesTables(ScriptMgrGet());
  if (varDb)
    varDb->ResetDefaults(this);
  // Runs after ResetDefaults without undoing it: the tourney values, the blip offsets and the
  // settings are not among the fields it clears.
  ResetFields();
  // ResetFields set only the entity's own copy of the time scale; this also brings the host back
  // to 1.0.
  SetGameSpeed(0);
  MDL3EX::InitShared();
  // The worker loads models, so it starts once their shared state exists.
  GameModelQueueStart();
  // Init can run again on the same entity, so an earlier profile is freed first. The new one may
  // be null when memory runs out, which is why users of profile test it.
  delete profile;
  profile = new (std::nothrow) PROFILE;
  GrassMeshSetProjection(1);
  char path[SL_MAX_PATH];
  // A list kept from an earlier Init is used again; acquiring another would take a reference that
  // Destroy, which releases one, would not return.
  if (!stageList)
    stageList = STAGEINFOLIST::Acquire(Tmb1GameDataPath("StageData.ini", path));
  RumbleInit();
  SlSaveSetFolder(gHost ? gHost->GetBasePath() : "Tembrook", "Saves");
  if (SlSaveGetRefusedFolder()[0])
    ReportSaveFault(SAVEFAULT_FOLDER, SlSaveGetRefusedFolder());
  return 1;
}

// A live message is kept. Otherwise the created entity must prove to be a CTL3BASE before the
// cast; one of another class is destroyed again, and flashMessage stays null.
void ENTTMB1GAME::CreateFlashMessage() {
  if (flashMessage && EntLiveFind(flashMessage))
    return;
  flashMessage = nullptr;
  ENTBASE *menuRoot = GetRoot() ? GetRoot()->FindClass("MenuRoot") : nullptr;
  ENTBASE *created = menuRoot ? EntCreate("HudFlashMessage", menuRoot) : nullptr;
  if (!EntIsKindOf(&CTL3BASE::classInfo, created)) {
    if (created)
      created->DestroyTree();
    SlLog(SLLOG_INFO, "Tmb1Game: no HudFlashMessage under MenuRoot, the hunt shows no flash message\n");
    return;
  }
  auto *control = static_cast<CTL3BASE *>(created);
  control->SetText("FISH ON!");
  control->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  control->SetPosXYF(0, -80);
  control->SetFont("Fonts\\AvantGardeMd24");
  control->Start();
  flashMessage = control;
}

int ENTTMB1GAME::Start() {
  // Comes first because the steps below use what it loads, such as the language passed to
  // ReloadGameData.
  LoadSettings();
  ApplyDetailOverride();
  Ctl3SetStickyFocus(true);
  SlSaveSetAttribute("nocopy");
  ReloadGameData(settings.language);
  ClearBindings();
  CreateFlashMessage();
  CreateScoreBlips();
  Refresh();
  for (int pad = 0; pad < TMB1_PLAYERS; ++pad) {
    const SLPAD *state = SlGetPad(pad);
    // Set from the pad found at start, replacing whatever style the settings held. A pad without
    // state gives 0.
    settings.controlStyle[pad] = state && state->extension == 5 ? 1 : 0;
  }
  return 0;
}

// Emptied slots are what LoadResources looks for, so the resources can be loaded again after this.
void ENTTMB1GAME::ReleaseResources() {
  for (MANAGEDRES *&slot : resources) {
    if (slot)
      slot->Release();
    slot = nullptr;
  }
}

int ENTTMB1GAME::Destroy() {
  RumbleShutdown();
  // Both saves need to run before the profile is deleted and the save folder is unmounted further
  // down.
  SaveSettings();
  SaveProfile();
  leaderboard.Logout();
  if (ENTBASE *root = GetRoot())
    root->BroadcastEntityRemoved(this);
  // The message hangs under MenuRoot and may have gone with the menus already, so it is destroyed
  // only if still alive.
  if (flashMessage && EntLiveFind(flashMessage))
    flashMessage->DestroyTree();
  flashMessage = nullptr;
  // The queue's worker loads models, so it has to stop before the state the models share is
  // released in the next step.
  GameModelQueueShutdown();
  MDL3EX::ReleaseShared();
  FreeStageScript();
  ReleaseVisionVoice();
  ReleaseResources();
  delete profile;
  profile = nullptr;
  ScriptReleaseSounds();
  if (stageList)
    stageList->Release();
  stageList = nullptr;
  SlSaveUnmount();
  // Another entity may hold the place by now; only the holder clears it.
  if (gRules == this)
    gRules = nullptr;
  ENTBASE::Destroy();
  return 1;
}

// Drops just the two input pointers. The camera, the players, the reticles and the blips need no
// step here, since they are checked against the live entities when used.
int ENTTMB1GAME::OnEntityRemoved(ENTBASE *gone) {
  if (gone == inputEntity)
    inputEntity = nullptr;
  if (gone == prevInputEntity)
    prevInputEntity = nullptr;
  return 1;
}

// Reseeds the random numbers, which decide such things as coin drops and the choice of voice.
int ENTTMB1GAME::Refresh() {
  SlRandSeed();
  return 0;
}

// The ammunition row takes its cartridges from the weapon in hand every
// frame: the players announce their weapons as they start, before the
// hunt's screen is there to hear it.
void ENTTMB1GAME::FeedHud() {
  // The screen is used without a test, so the caller must know that a hunt is running; Update
  // checks it just before the call.
  HUNTSCREEN *screen = GetMenuGameRunning();
  for (int i = 0; i < TMB1_PLAYERS; ++i) {
    ENTSHOOTERPLAYER *player = GetShooter(i);
    if (!player || !players[i].active)
      continue;
    screen->SetAmmo(i, player->GetAmmo());
    if (const ENTWEAPON1 *weapon = player->GetCurrentWeapon())
      screen->SetCalibre(i, weapon->GetWeaponType());
    screen->SetScore(i, players[i].score);
    screen->SetChain(i, players[i].chain);
  }
}

int ENTTMB1GAME::Update(float dt) {
  ENTBASE::Update(dt);
  elapsed = dt;
  // Rumble runs on real time, so a changed time scale does not stretch or shorten it.
  RumbleUpdate(GameGetRealDelta());
  UpdateStageTimer(dt);
  leaderboard.Think(GameGetRealDelta());  // online answers and their time-outs run on real time
  // The stage's clock counts down only while a hunt's screen is up and the ready flag is set, so
  // loading and introductions cost no stage time.
  if (GetMenuGameRunning() && GetFlag(GF_READYTOSTART)) {
    FeedHud();
    stageTimer -= dt;
  }
  UpdateHunterVision(dt);
  UpdateCoinFountain(dt);
  // The screen is asked for again, as the steps since the last check may have ended it. It goes
  // last so that it sees this frame's finished values.
  if (HUNTSCREEN *screen = GetMenuGameRunning())
    screen->AfterRulesUpdate();
  return 1;
}

// False from either ending step means this entity may be destroyed, so the method returns at once
// without touching a member. The lost round goes before a requested stage end.
void ENTTMB1GAME::PostUpdate() {
  if (roundLost && !EndLostRound())
    return;
  if (stageEndThen && !EndRequestedStage())
    return;
  ShowSaveNotice();
  if (cameraEntity && !EntLiveFind(cameraEntity))
    cameraEntity = nullptr;
  if (!cameraEntity || !GetMenuGameRunning())
    return;
  // The shooters take the camera's place and view each frame. Position and matrix are tested
  // apart, so a camera that gives only one of them still passes that one on.
  const VECTOR3 *pos = cameraEntity->GetPos();
  const float *matrix = cameraEntity->GetMatrix();
  for (int i = 0; i < TMB1_PLAYERS; ++i) {
    ENTSHOOTERPLAYER *player = GetShooter(i);
    if (player && pos)
      player->SetPos(pos);
    if (player && matrix)
      player->SetViewMatrix(matrix);
  }
}

// The scale is kept even without a host, so timeScale tells what was last asked for.
void ENTTMB1GAME::SetTimeScale(float scale) {
  timeScale = scale;
  if (gHost)
    gHost->SetTimeScale(scale);
}

// Speed 1 gives 1.5 and speed 2 gives 2.0. Another number, 3 for example, is stored as it is but
// runs at 1.0.
void ENTTMB1GAME::SetGameSpeed(int speed) {
  gameSpeed = speed;
  SetTimeScale(speed == 1 ? 1.5f : speed == 2 ? 2.0f : 1.0f);
}

// The pause state belongs to the host. Without one, this and the three calls below do nothing and
// IsPaused answers false.
void ENTTMB1GAME::PushPauseLevel() {
  if (gHost)
    gHost->PushPause();
}

void ENTTMB1GAME::PopPause() {
  if (gHost)
    gHost->PopPause();
}

void ENTTMB1GAME::Pause() {
  if (gHost)
    gHost->ForcePause();
}

void ENTTMB1GAME::ForceResume() {
  if (gHost)
    gHost->ForceResume();
}

bool ENTTMB1GAME::IsPaused() const { return gHost && gHost->IsPaused(); }

// Only a screen other than the current one opens a new round: it clears the round's flags and
// reopens the players' states. Null, or the same screen again, leaves them as they were, so a
// finished round's figures can still be read.
void ENTTMB1GAME::SetMenuGameRunning(HUNTSCREEN *screen) {
  if (screen && screen != GetMenuGameRunning()) {
    roundOver = roundLost = roundBooked = 0;
    for (PLAYERSTATE &p : players)
      p.Reopen();
  }
  gameRunning = screen;
  // The watch is kept on the screen's entity side. A null screen, or one that is no ENTBASE, gives
  // null here.
  gameRunningWatch = EntLiveWatch(dynamic_cast<ENTBASE *>(screen));
}

// Answers null once the watched screen has died, although gameRunning still holds its old address.
HUNTSCREEN *ENTTMB1GAME::GetMenuGameRunning() const {
  if (gameRunningWatch.address && !EntLiveWatched(gameRunningWatch))
    return nullptr;
  return gameRunning;
}

// Closes the round's books: GameEvent now drops events other than TMB1_READYTOSTART, until
// SetMenuGameRunning gets a new screen or ResetFields runs.
void ENTTMB1GAME::SetRoundBooked() {
  roundBooked = 1;
  for (PLAYERSTATE &p : players)
    p.Close();
}

ENTBASE *ENTTMB1GAME::GetPlayerEntity(int player) const {
  if (player < 0 || player >= TMB1_PLAYERS)
    return nullptr;
  return EntLiveFind(playerEntities[player]);
}

// Checks the range, then that the stored entity is alive and of the shooter class, so callers need
// only test for null.
ENTSHOOTERPLAYER *ENTTMB1GAME::GetShooter(int player) const {
  return player >= 0 && player < TMB1_PLAYERS ? Tmb1LiveAs<ENTSHOOTERPLAYER>(playerEntities[player]) : nullptr;
}

ENTBASE *ENTTMB1GAME::FindFromRoot(const char *name) {
  ENTBASE *root = GetRoot();
  return root && name ? root->FindName(name) : nullptr;
}

ENTBASE *ENTTMB1GAME::CreateReticle() {
  auto *reticle = static_cast<ENTRETICLECURSOR1 *>(EntCreate("ReticleCursor1", nullptr));
  // The cast above is used for nothing but this check until the class is proved.
  if (!EntIsKindOf(&ENTRETICLECURSOR1::classInfo, reticle)) {
    SlLog(SLLOG_INFO, "Tmb1Game: class ReticleCursor1 is not registered, no reticle\n");
    return nullptr;
  }
  // Outside the tree nothing would ever free it.
  ENTBASE *cursors = FindFromRoot("Cursors");
  if (!cursors) {
    SlLog(SLLOG_INFO, "Tmb1Game: no Cursors entity, no reticle\n");
    reticle->DestroyTree();
    return nullptr;
  }
  reticle->InsertFirstIn(cursors);
  reticle->SetName("Cursor");
  reticle->SetTextureFile("Menu\\TMB1Cursors.dds");
  reticle->SetCellRect(0, 0, 75, 75);
  // The far limits stay 4 short of the screen's edge: at 1280 by 720 and a wide scale of 1 they
  // are 1276 and 716.
  reticle->SetLimits(0, 0, gDx9.screenWidth * I3dGetWideScale() - 4, (float)gDx9.screenHeight - 4);
  reticle->SetNormalizedPos(0, 0);  // ahead, until the mouse or a stick moves it
  reticle->SetCellCount(10);
  ReticleSetSharedCell(0);
  for (int cell = 0; cell < 10; ++cell) {
    // Cells 1 and 2 have their hot spot at (38, 40), near the middle of the 75 by 75 cell; the
    // others point with their top left corner.
    bool offset = cell == 1 || cell == 2;
    reticle->SetCellHotSpot(cell, offset ? 38 : 0, offset ? 40 : 0);
  }
  reticle->Start();
  return reticle;
}

// The old reticles and players go before the world is checked, so a call without a world still
// leaves the slots empty and no player behind. One failed player is skipped, and the others are
// still made.
void ENTTMB1GAME::CreatePlayerEntities() {
  ENTBASE *world = FindFromRoot("World");
  // The reticles live under "Cursors", not in the world the last players
  // went with: each stage's new players replace them.
  for (ENTBASE *&reticle : playerReticles) {
    if (ENTBASE *live = EntLiveFind(reticle))
      live->Destroy();
    reticle = nullptr;
  }
  // A second call in one world (a script may make it) replaces the players
  // too: the first ones would stay in the world with no one holding them.
  for (ENTBASE *&player : playerEntities) {
    if (ENTBASE *live = EntLiveFind(player))
      live->DestroyTree();
    player = nullptr;
  }
  // Outside the world nothing would ever free them.
  if (!world) {
    SlLog(SLLOG_INFO, "Tmb1Game: no World entity, no players\n");
    return;
  }
  for (int i = 0; i < TMB1_PLAYERS; ++i) {
    auto *player = static_cast<ENTSHOOTERPLAYER *>(EntCreate("ShooterPlayer", world));
    if (!EntIsKindOf(&ENTSHOOTERPLAYER::classInfo, player)) {
      SlLog(SLLOG_INFO, "Tmb1Game: no ShooterPlayer class, player %d not created\n", i + 1);
      continue;
    }
    playerReticles[i] = CreateReticle();
    player->SetReticle(static_cast<ENTRETICLECURSOR1 *>(playerReticles[i]));
    char name[16];
    // Names count from 1 and indexes from 0: index 0 is "Player1".
    snprintf(name, sizeof name, "Player%i", i + 1);
    player->SetName(name);
    player->SetPlayerIndex(i);
    player->SetSensitivity(settings.sensitivity[i]);
    player->SetSettings(&settings);
    player->SetPrimaryWeaponIndex(GetRoundWeapon(i, true));
    player->SetSecondaryWeaponIndex(GetRoundWeapon(i, false));
    if (gameMode == GM_PROFILE) {
      // The scope comes from the third equipped accessory, in profile mode only. Without a
      // profile, a list or a record the model file is null, as in the other modes.
      const ACCINFO *scope = profile && gLists.accessories ? gLists.accessories->GetItem(profile->equipped[2]) : nullptr;
      player->SetReticleColorRgb(1, 1, 1);
      player->ShowWeapons();
      player->SetScopeModelFile(scope ? scope->modelFile : nullptr);
    } else {
      player->SetReticleColor(GetPlayerColor(i));
      player->HideWeapons();
      player->SetScopeModelFile(nullptr);
    }
    player->Start();
    // Control stays off until OnReadyToStart turns it on for the active players.
    player->DisableControl();
    playerEntities[i] = player;
  }
}

ENTSCOREBLIP *ENTTMB1GAME::GetScoreBlips() const { return Tmb1LiveAs<ENTSCOREBLIP>(scoreBlips); }

// Needs an entity named "Blips" in the tree. If no pool is made, GetScoreBlips answers null and
// ShowBlip drops what it is given.
void ENTTMB1GAME::CreateScoreBlips() {
  ENTBASE *blips = FindFromRoot("Blips");
  scoreBlips = blips ? EntCreate("EntScoreBlip", blips) : nullptr;
  if (!scoreBlips) {
    SlLog(SLLOG_INFO, "Tmb1Game: no EntScoreBlip under Blips, the hunt shows no score blips\n");
    return;
  }
  scoreBlips->Start();
}

// Each screen that needs them asks again: only a load is a step to report
// (a report may draw a loading frame), and a program closing stops the rest.
void ENTTMB1GAME::LoadResources() {
  for (int i = 0; i < TMB1_RESOURCES; ++i) {
    if (resources[i])
      continue;
    // The result is stored before the stop test, so nothing loaded is lost. A failed load leaves
    // null, and the next call tries that slot again along with those a stop left out.
    resources[i] = LoadResource(kResources[i]);
    if (SlProgress(1, "") == SL_PROGRESS_STOP)
      return;
  }
}

// Null means either a slot out of range or one not loaded. The entity keeps its reference, which
// ends with ReleaseResources.
MANAGEDRES *ENTTMB1GAME::GetResource(int slot) const {
  return slot >= 0 && slot < TMB1_RESOURCES ? resources[slot] : nullptr;
}

void ENTTMB1GAME::ReloadGameData(int language) {
  // The tables were read in the language of their first reading; they are
  // read again only when the language changes their localised keys.
  const char *before = LocGetLanguageCode();
  // The language is switched before the tables are read, since the reload picks up their localised
  // keys in the language then current.
  if (gHost)
    gHost->SetLanguage(language);
  if (strcmp(before, LocGetLanguageCode()) == 0)
    return;
  char path[SL_MAX_PATH];
  if (stageList)
    stageList->Reload(Tmb1GameDataPath("StageData.ini", path));
  if (gLists.weapons)
    gLists.weapons->Reload(Tmb1GameDataPath("WeaponData.ini", path));
  if (gLists.accessories)
    gLists.accessories->Reload(Tmb1GameDataPath("AccessoryData.ini", path));
  if (gLists.animals)
    gLists.animals->Reload(Tmb1GameDataPath("AnimalData.ini", path));
}

// In profile mode the one colour is returned for any index, even one out of range; otherwise a bad
// index gives 0.
uint32_t ENTTMB1GAME::GetPlayerColor(int player) const {
  if (gameMode == GM_PROFILE)
    return kProfileColor;
  return player >= 0 && player < TMB1_PLAYERS ? kPlayerColors[player] : 0;
}

PLAYERSTATE *ENTTMB1GAME::GetPlayerState(int player) {
  return player >= 0 && player < TMB1_PLAYERS ? &players[player] : nullptr;
}

bool ENTTMB1GAME::IsPlayerActive(int player) const {
  return player >= 0 && player < TMB1_PLAYERS && players[player].active;
}

void ENTTMB1GAME::ActivatePlayer(int player) {
  if (PLAYERSTATE *p = GetPlayerState(player))
    p->active = 1;
}

void ENTTMB1GAME::DeactivatePlayer(int player) {
  if (PLAYERSTATE *p = GetPlayerState(player))
    p->active = 0;
}

// Outside profile mode a choice of 0 or more wins. In co-op, a stored 3 returns 3, while -1 asks
// the profile; without a profile the answer is weapon 0.
int ENTTMB1GAME::GetRoundWeapon(int player, bool primary) const {
  if (player < 0 || player >= TMB1_PLAYERS)
    return 0;
  const int chosen = roundWeapons[player][primary ? 0 : 1];
  if (gameMode != GM_PROFILE && chosen >= 0)
    return chosen;
  if (!profile)
    return 0;
  return primary ? profile->GetPrimaryWeapon(player) : profile->GetSecondaryWeapon(player);
}

// Storing -1 takes back a choice, so the profile's weapon counts again.
void ENTTMB1GAME::SetRoundWeapon(int player, int weapon, bool primary) {
  if (player >= 0 && player < TMB1_PLAYERS)
    roundWeapons[player][primary ? 0 : 1] = weapon;
}
