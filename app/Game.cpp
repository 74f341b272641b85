#include "app/Game.h"

#include <cstdio>

#include "Graphics/D3dPrimitives.h"
#include "Graphics/Hyp2.h"
#include "Graphics/I3dParticles.h"
#include "Graphics/I3dShaders.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Mdl3ExShaders.h"
#include "Src/Ds2Device.h"
#include "Src/Dx9KernelState.h"
#include "Src/InputMap.h"
#include "Src/Loc.h"
#include "Src/SlCfg.h"
#include "Src/SlClock.h"
#include "Src/SlDataFolder.h"
#include "Src/SlIni.h"
#include "Src/SlLog.h"
#include "Src/SlPad.h"
#include "Src/SlSys.h"
#include "Src/I3dWideScale.h"
#include "Src/StrTable.h"
#include "app/HwConfig.h"
#include "editor/DevEditor.h"
#include "entity/EntBase.h"
#include "entity/EntClass.h"
#include "entity/EntClasses.h"
#include "entity/EntLive.h"
#include "entity/EntNode.h"
#include "entity/EntStray.h"
#include "entity/EntTree.h"
#include "entity/EntTreeWalk.h"
#include "entity/EntWorldFile.h"
#include "entity/GameEvents.h"
#include "entity/LuaEntity.h"
#include "game/EntTmb1Game.h"
#include "entity/LuaSystem.h"
#include "entity/ScriptGuard.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "game/EntShooterPlayer.h"
#include "game/GameClasses.h"
#include "gui/Ctl3Base.h"
#include "world/CamHost.h"
#include "gui/GuiClasses.h"
#include "gui/HudBase.h"
#include "gui/MouseCursor1.h"
#include "gui/TexFont2.h"
#include "menus/MenuClasses.h"
#include "menus/MenuStages.h"
#include "platform/sys/PlatLastResort.h"
#include "platform/window/PlatCloseWatch.h"
#include "platform/window/PlatWindow.h"
#include "world/EntMusic.h"
#include "world/WorldClasses.h"

static GAME *gGame = nullptr;
static char gParticlePath[SL_MAX_PATH];
static const char kConfigSection[] = "kZ Config";

static void GameForgetEntity(ENTBASE *gone) {
  if (gGame)
    gGame->ForgetEntity(gone);
}

GAME::GAME() {
  gGame = this;
  EntLiveSetRemovedFn(GameForgetEntity);
  SetTitle("Tembrook");
  windowed = true;
  clientWidth = 1280;
  clientHeight = 720;
  backBufferWidth = 1024;
  backBufferHeight = 768;
  debug = false;
  developer = true;
  enableSound = true;
  inputMap = new INPUTMAP;
  // Everything goes to the debugger until the configuration decides.
  SlLogSetLevels(-1);
  SlLogSetOutputs(SLLOG_TODEBUGGER);
}

GAME::~GAME() {
  delete inputMap;
  inputMap = nullptr;
  if (gGame == this) {
    gGame = nullptr;
    EntLiveSetRemovedFn(nullptr);
  }
}

GAME *GAME::Get() { return gGame; }

static float GameControlRealDelta(float) { return GameGetRealDelta(); }

static void GameCaptureMouse(bool on) {
  if (gGame)
    gGame->SetMouseCapture(on);
}

static char *GameMakeConfigPath(char *out, const char *title) {
  char folder[SL_MAX_PATH];
  SlMakeUserFolder(folder, title, "Saves");
  if (snprintf(out, SL_MAX_PATH, "%sConfig.ini", folder) >= SL_MAX_PATH)
    out[0] = 0;  // no file of that name can be opened
  return out;
}

static int32_t GameConfigInt(const char *key, int32_t def) {
  int32_t value = def;
  SlIniGetInt(&value, kConfigSection, key, def);
  return value;
}

// A window the desktop cannot hold (none could be made at 20000 wide), or
// no size at all, gives way to the desktop's own size.
static void GameFitToDesktop(int32_t *width, int32_t *height, const char *widthKey, const char *heightKey) {
  int desktopWidth = 0, desktopHeight = 0;
  SlGetDesktopSize(&desktopWidth, &desktopHeight);
  if (desktopWidth <= 0 || desktopHeight <= 0)
    return;  // no desktop to measure: the window layer reports what fails
  if (*width > 0 && *height > 0 && *width <= desktopWidth && *height <= desktopHeight)
    return;
  SlLog(SLLOG_INFO, "%s=%i %s=%i does not fit the display: using the desktop's %ix%i\n", widthKey, *width,
        heightKey, *height, desktopWidth, desktopHeight);
  *width = desktopWidth;
  *height = desktopHeight;
}

int GAME::ReadConfig() {
  char path[SL_MAX_PATH];
  GameMakeConfigPath(path, title);
  HWCONFIGRECORD launcher = {};
  snprintf(launcher.title, sizeof launcher.title, "%s", title);
  launcher.configPath = path;
  launcher.instance = instance;
  const int answer = HwConfigRun(&launcher);
  if (answer != 1)
    return answer == 0 ? 1 : -1;  // Exit is the player's choice, not a failure
  SlIniSetFile(path);
  windowed = GameConfigInt("windowed", 1) != 0;
  deviceId = GameConfigInt("deviceId", 0);
  d3dFormat = GameConfigInt("d3dFormat", 22);
  lockVsync = GameConfigInt("lockVsync", 0) != 0;
  debug = GameConfigInt("debug", 0) != 0;
  developer = GameConfigInt("developer", 0) != 0;
  editorSwitch = GameConfigInt("editor", 0) != 0;
  enableSound = GameConfigInt("enableSound", 1) != 0;
  noResize = GameConfigInt("noResize", 0) != 0;
  if (windowed) {
    clientWidth = GameConfigInt("winWidth", 640);
    clientHeight = GameConfigInt("winHeight", 480);
    runWhileInactive = GameConfigInt("runWhileInactive", 0);
    lockableBackbuffer = GameConfigInt("lockableBackbuffer", 0);
    GameFitToDesktop(&clientWidth, &clientHeight, "winWidth", "winHeight");
  } else {
    // A mode the display lacks gives way when the device is made.
    backBufferWidth = GameConfigInt("hRes", 640);
    backBufferHeight = GameConfigInt("vRes", 480);
  }
  return 0;
}

// The editor's change callback: one frame shows an edit at once.
static void GameEditorChanged(void *game) { static_cast<GAME *>(game)->Render(); }

static int GameProgressCallback(int, const char *) {
  GAME *game = GAME::Get();
  return game ? game->ProgressRedraw() : 0;
}

void GAME::PublishClasses() {
  if (!scripts)
    return;
  EntPublishClassTable(gEntEngineClasses, gEntEngineClassCount, ScriptPublishClass, scripts);
  EntPublishClassTable(gWorldClasses, gWorldClassCount, ScriptPublishClass, scripts);
  EntPublishClassTable(gGameClasses, gGameClassCount, ScriptPublishClass, scripts);
  EntPublishClassTable(gGuiClasses, gGuiClassCount, ScriptPublishClass, scripts);
  EntPublishClassTable(gMenuClasses, gMenuClassCount, ScriptPublishClass, scripts);
}

bool GAME::QuitPending() {
  const bool editing = editor && editor->IsEditorMode();
  if (!quitRequested && (PlatLastResortSignalled() || PlatWindowQuitPending(editing ? nullptr : window))) {
    PlatLastResortQuitAsked();
    RequestQuit();
  }
  return quitRequested;
}

bool GAME::QuitSeen() {
  const bool editing = editor && editor->IsEditorMode();
  if (!quitRequested && (PlatLastResortSignalled() || (!editing && PlatCloseWatchSawClose()))) {
    PlatLastResortQuitAsked();
    RequestQuit();
  }
  return quitRequested;
}

static bool GameQuitPending() {
  GAME *game = GAME::Get();
  return game && game->QuitPending();
}

static bool GameQuitSeen() {
  GAME *game = GAME::Get();
  return game && game->QuitSeen();
}

// The scripts' libraries and every class table published to them, and the
// hosts that go with a running game: music, controls and cameras on its
// clocks, the scope mask on player one's aim.
static void GameOpenScripts(SCRIPTMGR *scripts, GAME *game) {
  ScriptOpenEntity(scripts);
  ScriptOpenSystem(scripts);
  ScriptOpenGame(scripts, game);
  game->PublishClasses();
  MusicSetRealDeltaFn(GameGetRealDelta);  // music fades follow real time, also while paused
  gCtl3RealDelta = GameControlRealDelta;  // so do the controls' timers
  const CAMHOST camHost = {GameGetRealDelta, GameGetDelta, GameCaptureMouse, MouseCursorSetShape};
  CamSetHost(&camHost);
  gHudAimPoint = HudGetAimPoint;
}

void GAME::Init() {
  SlNetInit();
  SlSetProgressCallback(GameProgressCallback);

  char folder[SL_MAX_PATH];
  SlMakeUserFolder(folder, title, "Saves");
  savePath.SetPath(folder);
  dataPath.SetBaseFolder("Data\\");
  SlDataSetFolder(dataPath.GetFolder());  // every path from data or a script stays inside it
  dataPath.MakePathTo("Particles.dds", gParticlePath);
  Mdl3ExSetFlareTexture(gParticlePath);

  clock = SlClockCreate();
  if (clock)
    SlClockSetMaxStep(clock, 100);
  OnResize(gDx9.screenWidth, gDx9.screenHeight);

  D3dPrimitivesInit();
  I3dCreateShaders();
  I3dParticlesInit(3000, 50);
  I3dParticlesEnable(1);
  I3dParticlesSetCulling(0);
  Hyp2Init(7000);
  EntClassRegistryStart();
  Tmb1GameSetHost(this);

  if (enableSound)
    Ds2Init(dataPath.MakePath("SoundFilters\\"), 32);

  editor = new DEVEDITOR(instance);
  editor->SetChangeCallback(GameEditorChanged, this);
  char editorFolder[SL_MAX_PATH];
  snprintf(editorFolder, sizeof editorFolder, "%sEditor\\", SlGetBasePath());
  editor->SetDataPath(editorFolder);

  SlLog(SLLOG_INFO, "Initializing Lua...");
  scripts = ScriptMgrGet();
  EntWalkSetQuitCheck(GameQuitSeen);
  if (scripts) {
    scripts->SetQuitCheck(GameQuitPending);
    GameOpenScripts(scripts, this);
  }
  SlLog(SLLOG_INFO, "done.\n");

  defaultTexture = I3DTEXTURE2::CreateFromFile(dataPath.MakePath("DefaultTexture"), nullptr, I3DTEX_REUSE);
  I3dSetDefaultTexture(defaultTexture);
  // Into the control font list, where the menus find it by name; a font
  // that cannot be loaded is no font: text is simply not drawn.
  font = TexFont2Load(dataPath.MakePath("Fonts\\CourierNew9"));

  InitLanguage();

  if (scripts) {
    if (SCRIPT *startup = ScriptNew()) {
      startup->SetAutoDelete(true);
      startup->LoadFile(dataPath.MakePath("Startup.lua"));
    }
  }
  if (!windowed)
    SlHideCursor();
  SlPadSetEnabled(0, 1);
  homeMenu = homeMenuBefore = 0;
  for (int32_t &shown : padNoticeShown)
    shown = 0;
  if (editorSwitch && EnterEditorMode() != 0)
    SlLog(SLLOG_ERROR, "The editor could not be opened.\n");
}

int GAME::EnterEditorMode() {
  if (!editor || !windowed)
    return -1;
  editor->SetRoot(root);  // every pick and save walks from it
  return editor->EnterEditorMode(window);
}

void GAME::ToggleEditorMode() {
  if (editor && editor->IsEditorMode())
    editor->LeaveEditorMode();
  else
    EnterEditorMode();
}

void GAME::Shutdown() {
  delete editor;  // gives the window back before the device goes
  editor = nullptr;
  Hyp2Shutdown();
  CamSetHost(nullptr);
  gHudAimPoint = HudAimAtCentre;
  if (defaultTexture) {
    I3dSetDefaultTexture(nullptr);
    defaultTexture->Release();
    defaultTexture = nullptr;
  }
  ClearWorld();
  if (font) {
    font->Release();
    font = nullptr;
  }
  D3dPrimitivesShutdown();
  DestroyEntityTree();
  Tmb1GameSetHost(nullptr);
  I3dReleaseShaders();
  SlClockDestroy(clock);
  clock = nullptr;
  Ds2Shutdown();
  EntClassRegistryStop();
  ScriptMgrDestroy();
  scripts = nullptr;
  EntWalkSetQuitCheck(nullptr);
  I3dParticlesShutdown();
  delete strings;
  strings = nullptr;
}

static ENTBASE *GameCreateNamed(const char *className, ENTBASE *parent, const char *name) {
  ENTBASE *entity = EntCreate(className, parent);
  if (entity)
    entity->SetName(name);
  return entity;
}

void GAME::CreateEntityTree() {
  // Built once: a script asking again put a second tree, with a second rules
  // entity, over the one in play, and nothing freed the first.
  if (rootNode) {
    SlLog(SLLOG_ERROR, "Game.CreateEntityTree: the entity tree is built already\n");
    return;
  }
  root = GameCreateNamed("ENTNULL", nullptr, "Root");
  rootNode = root ? root->GetNode() : nullptr;
  GameSetEventRoot(root);
  game = GameCreateNamed("Tmb1Game", root, "Game");
  if (ENTBASE *music = GameCreateNamed("Music", root, "Music"))
    music->Start();
  viewport = GameCreateNamed("ENTNULL", root, "Viewport");
  world = GameCreateNamed("ENTNULL", root, "World");
  menuRoot = GameCreateNamed("MenuRoot", root, "MenuRoot");
  if (menuRoot) {
    // The menu projection follows the back buffer.
    menuRoot->SetInt("width", 0);
    menuRoot->SetInt("height", 0);
    // Only under the menu root: a parentless viewport would outlive the tree.
    menuViewport = GameCreateNamed("Viewport", menuRoot, "Menu Viewport");
    if (menuViewport) {
      menuViewport->SetFloat("width", 0);
      menuViewport->Start();
    }
    GameCreateNamed("ENTNULL", menuRoot, "Blips");
    menus = GameCreateNamed("ENTNULL", menuRoot, "Menus");
    menuDebug = EntCreate("MenuDebug", menuRoot);
    CreateCursors(GameCreateNamed("ENTNULL", menuRoot, "Cursors"));
  }
  if (game)
    game->Start();
}

// Hot spots of the ten shapes of "Menu\Tmb1Cursors.dds": sight, ring, arrow
// and seven cross-hairs.
static const int kCursorHotSpots[10][2] = {{37, 37}, {24, 24}, {0, 0},   {24, 24}, {24, 24},
                                           {24, 24}, {24, 24}, {24, 24}, {24, 24}, {24, 24}};

void GAME::SetCursorBounds() {
  const float right = static_cast<float>(gDx9.screenWidth) * I3dGetWideScale() - 4;
  const float bottom = static_cast<float>(gDx9.screenHeight) - 4;
  for (ENTMOUSECURSOR1 *cursor : cursors)
    if (cursor)
      cursor->SetBounds(0, 0, right, bottom);
}

void GAME::CreateCursors(ENTBASE *parent) {
  if (!parent)
    return;
  MouseCursorSetShape(1);
  for (ENTMOUSECURSOR1 *&cursor : cursors) {
    cursor = static_cast<ENTMOUSECURSOR1 *>(GameCreateNamed("MouseCursor1", parent, "Cursor"));
    if (!cursor)
      return;
    cursor->SetTexture("Menu\\Tmb1Cursors.dds")->SetCellRect(0, 75, 75, 150)->SetShapeCount(10);
    for (int shape = 0; shape < 10; ++shape)
      cursor->SetHotSpot(shape, kCursorHotSpots[shape][0], kCursorHotSpots[shape][1]);
    cursor->Start();
  }
  SetCursorBounds();
  // The game draws its own pointer: the system's stays hidden.
  SlHideCursor();
}

void GAME::RequestNextStage() { MENUSTAGES::RequestNextStage(); }

ENTTMB1GAME *GAME::GetRules() const {
  return EntIsClass(&ENTTMB1GAME::classInfo, game) ? static_cast<ENTTMB1GAME *>(game) : nullptr;
}

void GAME::BindPlayerToEntity(ENTBASE *entity) {
  if (ENTTMB1GAME *rules = GetRules())
    rules->BindPlayerToEntity(entity);
}

void GAME::BindPlayerToEntityByName(const char *name) {
  if (ENTTMB1GAME *rules = GetRules())
    rules->BindPlayerToEntityByName(name);
}

void GAME::DestroyEntityTree() {
  EntStrayReleaseAll();
  if (menus)
    menus->DestroyTree();
  if (root)
    root->DestroyTree();
  else
    ReleaseOrphanedTree();
  rootNode = nullptr;
  GameSetEventRoot(nullptr);
  root = game = viewport = world = menus = menuDebug = nullptr;
  for (ENTMOUSECURSOR1 *&cursor : cursors)
    cursor = nullptr;
  menuRoot = menuViewport = keyboardEnt = nullptr;
}

void GAME::ForgetEntity(const ENTBASE *gone) {
  ENTBASE **kept[] = {&root, &game, &world, &viewport, &menuRoot, &menuViewport, &menus, &keyboardEnt, &menuDebug};
  for (ENTBASE **pointer : kept)
    if (*pointer == gone)
      *pointer = nullptr;
  for (ENTMOUSECURSOR1 *&cursor : cursors)
    if (cursor == gone)
      cursor = nullptr;
  if (GameGetEventRoot() == gone)
    GameSetEventRoot(nullptr);
  if (editor)
    editor->ForgetEntity(gone);
}

// A script destroyed the root entity: its node stays, dead, with the
// subtree under it; nothing above it releases them.
void GAME::ReleaseOrphanedTree() {
  if (!root && rootNode) {
    EntNodeDestroy(rootNode);
    rootNode = nullptr;
  }
}

void GAME::ClearWorld() {
  SetKeyboardEnt(nullptr);
  if (viewport)
    viewport->DestroyChildren();
  if (world)
    world->DestroyChildren();
  EntResetClasses();
}

void GAME::LoadEntitiesIni(const char *fileName) {
  char path[SL_MAX_PATH];
  if (dataPath.MakePathTo(fileName ? fileName : "", path) != 0)
    return;  // outside the data folder, or too long: the log says which
  // Every world loaded costs every frame after it: a few at once, until
  // the world is emptied.
  if (!world || !world->GetChild())
    worldLoads = 0;
  if (worldLoads >= GAME_WORLD_LOADS_MAX) {
    SlLog(SLLOG_LOAD, "Game.LoadEntitiesIni(%s) refused: %i worlds are loaded\n", fileName, worldLoads);
    ScriptGuardRefuse("too many worlds loaded");
    return;
  }
  worldLoads++;
  EntLoader loader(1000);
  ENTBASE *first = world ? world->FindName("First") : nullptr;
  loader.searchRoot = root;
  loader.defaultParent = first ? first : world;
  loader.SetFile(path);
  loader.Load(nullptr);
  loader.StartAll();
}

int GAME::SetLanguage(int languageId) {
  LocSetLanguageId(languageId);
  char name[SL_MAX_PATH];
  snprintf(name, sizeof name, "Tmb1Localization.%s.dat", LocGetLanguageName());
  return strings ? strings->Load(dataPath.MakePath(name)) : 0;
}

void GAME::InitLanguage() {
  char path[SL_MAX_PATH];
  int32_t languageId = 0;
  if (SlCfgOpen(SlMakeExePath(path, "AutoRun.inf")) >= 0 && SlCfgFindSection("Language") == 0)
    SlCfgGetInt(&languageId, "languageId", 0);
  delete strings;
  strings = new STRTABLE;
  SetLanguage(languageId);
}
