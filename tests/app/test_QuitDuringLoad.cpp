// A quit asked for while the game loads (the press-start screen's load of
// the shared resources, a world a script loads; from the shipped data, the
// whole program in this process): the game window's close or SDL's quit
// (SIGTERM) is heard by the loading frames, which draw no more, the load
// stops where it is, and the program goes on to its orderly end in that
// frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "AppTestKit.h"
#include "GameDriveKit.h"
#include "Src/SlLog.h"
#include "entity/EntBase.h"
#include "entity/EntClass.h"
#include "entity/EntTree.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "game/EntTmb1Game.h"
#include "game/SaveFolderTest.h"
#include "menus/MenuSplashStart.h"
#include "platform/window/PlatWindowSdl.h"
#include "support/LogRestore.h"

namespace {

enum { FRAME_LIMIT = 60, WORLD_LOAD_FRAME = 5 };

// The game window's close, as the window manager's close box sends it:
// SDL_PushEvent's answer.
int PushClose(PLATWINDOW *window) {
  SDL_Event event = {};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(PlatWindowSdl(window));
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  return SDL_PushEvent(&event);
}

class LOADQUITGAME : public DRIVENGAME {
public:
  explicit LOADQUITGAME(Uint32 quit) : quit(quit) {}

  int Loaded() const {
    ENTTMB1GAME *rules = Tmb1GameGet();
    int count = 0;
    for (int i = 0; rules && i < TMB1_RESOURCES; ++i)
      count += rules->GetResource(i) != nullptr;
    return count;
  }

  int loadFrame = -1;      // the frame whose update loads, the quit queued before it
  int redrawsBefore = -1;  // the loading frames drawn until then
  int loadedAfter = -1;    // the resources loaded once that frame's update is done

private:
  void Update() override {
    DRIVENGAME::Update();
    if (frame == loadFrame)
      loadedAfter = Loaded();
  }
  void Drive() override {
    if (top == "MenuTitleCard" && !KeyDown())
      PressKey(KEY_ENTER);
    ENTBASE *menu = TopMenu();
    if (loadFrame >= 0 || !EntIsKindOf(&MENUSPLASHSTART::classInfo, menu) ||
        static_cast<MENUSPLASHSTART *>(menu)->frameCount != SPLASH_LOAD_FRAME - 1)
      return;
    loadFrame = frame;
    redrawsBefore = redrawCount;
    if (quit == SDL_WINDOWEVENT) {
      ASSERT_EQ(PushClose(window), 1);
      return;
    }
    SDL_Event event = {};
    event.type = quit;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  Uint32 quit;
};

class QuitDuringLoadTest : public SaveFolderTest {
protected:
  TmbLogRestore logRestore;
  GameDataLink data;
};

class QuitDuringLoad : public QuitDuringLoadTest, public ::testing::WithParamInterface<Uint32> {};

TEST_P(QuitDuringLoad, TheLoadStopsAndTheProgramEndsInThatFrame) {
  ASSERT_TRUE(Store("Config.ini", "[kZ Config]\nrunHwConfig=0\nwindowed=1\n"));
  LOADQUITGAME game(GetParam());
  game.noInstanceCheck = true;
  game.SetFrameLimit(FRAME_LIMIT);
  EXPECT_EQ(game.Run(), 0);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // a quit the game ended on, before it took it
  ASSERT_GE(game.loadFrame, 0) << "no load seen: " << GameScreensSeen(game);
  EXPECT_EQ(game.GetFrameCount(), game.loadFrame) << "the frame of the load is the last";
  EXPECT_EQ(game.redrawCount, game.redrawsBefore) << "no loading frame drawn once the quit was asked for";
  EXPECT_LE(game.loadedAfter, 1) << "the load went on";
}

// A world a script loads as the game window's close comes (queued while
// the load makes its entities): those made are never started but taken
// back, and the frame ends there, updating and drawing nothing, its last;
// the program ends in order.
GAME *gClosing = nullptr;
int gWorldLoadSteps = 0;
bool gMadeBeforeTheClose = false;

int CloseAtTheThirdLoadStep(int, const char *) {
  if (++gWorldLoadSteps == 3) {
    gMadeBeforeTheClose = gClosing->world->FindName("Storm") != nullptr;
    PushClose(gClosing->window);
  }
  return gClosing->ProgressRedraw();
}

class WORLDQUITGAME : public DRIVENGAME {
public:
  int loadFrame = -1;
  int renders = 0, rendersBefore = -1;
  ENTBASE *made = nullptr;  // the first entity of the world once the load is over

private:
  void Render() override {
    ++renders;
    DRIVENGAME::Render();
  }
  void Drive() override {
    if (frame != WORLD_LOAD_FRAME)
      return;
    loadFrame = frame;
    rendersBefore = renders;
    ASSERT_EQ(EntCreateClass(EcAppProbe, nullptr, 0), 0);
    EntCreate("AppProbe", world)->SetName("Walker");  // the update walk would reach it
    gClosing = this;
    gWorldLoadSteps = 0;
    gMadeBeforeTheClose = false;
    SlSetProgressCallback(CloseAtTheThirdLoadStep);
    SCRIPT *load = ScriptNew();
    ASSERT_NE(load, nullptr);
    load->SetAutoDelete(true);
    load->RunString("Game.LoadEntitiesIni('Storm.ini')");
    made = world->FindName("Storm");
  }
};

TEST_F(QuitDuringLoadTest, AWorldLoadTheQuitStopsEndsItsFrame) {
  ASSERT_TRUE(Store("Config.ini", "[kZ Config]\nrunHwConfig=0\nwindowed=1\n"));
  gAppLog.clear();
  WORLDQUITGAME game;
  game.noInstanceCheck = true;
  game.SetFrameLimit(FRAME_LIMIT);
  EXPECT_EQ(game.Run(), 0);
  SlSetProgressCallback(nullptr);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  ASSERT_EQ(game.loadFrame, WORLD_LOAD_FRAME);
  EXPECT_EQ(gWorldLoadSteps, 3);
  EXPECT_TRUE(gMadeBeforeTheClose);
  EXPECT_EQ(game.made, nullptr) << "made before the close came, and taken back";
  EXPECT_EQ(game.GetFrameCount(), game.loadFrame) << "the frame of the load is the last";
  EXPECT_EQ(game.renders, game.rendersBefore) << "the frame was drawn";
  EXPECT_EQ(std::count(gAppLog.begin(), gAppLog.end(), "Walker:update"), 0) << "the update walk went on";
}

INSTANTIATE_TEST_SUITE_P(Quits, QuitDuringLoad, ::testing::Values(SDL_QUIT, SDL_WINDOWEVENT),
                         [](const ::testing::TestParamInfo<Uint32> &info) {
                           return info.param == SDL_QUIT ? "SdlsQuit" : "TheGameWindowsClose";
                         });

}  // namespace
