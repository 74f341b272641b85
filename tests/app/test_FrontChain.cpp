// The whole program in this process, started from the build's data folder
// and driven by keys pushed through the input layer (SDL's event queue):
// the studio card, press start, the profile list (slot 1 holds a saved
// profile), the main menu, the play-mode menu, the tournament and stage
// menus and the loading screen lead into the hunt of stage 1-1 in career
// mode. On each screen the driver moves the focus with the arrow keys to
// the button a player would choose and presses Enter on it; the loading
// screen gets Esc, which accepts once the world is loaded, and any other
// screen Enter. The hunt's frame is kept as an artefact
// ("tests/artefacts/FrontChainHunt.tga" in the build folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Src/SlSys.h"
#include "app/Game.h"
#include "entity/EntBase.h"
#include "game/EntTmb1Game.h"
#include "game/Profile.h"
#include "gui/Ctl3Base.h"
#include "menus/MenuMain.h"
#include "menus/MenuPlay.h"
#include "menus/MenuProfiles.h"
#include "menus/MenuStages.h"
#include "menus/MenuTournaments.h"
#include "platform/input/PlatInputVirtual.h"
#include "support/LogRestore.h"
#include "support/TestSupport.h"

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

class CHAINGAME : public GAME {
public:
  void Update() override {
    Drive();
    GAME::Update();
  }

  std::vector<std::string> screens;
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
      moves = 0;
      return KEY_ENTER;
    }
    return moves++ % 16 < 8 ? KEY_DOWN : KEY_RIGHT;
  }

  void Drive() {
    if (++frame == 1)
      SaveProfile();
    if (pressed >= 0) {
      PlatVirtualKey(pressed, 0, 0);
      pressed = -1;
    }
    ENTBASE *top = nullptr;
    for (ENTBASE *m = menus ? menus->GetChild() : nullptr; m; m = m->GetNext())
      top = m;
    const std::string name = top ? top->GetClassName() : "";
    if (!name.empty() && (screens.empty() || screens.back() != name)) {
      screens.push_back(name);
      step = 0;
      moves = 0;
    }
    if (hunting)
      return;
    if (name == "MenuGameRunning") {
      hunting = true;
      if (ENTTMB1GAME *rules = GetRules())
        gameMode = rules->GetGameMode();
      SetFrameLimit(GetFrameCount() + HUNT_FRAMES);
      return;
    }
    if (frame - lastPress >= PRESS_GAP) {
      pressed = NextKey(name);
      PlatVirtualKey(pressed, 1, 0);
      lastPress = frame;
    }
  }

  int frame = 0, lastPress = 0, pressed = -1;
  size_t step = 0;
  int moves = 0;
};

// The program looks for "Data" beside itself: beside this test program,
// a link to the build's data folder while the test runs.
class DataLink {
public:
  explicit DataLink(const std::string &data) : link(std::string(SlGetBasePath()) + "Data") {
    std::error_code error;
    if (!std::filesystem::exists(link, error)) {
      std::filesystem::create_directory_symlink(data, link, error);
      made = !error;
    }
  }
  ~DataLink() {
    std::error_code error;
    if (made)
      std::filesystem::remove(link, error);
  }

private:
  std::string link;
  bool made = false;
};

bool Contains(const std::vector<std::string> &list, const char *name) {
  for (const std::string &s : list)
    if (s == name)
      return true;
  return false;
}

TEST(FrontChain, FromTheTitleToTheFirstHuntWithTheKeyboard) {
  const char *binary = getenv("TMB_BINARY_DIR");
  ASSERT_NE(binary, nullptr);
  TmbLogRestore logRestore;
  TmbTempDir home;
  const char *old = getenv("XDG_DATA_HOME");
  const std::string oldHome = old ? old : "";
  setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  const std::string artefacts = std::string(binary) + "/tests/artefacts";
  const std::string shot = artefacts + "/FrontChainHunt.tga";
  std::error_code error;
  std::filesystem::create_directories(artefacts, error);
  std::filesystem::remove(shot, error);
  {
    DataLink data(std::string(binary) + "/Data");
    CHAINGAME game;
    game.noInstanceCheck = true;
    game.SetFrameLimit(FRAME_LIMIT);
    game.SetExitScreenshot(shot.c_str());
    EXPECT_EQ(game.Run(), 0);
    std::string seen;
    for (const std::string &s : game.screens)
      seen += s + " ";
    EXPECT_TRUE(game.hunting) << seen;
    for (const char *screen : {"MenuTitleCard", "MenuSplashStart", "MenuProfiles", "MenuMain", "MenuPlay",
                               "MenuTournaments", "MenuStages", "MenuLoadScript", "MenuGameRunning"})
      EXPECT_TRUE(Contains(game.screens, screen)) << screen << " not among " << seen;
    EXPECT_EQ(game.gameMode, GM_PROFILE);
  }
  EXPECT_TRUE(std::filesystem::exists(shot));
  if (old)
    setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
