// One frame of the game: the input pump, the clock, the update walk and the
// draw passes, on the recording device; the clock access and the senders.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include <lua5.1/lua.h>

#include "AppTestKit.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Src/D3dTex.h"
#include "Src/Dx9KernelState.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dViewport.h"
#include "Src/Image.h"
#include "Src/SlClock.h"
#include "Src/SlDataFolder.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlEvent.h"
#include "app/Game.h"
#include "entity/EntClass.h"
#include "entity/EntLive.h"
#include "entity/EntNull.h"
#include "entity/EntTree.h"
#include "support/TestSupport.h"
#include "entity/GameEvents.h"
#include "entity/LuaEntity.h"
#include "entity/LuaGame.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "game/EntTmb1Game.h"
#include "menus/MenuRoot.h"
#include "platform/sys/PlatHeap.h"

namespace {

class GameFrameTest : public AppDeviceTest {
protected:
  void SetUp() override {
    AppDeviceTest::SetUp();
    ASSERT_EQ(EntClassRegistryStart(), 0);
    ASSERT_EQ(EntCreateClass(EcNull, nullptr, 0), 0);
    ASSERT_EQ(EntCreateClass(EcAppProbe, nullptr, 0), 0);
    ASSERT_EQ(EntCreateClass(EcMenuRoot, nullptr, 0), 0);
    game.clock = SlClockCreate();
    SlClockSetMaxStep(game.clock, 100);
    game.CreateEntityTree();
    ASSERT_NE(game.world, nullptr);
    ASSERT_NE(game.viewport, nullptr);
    inWorld = Probe("Walker", game.world);
    inViewport = Probe("Shown", game.viewport);
    game.active = true;
  }
  void TearDown() override {
    game.DestroyEntityTree();
    EntClassRegistryStop();
    SlClockDestroy(game.clock);
    game.clock = nullptr;
    AppDeviceTest::TearDown();
  }
  ENTAPPPROBE *Probe(const char *name, ENTBASE *parent) {
    ENTBASE *entity = EntCreate("AppProbe", parent);
    entity->SetName(name);
    return static_cast<ENTAPPPROBE *>(entity);
  }

  GAME game;
  ENTAPPPROBE *inWorld = nullptr;
  ENTAPPPROBE *inViewport = nullptr;
};

TEST_F(GameFrameTest, TheTreeHasItsFixedRootsAndGoesOnWithoutMissingClasses) {
  EXPECT_STREQ(game.root->GetName(), "Root");
  EXPECT_EQ(game.world->GetParent(), game.root);
  EXPECT_EQ(game.viewport->GetParent(), game.root);
  EXPECT_EQ(GameGetEventRoot(), game.root);
  // Classes not registered leave their entities out.
  EXPECT_EQ(game.game, nullptr);
  ASSERT_NE(game.menuRoot, nullptr);
  EXPECT_STREQ(game.menuRoot->GetName(), "MenuRoot");
  EXPECT_NE(game.menuRoot->FindName("Cursors"), nullptr);
  EXPECT_EQ(game.cursors[0], nullptr);
  EXPECT_EQ(game.menuDebug, nullptr);
}

TEST_F(GameFrameTest, AnEventAControlSpentReachesNeitherTheRulesNorTheKeyboardEntity) {
  ENTAPPPROBE *control = Probe("Control", game.menuRoot);
  control->spendType = SL_MENUDOWN;
  game.SetKeyboardEnt(inWorld);
  SlAddEvent(SL_MENUDOWN, 0, 0);
  SlAddEvent(SL_MENUUP, 0, 0);
  game.PumpInput();
  EXPECT_EQ(Log(), "Control:input42 Control:input40 Walker:input40");
}

TEST_F(GameFrameTest, InputComesFirstThenTheUpdateWalkThenTheDrawPasses) {
  game.SetKeyboardEnt(inWorld);
  SlAddEvent(SL_CHAR, 'a', 0);
  game.Frame();
  // "Viewport" comes before "World" in the tree.
  EXPECT_EQ(Log(), "Walker:input4 Shown:update Walker:update Shown:draw");
  EXPECT_EQ(SlGetEventCount(), 0);  // the pump empties the queue
}

TEST_F(GameFrameTest, BindingThePlayerReachesTheRulesEntity) {
  game.BindPlayerToEntityByName("Walker");  // no rules entity yet: nothing
  game.DestroyEntityTree();
  ASSERT_EQ(EntCreateClass(EcTmb1Game, nullptr, 0), 0);
  game.CreateEntityTree();
  ENTTMB1GAME *rules = game.GetRules();
  ASSERT_NE(rules, nullptr);
  ENTBASE *walker = Probe("Walker", game.world);
  ENTBASE *other = Probe("Other", game.world);
  game.BindPlayerToEntityByName("Walker");
  EXPECT_EQ(rules->GetCameraEntity(), walker);
  EXPECT_EQ(rules->GetInputEntity(), walker);
  game.BindPlayerToEntity(other);
  EXPECT_EQ(rules->GetCameraEntity(), other);
  EXPECT_EQ(rules->GetInputEntity(), other);
}

TEST_F(GameFrameTest, ClearWorldKeepsTheRootsAndDropsTheKeyboardEntity) {
  game.SetKeyboardEnt(inWorld);
  game.ClearWorld();
  EXPECT_EQ(game.keyboardEnt, nullptr);
  EXPECT_EQ(game.world->GetChild(), nullptr);
  EXPECT_EQ(game.viewport->GetChild(), nullptr);
  EXPECT_EQ(game.root->FindName("World"), game.world);
  game.Frame();  // the destroyed entities are gone from every walk
  EXPECT_EQ(Log(), "");
}

TEST_F(GameFrameTest, TheClockScalesPausesAndSkipsTheGameStep) {
  game.Update();  // the first update starts the clock
  Advance(250);
  game.SetTimeScale(0.5f);
  EXPECT_EQ(SlClockGetScale(game.clock), 512);
  game.Update();
  EXPECT_FLOAT_EQ(inWorld->lastStep, 0.05f);  // (100 x 512 + 512) >> 10 ms
  EXPECT_FLOAT_EQ(GameGetRealDelta(), 0.25f);

  game.SetTimeScale(1.0f);
  game.PushPause();
  game.PopPause();
  Advance(20);
  game.Update();
  EXPECT_EQ(inWorld->lastStep, 0.0f);  // the skipped frame
  EXPECT_EQ(GameGetDelta(), 0.0f);
  EXPECT_FLOAT_EQ(GameGetRealDelta(), 0.02f);
  Advance(20);
  game.Update();
  EXPECT_FLOAT_EQ(inWorld->lastStep, 0.02f);
}

TEST_F(GameFrameTest, PauseNestingAndForcedPause) {
  game.PushPause();
  EXPECT_TRUE(game.IsPaused());
  game.PushPause();
  EXPECT_FALSE(game.IsPaused());  // paused exactly at a nesting of 1
  game.PushPause();
  game.ForcePause();
  EXPECT_EQ(game.clock->pauseNesting, 1);
  game.PopPause();
  EXPECT_EQ(game.clock->pauseNesting, 0);
  EXPECT_FALSE(game.IsPaused());
  game.PushPause();
  game.ForceResume();
  EXPECT_EQ(game.clock->pauseNesting, 0);
}

// The gap runs from the end of the last loading frame, so one slower than
// the gap (a crowded menu tree) still leaves the load its time.
TEST_F(GameFrameTest, ALoadingRedrawComesAtMostEvery66MsWithoutTheWorld) {
  ENTAPPPROBE *menu = Probe("Menu", game.menuRoot);
  for (uint32_t drawMs : {0u, 200u}) {
    SCOPED_TRACE(drawMs);
    menu->drawMs = drawMs;
    Advance(66);
    game.redrawCount = 0;
    gAppLog.clear();
    EXPECT_EQ(game.ProgressRedraw(), 1);
    EXPECT_EQ(game.ProgressRedraw(), 0);
    Advance(65);
    EXPECT_EQ(game.ProgressRedraw(), 0);
    Advance(1);
    EXPECT_EQ(game.ProgressRedraw(), 1);
    EXPECT_EQ(game.redrawCount, 2);
    EXPECT_EQ(Log(), "Menu:draw Menu:draw");  // the "Viewport" tree is not drawn during a load
  }
  gAppLog.clear();
  game.Render();
  EXPECT_EQ(Log(), "Shown:draw Menu:draw");  // and is again afterwards
}

// A load a script asked for is drawn by the engine: what the loading frame
// allocates is not the script's, so a script at its ceiling neither pays for
// it nor has it refused (a refusal would throw through the drawing).
TEST_F(GameFrameTest, ALoadingFrameIsNotChargedToTheScriptWhoseLoadItShows) {
  Probe("Menu", game.menuRoot);
  static const PLATHEAPPAYER refusesAll = {[](size_t) { return false; }, [] {}};
  Advance(66);
  gAppLog.clear();
  const size_t charged = PlatHeapCharged();
  const PLATHEAPSCOPE before = PlatHeapEnter(&refusesAll, true);
  const int drawn = game.ProgressRedraw();
  PlatHeapLeave(before);
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(Log(), "Menu:draw");
  EXPECT_EQ(PlatHeapCharged(), charged);
}

// Once a quit is pending the loading frames draw nothing and tell the load
// to stop, however long it goes on.
TEST_F(GameFrameTest, AQuitPendingStopsTheLoadingFramesAndTheLoad) {
  game.RequestQuit();
  for (int step = 0; step < 3; ++step) {
    EXPECT_EQ(game.ProgressRedraw(), SL_PROGRESS_STOP);
    Advance(100);
  }
  EXPECT_EQ(game.redrawCount, 0);
  EXPECT_EQ(Log(), "");
}

// A load made inside a script run that passes its deadline (a world loaded
// from a script) is stopped at its next step, as a quit stops it: the run
// has come back, and raises its stop once the load returns to it.
TEST_F(GameFrameTest, ALoadInsideARunPastItsDeadlineIsStopped) {
  game.scripts = ScriptMgrGet();
  ASSERT_NE(game.scripts, nullptr);
  game.scripts->SetTimeLimit(1);
  lua_State *L = game.scripts->GetState();
  const SCRIPTRUNMARK mark = ScriptLimitBeginRun(L);
  EXPECT_NE(game.ProgressRedraw(), SL_PROGRESS_STOP) << "a run within its time";
  int steps = 0;
  while (steps < 2000 && game.ProgressRedraw() != SL_PROGRESS_STOP) {
    TmbWorkMs(5);
    ++steps;
  }
  EXPECT_LT(steps, 2000) << "the load was never stopped";
  ScriptLimitEndRun(L, mark);
  EXPECT_EQ(game.ProgressRedraw(), 0) << "outside a run";
  ScriptMgrDestroy();
  game.scripts = nullptr;
}

// A world load that the quit stops (the game window's close coming while it
// loads) takes back the entities it made, unstarted: the frame ends where
// the load saw the quit, and nothing is updated or drawn.
GAME *gLoadingGame = nullptr;
int gLoadSteps = 0;

int CloseAtTheThirdLoadStep(int, const char *) {
  if (++gLoadSteps == 3)
    gLoadingGame->RequestQuit();
  return gLoadingGame->ProgressRedraw();
}

TEST_F(GameFrameTest, AFrameEndsWhereALoadSawTheQuit) {
  TmbTempDir data;
  ASSERT_TRUE(
      TmbWriteFile(data.File("Probes.ini"), "[Entities]\nLoaded1 AppProbe Viewport\nLoaded2 AppProbe Viewport\n"));
  ASSERT_TRUE(TmbWriteFile(data.File("Load.lua"), "Script.WaitFrame(1)\nGame.LoadEntitiesIni('Probes.ini')\n"));
  game.dataPath.SetPath((data.Path() + "/").c_str());
  SlDataSetFolder(game.dataPath.GetFolder());
  game.scripts = ScriptMgrGet();
  ASSERT_NE(game.scripts, nullptr);
  ScriptOpenGame(game.scripts, &game);
  SCRIPT *load = ScriptNew();
  ASSERT_NE(load, nullptr);
  load->SetAutoDelete(true);
  ASSERT_EQ(load->LoadFile(data.File("Load.lua").c_str()), 0);
  // Both entities are made when the close comes, as the load starts them.
  gLoadingGame = &game;
  gLoadSteps = 0;
  SlSetProgressCallback(CloseAtTheThirdLoadStep);
  game.Frame();
  SlSetProgressCallback(nullptr);
  EXPECT_EQ(gLoadSteps, 3);
  EXPECT_EQ(game.viewport->FindName("Loaded1"), nullptr) << "made before the close came, and taken back";
  EXPECT_EQ(game.viewport->FindName("Loaded2"), nullptr);
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(game.GetFrameCount(), 1);
  ScriptMgrDestroy();
  game.scripts = nullptr;
  SlDataSetFolder(nullptr);
}

// Every world loaded costs every frame after it: past GAME_WORLD_LOADS_MAX
// loaded into a world not emptied since, a load is refused; once the world
// is emptied, loads go on.
TEST_F(GameFrameTest, WorldsLoadedPastTheBoundAreRefusedUntilTheWorldIsEmptied) {
  TmbTempDir dir;
  const int files = GAME_WORLD_LOADS_MAX + 3;
  for (int i = 0; i < files; ++i)  // an entity named in a world loaded before would be reused
    ASSERT_TRUE(TmbWriteFile(dir.File("W" + std::to_string(i) + ".ini"),
                             "[Entities]\nLoaded" + std::to_string(i) + " AppProbe\n"));
  game.dataPath.SetPath(dir.File("W0.ini").c_str());  // its folder
  auto loaded = [this] {
    int n = 0;
    for (ENTBASE *e = game.world->GetChild(); e; e = e->GetNext())
      n += strncmp(e->GetName(), "Loaded", 6) == 0;
    return n;
  };
  for (int i = 0; i < files; ++i)
    game.LoadEntitiesIni(("W" + std::to_string(i) + ".ini").c_str());
  EXPECT_EQ(loaded(), GAME_WORLD_LOADS_MAX);
  game.ClearWorld();
  game.LoadEntitiesIni("W0.ini");
  EXPECT_EQ(loaded(), 1);
}

// The developer captures: the last frame of a limited run as drawn, and the
// screenshot rendered into the 2048 x 2048 "Target" texture.
TEST_F(GameFrameTest, TheLastFrameOfALimitedRunAndTheScreenshotAreWrittenAsPictures) {
  TmbTempDir dir;
  const std::string shot = dir.File("last.tga");
  game.SetExitScreenshot(shot.c_str());
  game.SetFrameLimit(2);
  I3dSetClearColor(0, 0, 1);
  I3dClear(D3DCLEAR_TARGET);
  game.Frame();
  EXPECT_FALSE(SlFileExists(shot.c_str())) << "not before the last frame";
  game.Frame();
  IMAGE *picture = ImgLoadTga(shot.c_str(), nullptr);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, gDx9.screenWidth);
  EXPECT_EQ(picture->height, gDx9.screenHeight);
  uint32_t pixel;
  std::memcpy(&pixel, picture->pixels, 4);
  EXPECT_EQ(pixel, 0xFF0000FFu) << "opaque, as drawn";
  ImgFree(picture);

  game.savePath.SetPath(dir.Path().c_str());
  gAppLog.clear();
  ASSERT_EQ(game.Screenshot(), 0);
  EXPECT_EQ(Log(), "Shown:draw") << "one frame rendered for it";
  picture = ImgLoadTga(dir.File("QLXRender.tga").c_str(), nullptr);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 2048);
  ImgFree(picture);
  EXPECT_EQ(D3dTexFind("Target"), -1) << "the target texture is released";
}

struct SenderCase {
  const char *name;
  std::function<int(ENTBASE *)> send;
  int id;
  bool nullRecord;
  int player;
};

void PrintTo(const SenderCase &c, std::ostream *os) { *os << c.name; }

class GameEventSendTest : public GameFrameTest, public ::testing::WithParamInterface<SenderCase> {};

TEST_P(GameEventSendTest, ReachesTheTreeWithItsIdAndRecord) {
  const SenderCase &c = GetParam();
  EXPECT_EQ(c.send(inWorld), 0);
  EXPECT_EQ(Log(), "Shown:event" + std::to_string(c.id) + " Walker:event" + std::to_string(c.id));
  EXPECT_EQ(inWorld->lastEventNull, c.nullRecord);
  if (!c.nullRecord) {
    EXPECT_EQ(inWorld->lastEvent.player, c.player);
  }
}

const SenderCase kSenders[] = {
    {"Miss", [](ENTBASE *) { return GameSendMiss(2); }, GE_SHOTMISSED, false, 2},
    {"ShotFired", [](ENTBASE *) { return GameSendShotFired(1); }, GE_SHOTFIRED, false, 1},
    {"Reload", [](ENTBASE *) { return GameSendReload(3, 1.5f); }, GE_SHOWMESSAGE, false, 3},
    {"ReadyToStart", [](ENTBASE *) { return GameSendReadyToStart(1); }, TMB1_READYTOSTART, false, 1},
    {"EventQuit", [](ENTBASE *) { return GameSendEventQuit(2); }, GE_EXITEVENT, false, 2},
    {"RoundReady", [](ENTBASE *) { return GameSendRoundReady(3); }, GE_POSTREADY, false, 3},
    {"HunterVision", [](ENTBASE *) { return GameSendHunterVision(1); }, GE_HUNTERVISION, false, 1},
    {"Sensitivity", [](ENTBASE *) { return GameSendSensitivity(2, 0.5f); }, GE_PLAYERSETTING, false, 2},
    {"HunterVisionOn", [](ENTBASE *) { return GameSendHunterVisionOn(); }, GE_HUNTERVISIONON, true, 0},
    {"HunterVisionOff", [](ENTBASE *) { return GameSendHunterVisionOff(); }, GE_HUNTERVISIONOFF, true, 0},
    {"ZoomIn", [](ENTBASE *) { return GameSendZoomIn(); }, GE_SCOPEIN, true, 0},
    {"ZoomOut", [](ENTBASE *) { return GameSendZoomOut(); }, GE_SCOPEOUT, true, 0},
    {"AnimalHit", [](ENTBASE *e) { return GameSendAnimalHit(1, e, e, 10, 20, 30); }, GE_ANIMALHIT, false, 1},
    {"CoinHit", [](ENTBASE *e) { return GameSendCoinHit(3, e, 10, 20); }, GE_COINHIT, false, 3},
    {"AttackBegin", [](ENTBASE *e) { return GameSendAttackBegin(e); }, GE_ANIMALATTACK, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Senders, GameEventSendTest, ::testing::ValuesIn(kSenders),
                         [](const ::testing::TestParamInfo<SenderCase> &info) { return info.param.name; });

// The view of a camera entity, or the plain view when there is none or it
// gives none; always a perspective with near 0.1 and far 2000.
TEST_F(GameFrameTest, SetupViewTakesTheCamerasViewOrThePlainOne) {
  MATRIX4 savedView, savedProjection;
  D3dGetViewMatrix(&savedView);
  D3dGetProjectionMatrix(&savedProjection);
  ENTAPPPROBE *camera = Probe("Camera", game.world);
  camera->cameraView.fov = 0.5f;
  Mat4Identity(&camera->cameraView.view);
  camera->cameraView.view.m[3][0] = 7;
  camera->cameraView.eye = VECTOR3(-7, 1, 2);
  struct Case {
    const char *what;
    ENTBASE *camera;
    bool hasView;
    float fov, viewX;
  } cases[] = {
      {"camera", camera, true, 0.5f, 7},
      {"camera without a view", camera, false, 1.0471799f, 0},
      {"no camera", nullptr, false, 1.0471799f, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    camera->hasView = c.hasView;
    game.SetupView(c.camera);
    MATRIX4 view, projection, expected;
    D3dGetViewMatrix(&view);
    D3dGetProjectionMatrix(&projection);
    I3dPerspectiveMatrix(&expected, c.fov, I3dGetAspect(), 0.1f, 2000.0f);
    EXPECT_EQ(view.m[3][0], c.viewX);
    EXPECT_EQ(view.m[0][0], 1.0f);
    EXPECT_EQ(memcmp(&projection, &expected, sizeof expected), 0);
  }
  camera->hasView = true;
  game.SetupView(camera);
  EXPECT_EQ(gDx9.eyePosition.x, -7.0f);
  I3dSetViewTransform(&savedView);
  I3dSetProjectionTransform(&savedProjection, 0);
}

TEST_F(GameFrameTest, SendersCarryTheirFields) {
  GameSendAnimalHit(2, inViewport, inWorld, 10, 20, 30);
  const GAMEEVENT &hit = inWorld->lastEvent;
  EXPECT_EQ(hit.animal, inViewport);
  EXPECT_EQ(hit.weapon, inWorld);
  EXPECT_EQ(hit.screenX, 10);
  EXPECT_EQ(hit.screenY, 20);
  EXPECT_EQ(hit.distance, 30);
  GameSendReload(1, 2.5f);
  EXPECT_EQ(inWorld->lastEvent.time, 2.5f);
  GameSendSensitivity(1, 0.75f);
  EXPECT_EQ(inWorld->lastEvent.distance, 0.75f);
  GameSendTreasureHit(0, inViewport, 5, 6);
  EXPECT_EQ(inWorld->lastEvent.treasure, inViewport);
  GameSendWeaponChanged(3, inViewport);
  EXPECT_EQ(inWorld->lastEvent.weapon, inViewport);
}

TEST(GameEvents, WithoutAnEventRootNothingIsSent) {
  GameSetEventRoot(nullptr);
  EXPECT_EQ(GameSendMiss(0), -1);
  EXPECT_EQ(GameSendZoomIn(), -1);
}

// Every way a world load from a script ends early, at an entity's making
// or start: the run stopped late, the quit, an allocation refused (thrown
// out of a constructor, Init or Start). The load takes back every entity it
// made (the tree and the live set), and the frames go on unless it was the
// quit.
enum LOADEND { LOADEND_LATE, LOADEND_QUIT, LOADEND_NO_MEMORY };
enum LOADPHASE { LOADPHASE_INIT, LOADPHASE_START };

struct LoadEndCase {
  const char *name;
  LOADEND end;
  LOADPHASE phase;
  int at;      // the entity (in making order) that ends it
  bool chain;  // the first entity's Init makes one under it
  const char *script;
};

const LoadEndCase *gLoadEnd = nullptr;
GAME *gLoadEndGame = nullptr;
std::vector<ENTWATCH> gLoadStepsMade;

class ENTLOADSTEP : public ENTAPPPROBE {
public:
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  int Init(EntNode *n) override {
    index = (int)gLoadStepsMade.size();
    gLoadStepsMade.push_back(EntLiveWatch(this));
    ENTAPPPROBE::Init(n);
    if (index == 0 && gLoadEnd->chain)
      EntCreate("LoadStep", this);
    if (gLoadEnd->phase == LOADPHASE_INIT && index == gLoadEnd->at)
      End();
    return 1;
  }
  int Start() override {
    if (gLoadEnd->phase == LOADPHASE_START && index == gLoadEnd->at)
      End();
    return 1;
  }

private:
  static void End() {
    switch (gLoadEnd->end) {
    case LOADEND_LATE:
      // Work of the game thread until the run is past its deadline.
      for (int i = 0; i < 4000 && gLoadEndGame->ProgressRedraw() != SL_PROGRESS_STOP; ++i)
        TmbWorkMs(1);
      return;
    case LOADEND_QUIT:
      gLoadEndGame->RequestQuit();
      return;
    case LOADEND_NO_MEMORY:
      throw std::bad_alloc();
    }
  }
  int index = -1;
};
ENTCLASSSTATICS ENTLOADSTEP::statics("LoadStep");

int LoadEndProgress(int, const char *) { return gLoadEndGame->ProgressRedraw(); }  // as the game's

intptr_t EcLoadStep(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTLOADSTEP::statics, EntMake<ENTLOADSTEP>, node, kind, a, p, b);
}

void PrintTo(const LoadEndCase &c, std::ostream *os) { *os << c.name; }

class LoadEnds : public GameFrameTest, public ::testing::WithParamInterface<LoadEndCase> {};

const char kLoadWorld[] = "Game.LoadEntitiesIni('Steps.ini') after = true\n";
const char kCreateChain[] = "Entity.Create('LoadStep') after = true\n";

TEST_P(LoadEnds, TakeBackWhatTheLoadMadeAndTheFramesGoOn) {
  const LoadEndCase &c = GetParam();
  ASSERT_EQ(EntCreateClass(EcLoadStep, nullptr, 0), 0);
  TmbTempDir data;
  ASSERT_TRUE(TmbWriteFile(data.File("Steps.ini"), "[Entities]\nStep1 LoadStep\nStep2 LoadStep Step1\n"
                                                   "Step3 LoadStep\nStep4 LoadStep Viewport\n"));
  game.dataPath.SetPath((data.Path() + "/").c_str());
  SlDataSetFolder(game.dataPath.GetFolder());
  game.scripts = ScriptMgrGet();
  ASSERT_NE(game.scripts, nullptr);
  if (c.end == LOADEND_LATE)
    game.scripts->SetTimeLimit(200);
  ScriptOpenGame(game.scripts, &game);
  ScriptOpenEntity(game.scripts);
  gLoadEnd = &c;
  gLoadEndGame = &game;
  gLoadStepsMade.clear();
  SlSetProgressCallback(LoadEndProgress);
  SCRIPT *load = ScriptNew();
  ASSERT_NE(load, nullptr);
  load->SetAutoDelete(true);
  load->RunString(c.script);
  SlSetProgressCallback(nullptr);
  EXPECT_GT((int)gLoadStepsMade.size(), c.at) << "the load ended before the entity that ends it";
  for (size_t i = 0; i < gLoadStepsMade.size(); ++i)
    EXPECT_EQ(EntLiveWatched(gLoadStepsMade[i]), nullptr) << "entity " << i << " of the load lives on";
  for (const char *name : {"Step1", "Step2", "Step3", "Step4"})
    EXPECT_EQ(game.root->FindName(name), nullptr) << name << " is in the tree";
  lua_State *L = game.scripts->GetState();
  lua_getglobal(L, "after");
  if (c.end != LOADEND_QUIT) {  // the quit stops the run at its next wake-up
    EXPECT_TRUE(lua_isnil(L, -1)) << "the call that ended early came back to the script";
  }
  lua_pop(L, 1);
  gAppLog.clear();
  game.Frame();
  game.Frame();
  if (c.end == LOADEND_QUIT)
    EXPECT_EQ(Log(), "") << "a quit ends the frames";
  else
    EXPECT_NE(Log().find("Walker:update"), std::string::npos) << "the frames stopped: " << Log();
  ScriptMgrDestroy();
  game.scripts = nullptr;
  SlDataSetFolder(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LoadEnds,
    ::testing::Values(LoadEndCase{"LateInAStart", LOADEND_LATE, LOADPHASE_START, 1, false, kLoadWorld},
                      LoadEndCase{"LateInTheLastStart", LOADEND_LATE, LOADPHASE_START, 3, false, kLoadWorld},
                      LoadEndCase{"QuitWhileMaking", LOADEND_QUIT, LOADPHASE_INIT, 2, false, kLoadWorld},
                      LoadEndCase{"QuitInAStart", LOADEND_QUIT, LOADPHASE_START, 2, false, kLoadWorld},
                      LoadEndCase{"NoMemoryInAnInit", LOADEND_NO_MEMORY, LOADPHASE_INIT, 2, false, kLoadWorld},
                      LoadEndCase{"NoMemoryInAStart", LOADEND_NO_MEMORY, LOADPHASE_START, 1, false, kLoadWorld},
                      LoadEndCase{"NoMemoryInTheLastStart", LOADEND_NO_MEMORY, LOADPHASE_START, 3, false, kLoadWorld},
                      LoadEndCase{"NoMemoryInAChainALoadMakes", LOADEND_NO_MEMORY, LOADPHASE_INIT, 1, true,
                                  kLoadWorld},
                      LoadEndCase{"NoMemoryInAChainCreateMakes", LOADEND_NO_MEMORY, LOADPHASE_INIT, 0, true,
                                  kCreateChain}),
    [](const ::testing::TestParamInfo<LoadEndCase> &info) { return std::string(info.param.name); });

}  // namespace
