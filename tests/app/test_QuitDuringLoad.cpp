// A quit asked for while the game loads (the press-start screen's load of
// the shared resources from the shipped data, the whole program in this
// process): the game window's close or SDL's quit (SIGTERM) is heard by the
// loading frames, which draw no more, the load stops where it is, and the
// program goes on to its orderly end in that frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include "GameDriveKit.h"
#include "entity/EntBase.h"
#include "game/EntTmb1Game.h"
#include "game/SaveFolderTest.h"
#include "menus/MenuSplashStart.h"
#include "platform/window/PlatWindowSdl.h"
#include "support/LogRestore.h"

namespace {

enum { FRAME_LIMIT = 60 };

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
    SDL_Event event = {};
    event.type = quit;
    if (quit == SDL_WINDOWEVENT) {
      event.window.windowID = SDL_GetWindowID(PlatWindowSdl(window));
      event.window.event = SDL_WINDOWEVENT_CLOSE;
    }
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  Uint32 quit;
};

class QuitDuringLoad : public SaveFolderTest, public ::testing::WithParamInterface<Uint32> {
protected:
  TmbLogRestore logRestore;
  GameDataLink data;
};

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

INSTANTIATE_TEST_SUITE_P(Quits, QuitDuringLoad, ::testing::Values(SDL_QUIT, SDL_WINDOWEVENT),
                         [](const ::testing::TestParamInfo<Uint32> &info) {
                           return info.param == SDL_QUIT ? "SdlsQuit" : "TheGameWindowsClose";
                         });

}  // namespace
