// The whole program in this process, started from the build's data folder
// and driven by keys pushed through the input layer (SDL's event queue):
// the studio card, press start, the profile list (slot 1 holds a saved
// profile), the main menu, the play-mode menu, the tournament and stage
// menus and the loading screen lead into the hunt of stage 1-1 in career
// mode. On each screen the driver moves the focus with Tab to the button
// a player would choose and presses Enter on it; the loading
// screen gets Esc, which accepts once the world is loaded, and any other
// screen Enter. The hunt's frame is kept as an artefact
// ("tests/artefacts/FrontChainHunt.tga" in the build folder).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GameDriveKit.h"
#include "game/EntTmb1Game.h"
#include "game/Profile.h"
#include "gui/Ctl3Base.h"
#include "gui/TexFont2.h"
#include "menus/MenuMain.h"
#include "menus/MenuPlay.h"
#include "menus/MenuProfiles.h"
#include "menus/MenuStages.h"
#include "menus/MenuTournaments.h"
#include "support/LogRestore.h"

namespace {

enum {
  KEY_ESC = 1,
  KEY_ENTER = 28,
  KEY_DOWN = 208,
  KEY_RIGHT = 205,
  PRESS_GAP = 6,  // frames between key presses
  HUNT_FRAMES = 20,
  FRAME_LIMIT = 3000,
};

struct ROUTE {
  const char *screen;
  std::vector<int> buttons;  // chosen in this order
};

const ROUTE kRoutes[] = {
    {"MenuProfiles", {0, PROFILES_ACCEPT}},       {"MenuMain", {MAINMENU_PLAY}},
    {"MenuPlay", {PLAY_CAREER}},                  {"MenuTournaments", {TOURNEY_ACCEPT}},
    {"MenuStages", {STAGES_ACCEPT}},
};

class CHAINGAME : public DRIVENGAME {
public:
  bool hunting = false;
  int gameMode = -1;

private:
  // A saved profile in the first slot, as an earlier run would leave it.
  void SaveProfile() {
    PROFILE profile;
    profile.saved = 1;
    std::memcpy(profile.name, u"TESTER", sizeof(u"TESTER"));
    char name[16];
    ENTTMB1GAME::FormatSaveName(name, 0);
    EXPECT_EQ(profile.Write(name), 0);
  }

  const ROUTE *RouteOf(const std::string &name) const {
    for (const ROUTE &r : kRoutes)
      if (name == r.screen)
        return &r;
    return nullptr;
  }

  // The key that brings the screen one step on.
  int NextKey(const std::string &name) {
    if (name == "MenuLoadScript")
      return KEY_ESC;  // accepts once the world is loaded
    const ROUTE *route = RouteOf(name);
    if (!route || step >= route->buttons.size())
      return KEY_ENTER;
    const CTL3BASE *focus = Ctl3GetFocus();
    if (focus && focus->id == route->buttons[step]) {
      ++step;
      return KEY_ENTER;
    }
    return KEY_TAB;  // round the screen, the focus reaches every control
  }

  void Drive() override {
    if (frame == 1)
      SaveProfile();
    if (top != routeScreen) {
      routeScreen = top;
      step = 0;
    }
    if (hunting)
      return;
    if (top == "MenuGameRunning") {
      hunting = true;
      if (ENTTMB1GAME *rules = GetRules())
        gameMode = rules->GetGameMode();
      SetFrameLimit(GetFrameCount() + HUNT_FRAMES);
      return;
    }
    if (frame - lastPress >= PRESS_GAP) {
      PressKey(NextKey(top));
      lastPress = frame;
    }
  }

  std::string routeScreen;
  int lastPress = 0;
  size_t step = 0;
};

bool Contains(const std::vector<std::string> &list, const char *name) {
  for (const std::string &s : list)
    if (s == name)
      return true;
  return false;
}

TEST(FrontChain, FromTheTitleToTheFirstHuntWithTheKeyboard) {
  ASSERT_FALSE(GameBinaryDir().empty());
  TmbLogRestore logRestore;
  ScratchSaveHome home;
  const std::string shot = GameArtefact("FrontChainHunt.tga");
  {
    GameDataLink data;
    CHAINGAME game;
    game.noInstanceCheck = true;
    game.SetFrameLimit(FRAME_LIMIT);
    game.SetExitScreenshot(shot.c_str());
    EXPECT_EQ(game.Run(), 0);
    const std::string seen = GameScreensSeen(game);
    EXPECT_TRUE(game.hunting) << seen;
    for (const char *screen : {"MenuTitleCard", "MenuSplashStart", "MenuProfiles", "MenuMain", "MenuPlay",
                               "MenuTournaments", "MenuStages", "MenuLoadScript", "MenuGameRunning"})
      EXPECT_TRUE(Contains(game.screens, screen)) << screen << " not among " << seen;
    EXPECT_EQ(game.gameMode, GM_PROFILE);
  }
  EXPECT_TRUE(std::filesystem::exists(shot));
}

// The developer starts (the stage picker of "developer", the stage of
// "startStage") skip the press-start screen, which loads the shared fonts,
// sounds and voices: they are loaded all the same, so the hunt's developer
// column (Ctrl+C) has its font.
class DEVSTARTGAME : public DRIVENGAME {
public:
  bool fontLoaded = false;

private:
  void Drive() override {
    if (frame == 40) {
      fontLoaded = TEXFONT2::Find("CourierNew9o") != nullptr;
      SetFrameLimit(GetFrameCount() + 1);
    }
  }
};

TEST(FrontChain, TheDeveloperStartsLoadTheSharedResources) {
  ASSERT_FALSE(GameBinaryDir().empty());
  const struct {
    const char *start, *config;
  } starts[] = {{"developer", "[kZ Config]\nrunHwConfig=0\ndeveloper=1\n"},
                {"startStage", "[kZ Config]\nrunHwConfig=0\n[Debug]\nstartStage=1-1\n"}};
  for (const auto &start : starts) {
    SCOPED_TRACE(start.start);
    TmbLogRestore logRestore;
    ScratchSaveHome home;
    ASSERT_TRUE(TmbWriteFile(std::string(getenv("XDG_DATA_HOME")) + "/Tembrook/Config.ini", start.config));
    GameDataLink data;
    DEVSTARTGAME game;
    game.noInstanceCheck = true;
    game.SetFrameLimit(FRAME_LIMIT);
    EXPECT_EQ(game.Run(), 0);
    EXPECT_TRUE(game.fontLoaded) << GameScreensSeen(game);
  }
}

}  // namespace
