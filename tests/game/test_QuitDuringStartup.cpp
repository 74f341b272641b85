// A quit (SIGTERM, the game window's close) can come at any moment of the
// start-up: while the scripts' state and the engine's tables are made, while
// the start-up script runs, while the rules entity it makes opens its own
// tables. The program takes it up at the watchdog's next wake-up inside a
// run, where the run is stopped. Each poll point of the start-up's runs (an
// allocation, a poll of long C work) is tried as that wake-up, in turn: the
// start-up ends in order, with the stop in the log, and Lua never panics
// (which would end the program there and then, in Lua's exit).
#include <gtest/gtest.h>

#include "RulesTestKit.h"
#include "entity/EntTree.h"
#include "entity/LuaEntity.h"
#include "entity/LuaGame.h"
#include "entity/LuaSystem.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"

namespace {

int gPollPoints = 0;  // of the runs since the start-up began
int gQuitAt = 0;      // the poll point the quit comes at

// From the quit on, every poll point of a run is a wake-up of the watchdog:
// the quit is taken up at the first, and each later one is refused as well.
bool WakeFromTheQuitOn() { return ++gPollPoints >= gQuitAt; }
bool QuitAsked() { return gPollPoints >= gQuitAt; }

// Makes the rules entity, as the shipped start-up does through the game's
// tree, and uses the tables it opened.
const char kStartup[] =
    "local rules = Entity.Create('Tmb1Game', ROOT)\n"
    "Entity.SetName(rules, 'Game')\n"
    "Entity.Start(rules)\n"
    "EntGame.SetFlag(GF_READYTOSTART)\n"
    "started = EntGame.GetFlag(GF_READYTOSTART) and 1 or 0\n";

class QuitDuringStartupTest : public RulesTest {
protected:
  void SetUp() override {
    RulesTest::SetUp();
    rules->DestroyTree();  // the start-up makes its own
    rules = nullptr;
    ScriptMgrDestroy();
    ASSERT_TRUE(TmbWriteFile(data.File("Startup.lua"), kStartup));
    ScriptLimitSetWakeHook(WakeFromTheQuitOn);
  }
  void TearDown() override {
    ScriptLimitSetWakeHook(nullptr);
    RulesTest::TearDown();
  }

  // The scripts as the game brings them up, then its start-up script as a
  // self-deleting script and a frame's step of the scripts; whether the
  // start-up came to its end.
  bool StartUp() {
    SCRIPTMGR *scripts = ScriptMgrGet();
    if (!scripts)
      return false;
    scripts->SetQuitCheck(QuitAsked);
    ScriptOpenEntity(scripts);
    ScriptOpenSystem(scripts);
    ScriptOpenGame(scripts, nullptr);
    scripts->SetGlobalPointer(root, "ROOT");
    SCRIPT *startup = ScriptNew();
    if (!startup)
      return false;
    startup->SetAutoDelete(true);
    startup->LoadFile(data.File("Startup.lua").c_str());
    const bool started = startup->GetGlobalInt("started") == 1;
    scripts->Update(0);
    return started;
  }
  // The game's end: the tree, then the scripts.
  void ShutDown() {
    if (ENTTMB1GAME *made = Tmb1GameGet()) {
      made->SetSavingEnabled(false);
      made->DestroyTree();
    }
    ScriptMgrDestroy();
  }
};

TEST_F(QuitDuringStartupTest, AQuitAtAnyPointOfTheStartupEndsItInOrder) {
  int quitAt = 1;
  for (;; ++quitAt) {
    SCOPED_TRACE(quitAt);
    gQuitAt = quitAt;
    gPollPoints = 0;
    const size_t logBefore = log->Text().size();
    const bool started = StartUp();
    const bool quit = gPollPoints >= quitAt;
    ShutDown();
    if (!quit) {
      EXPECT_TRUE(started) << "with no quit the start-up comes to its end";
      break;
    }
    EXPECT_FALSE(started);
    EXPECT_NE(log->Text().find("script stopped: the program is closing", logBefore), std::string::npos)
        << log->Text().substr(logBefore);
  }
  EXPECT_GT(quitAt, 1) << "the start-up's runs have poll points";
}

}  // namespace
