// What ends the program while a script runs, the whole program in this
// process from the build's data folder: the game window's close and SDL's
// quit (SIGTERM, SIGINT) stop the run and end the game, in editor mode too;
// the developer editor's close (the game's window while the editor holds
// it) only leaves editor mode, and every later run works, also after F12
// opened the editor again. Each close is queued before a long run starts
// in the frame, as a close that comes while a script runs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <map>
#include <string>

#include "GameDriveKit.h"
#include "editor/DevEditor.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "game/SaveFolderTest.h"
#include "platform/window/PlatWindowSdl.h"
#include "support/LogRestore.h"

namespace {

enum { KEY_F12 = 0x58, FRAME_LIMIT = 60 };

class QUITGAME : public DRIVENGAME {
public:
  std::map<int, std::function<void()>> at;  // what the player does, by frame

  bool Editing() const { return editor && editor->IsEditorMode(); }
  // SDL's quit, or with SDL_WINDOWEVENT a window's close (the game's own
  // unless another is named).
  void Push(Uint32 type, PLATWINDOW *closed = nullptr) {
    SDL_Event event = {};
    event.type = type;
    if (type == SDL_WINDOWEVENT) {
      event.window.windowID = SDL_GetWindowID(PlatWindowSdl(closed ? closed : window));
      event.window.event = SDL_WINDOWEVENT_CLOSE;
    }
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  // A run that would go on for ever: how it ended. Past its deadline, when
  // nothing stopped it first.
  std::string LongRun(int deadlineMs) {
    scripts->SetWorkLimit(1ll << 40);
    scripts->SetTimeLimit(deadlineMs);
    SCRIPT *script = ScriptNew();
    std::string ended = "no script";
    if (script) {
      ended = script->RunString("while true do end") == 0 ? "not stopped" : script->GetErrorText();
      script->Delete();
    }
    scripts->SetWorkLimit(SCRIPT_WORK_LIMIT);
    scripts->SetTimeLimit(SCRIPT_TIME_LIMIT_MS);
    return ended;
  }
  bool ShortRunWorks() {
    SCRIPT *script = ScriptNew();
    const bool works = script && script->RunString("ran = 1") == 0 && script->GetGlobalInt("ran") == 1;
    if (script)
      script->Delete();
    return works;
  }

private:
  void Drive() override {
    auto action = at.find(frame);
    if (action != at.end())
      action->second();
  }
};

const char kClosing[] = "script stopped: the program is closing";
const char kLate[] = "script ran too long (more than 300 ms in one run)";

class QuitRequestTest : public SaveFolderTest {
protected:
  // Runs the game (editor mode from the start, or not) to its end; whether
  // it ended before its frame limit.
  bool RunEndsEarly(QUITGAME &game, bool editor) {
    EXPECT_TRUE(Store("Config.ini", std::string("[kZ Config]\nrunHwConfig=0\nwindowed=1\neditor=") +
                                        (editor ? "1" : "0") + "\n"));
    game.noInstanceCheck = true;
    game.SetFrameLimit(FRAME_LIMIT);
    EXPECT_EQ(game.Run(), 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // a quit the game ended on, before it took it
    return game.GetFrameCount() < FRAME_LIMIT;
  }
  TmbLogRestore logRestore;
  GameDataLink data;
};

// Closing the editor while a run goes on is no quit: the run goes on to its
// own end, editor mode is left, and later runs work; F12 opens the editor
// again, whose close is no quit either.
TEST_F(QuitRequestTest, TheEditorsCloseLeavesEditorModeAndTheScriptsWorking) {
  QUITGAME game;
  std::string ended[2];
  bool editing[4] = {}, worked[2] = {};
  for (int round = 0; round < 2; ++round) {
    const int start = 5 + 20 * round;
    game.at[start] = [&game, &ended, &editing, round] {
      editing[2 * round] = game.Editing();
      game.Push(SDL_WINDOWEVENT);
      ended[round] = game.LongRun(300);
    };
    game.at[start + 5] = [&game, &editing, &worked, round] {
      editing[2 * round + 1] = game.Editing();
      worked[round] = game.ShortRunWorks();
      game.PressKey(KEY_F12);
    };
  }
  EXPECT_FALSE(RunEndsEarly(game, true)) << "the program ended";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "the editor of the start" : "the editor F12 opened");
    EXPECT_TRUE(editing[2 * round]);
    EXPECT_NE(ended[round].find(kLate), std::string::npos) << ended[round];
    EXPECT_FALSE(editing[2 * round + 1]) << "the close leaves editor mode";
    EXPECT_TRUE(worked[round]) << "a later run";
  }
}

// Any other window of the program (a dialog's, here a window of its own)
// closed during a run is no quit either.
TEST_F(QuitRequestTest, AnotherWindowsCloseIsNoQuit) {
  QUITGAME game;
  PLATWINDOW *other = nullptr;
  std::string ended;
  bool worked = false;
  game.at[5] = [&] {
    other = PlatWindowCreate("another", 64, 64, PLATWINDOW_HIDDEN);
    ASSERT_NE(other, nullptr);
    game.Push(SDL_WINDOWEVENT, other);
    ended = game.LongRun(300);
  };
  game.at[10] = [&] { worked = game.ShortRunWorks(); };
  EXPECT_FALSE(RunEndsEarly(game, false)) << "the program ended";
  PlatWindowDestroy(other);  // its own close destroyed it, or it goes now
  EXPECT_NE(ended.find(kLate), std::string::npos) << ended;
  EXPECT_TRUE(worked) << "a later run";
}

struct EndCase {
  const char *name;
  bool editor;
  Uint32 event;  // SDL_WINDOWEVENT: the game window's close
  bool running;  // a run under way as it comes
};

void PrintTo(const EndCase &c, std::ostream *os) { *os << c.name; }

class QuitRequestEnds : public QuitRequestTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(QuitRequestEnds, TheRunStopsAndTheProgramEnds) {
  const EndCase &c = GetParam();
  QUITGAME game;
  std::string ended = "no run";
  bool editing = false;
  game.at[5] = [&] {
    editing = game.Editing();
    game.Push(c.event);
    if (c.running)
      ended = game.LongRun(SCRIPT_TIME_LIMIT_MS);
  };
  EXPECT_TRUE(RunEndsEarly(game, c.editor)) << "the program went on";
  EXPECT_EQ(editing, c.editor);
  if (c.running) {
    EXPECT_NE(ended.find(kClosing), std::string::npos) << ended;
  }
}

const EndCase kEndCases[] = {
    {"TheGameWindowsCloseDuringARun", false, SDL_WINDOWEVENT, true},
    {"SdlsQuitDuringARun", false, SDL_QUIT, true},
    {"SdlsQuitInEditorModeDuringARun", true, SDL_QUIT, true},
    {"SdlsQuitInEditorMode", true, SDL_QUIT, false},
};

INSTANTIATE_TEST_SUITE_P(Ends, QuitRequestEnds, ::testing::ValuesIn(kEndCases),
                         [](const ::testing::TestParamInfo<EndCase> &info) { return info.param.name; });

}  // namespace
