// "Config.ini" in the save folder decides the window, device, log and sound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Game.h"
#include "support/LogRestore.h"
#include "support/TestSupport.h"

namespace {

struct ConfigCase {
  const char *name;
  const char *ini;  // null: no file
  bool windowed;
  int clientWidth, clientHeight;
  int backBufferWidth, backBufferHeight;
  bool debug, developer, enableSound, noResize;
  int runWhileInactive;
};

void PrintTo(const ConfigCase &c, std::ostream *os) { *os << c.name; }

class SaveHomeTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char *old = getenv("XDG_DATA_HOME");
    oldHome = old ? old : "";
    hadHome = old != nullptr;
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  }
  void TearDown() override {
    if (hadHome)
      setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  TmbLogRestore logRestore;  // the game object sends the log to the debugger
  TmbTempDir home;
  std::string oldHome;
  bool hadHome = false;
};

class GameConfigTest : public SaveHomeTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(GameConfigTest, ReadsTheKeysOfItsMode) {
  const ConfigCase &c = GetParam();
  if (c.ini) {
    ASSERT_TRUE(TmbWriteFile(home.File("Tembrook/Config.ini"), c.ini));
  }
  GAME game;
  ASSERT_EQ(game.ReadConfig(), 0);
  EXPECT_EQ(game.windowed, c.windowed);
  EXPECT_EQ(game.clientWidth, c.clientWidth);
  EXPECT_EQ(game.clientHeight, c.clientHeight);
  EXPECT_EQ(game.backBufferWidth, c.backBufferWidth);
  EXPECT_EQ(game.backBufferHeight, c.backBufferHeight);
  EXPECT_EQ(game.debug, c.debug);
  EXPECT_EQ(game.developer, c.developer);
  EXPECT_EQ(game.enableSound, c.enableSound);
  EXPECT_EQ(game.noResize, c.noResize);
  EXPECT_EQ(game.runWhileInactive, c.runWhileInactive);
}

// A missing file gives the keys' defaults (the constructor's 1280 x 720
// client size is replaced by the key default 640 x 480); the back buffer
// keeps the constructor's size while windowed.
const ConfigCase kConfigCases[] = {
    {"NoFile", nullptr, true, 640, 480, 1024, 768, false, false, true, false, 0},
    {"Windowed", "[kZ Config]\nwinWidth=800\nwinHeight=600\nrunWhileInactive=1\nhRes=1920\nvRes=1080\n"
     "debug=1\ndeveloper=7\nenableSound=0\nnoResize=1\n",
     true, 800, 600, 1024, 768, true, true, false, true, 1},
    {"FullScreenSkipsWindowKeys", "[kZ Config]\nwindowed=0\nwinWidth=800\nwinHeight=600\nrunWhileInactive=1\n"
     "hRes=1920\nvRes=1080\n",
     false, 1280, 720, 1920, 1080, false, false, true, false, 0},
    {"OtherSectionIgnored", "[Other]\nwindowed=0\ndebug=1\n", true, 640, 480, 1024, 768, false, false, true, false, 0},
};

// The README tells a player how to keep a windowed game running without
// the focus: the key and the section it names are the ones the game reads.
TEST_F(SaveHomeTest, TheReadmesFocusSwitchIsTheOneTheGameReads) {
  const std::string readme = TmbReadFile(TmbSourceDir() + "/README.md");
  const size_t key = readme.find("\"runWhileInactive=1\"");
  ASSERT_NE(key, std::string::npos);
  const size_t section = readme.find("section \"", key), start = section + 9;
  ASSERT_LT(section, readme.find("\n- ", key)) << "named in the same paragraph";
  const std::string name = readme.substr(start, readme.find('"', start) - start);
  ASSERT_TRUE(TmbWriteFile(home.File("Tembrook/Config.ini"), "[" + name + "]\nrunWhileInactive=1\n"));
  GAME game;
  ASSERT_EQ(game.ReadConfig(), 0);
  EXPECT_TRUE(game.windowed);
  EXPECT_EQ(game.runWhileInactive, 1) << "section " << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GameConfigTest, ::testing::ValuesIn(kConfigCases),
                         [](const ::testing::TestParamInfo<ConfigCase> &info) { return info.param.name; });

}  // namespace
