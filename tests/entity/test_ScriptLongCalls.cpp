// Long work inside one C call of a script: a parse, a library loop that
// looks up tables or calls a C function for each match. No instruction runs
// there, so the deadline and a quit request must reach inside the call: each
// case below holds its call for seconds (the parse for minutes) otherwise.
#include <gtest/gtest.h>

#include "ScriptTestKit.h"
#include "support/LuaCollisions.h"

namespace {

// A parse whose work grows with the square of its terms: each "or" walks
// the list of jumps made so far.
std::string ChainOfOrs() {
  std::string text = "return a";
  for (int i = 0; i < 160000; ++i)
    text += " or a";
  return text;
}

struct LongCallCase {
  const char *name;
  const char *setup;  // run a frame before the call
  const char *call;
};

void PrintTo(const LongCallCase &c, std::ostream *os) { *os << c.name; }

class ScriptLongCallTest : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    manager->SetWorkLimit(1ll << 40);
    manager->SetMemoryLimit(256 << 20);
    ASSERT_TRUE(TmbWriteFile(dir.File("chain.lua"), ChainOfOrs()));
    ASSERT_TRUE(TmbWriteFile(dir.File("collide.lua"), TmbLuaTextsThatShareAChain(100000, "s")));
  }
  void QuitAtTheSecondLook() {
    asked = 0;
    manager->SetQuitCheck([] { return ++asked >= 2; });
  }
  static int asked;
};

int ScriptLongCallTest::asked;

// The call runs in a run of its own, a frame after its setup (which may
// take a while on a busy machine). The quit is seen at the second look:
// looked at only once the call is over, the run goes on to set "reached".
class ScriptLongCallCaseTest : public ScriptLongCallTest, public ::testing::WithParamInterface<LongCallCase> {
protected:
  SCRIPT *Start() {
    SCRIPT *script = Run(std::string(GetParam().setup) + " Script.WaitFrame(1) " + GetParam().call + " reached = true");
    EXPECT_EQ(script->GetWaitState(), LSS_WAITFRAME) << Boxes();
    return script;
  }
};

TEST_P(ScriptLongCallCaseTest, EndsAtTheDeadline) {
  SCRIPT *script = Start();
  manager->SetTimeLimit(500);
  Step();
  EXPECT_EQ(script->GetWaitState(), LSS_DONE);
  EXPECT_TRUE(IsNil("reached"));
  ASSERT_FALSE(gScriptBoxes.empty());
  const CapturedBox &last = gScriptBoxes.back();  // a file run by DoFile has its own box first
  EXPECT_EQ(last.text.rfind("C Reports:\nLuaScript Runtime Error\n\nLua reports:\n", 0), 0u) << last.text;
  EXPECT_NE(last.text.find("test.lua\"]:1: script ran too long (more than 500 ms in one run)"), std::string::npos)
      << last.text;
  gScriptBoxes.clear();
  Run("after = 1");
  EXPECT_EQ(Number("after"), 1);
  EXPECT_EQ(Boxes(), "");
}

// While the program closes nothing shows a box that would hold it up.
TEST_P(ScriptLongCallCaseTest, StopsWhenThePlayerQuits) {
  SCRIPT *script = Start();
  QuitAtTheSecondLook();
  Step();
  EXPECT_EQ(script->GetWaitState(), LSS_DONE);
  EXPECT_TRUE(IsNil("reached"));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Boxes(), "");
  EXPECT_NE(gEntTestDebug.find("test.lua\"]:1: script stopped: the program is closing"), std::string::npos)
      << gEntTestDebug;
}

INSTANTIATE_TEST_SUITE_P(
    LongCalls, ScriptLongCallCaseTest,
    ::testing::Values(
        LongCallCase{"ParsingAChainOfOrs", "s = 'return a' .. string.rep(' or a', 160000)", "loadstring(s)"},
        LongCallCase{"ParsingAChainOfOrsGivenInOnePiece", "s = 'return a' .. string.rep(' or a', 160000)",
                     "load(function() local piece = s s = nil return piece end)"},
        LongCallCase{"RunningAFileOfAChainOfOrs", "", "System.DoFile('chain.lua')"},
        // Each look-up walks 99 tables inside the library's loop.
        LongCallCase{"GsubThroughAChainOfIndexTables",
                     "s, t = string.rep('x', 2^24), {} local last = t "
                     "for i = 1, 98 do local link = {} setmetatable(last, {__index = link}) last = link end "
                     "last.x = ''",
                     "string.gsub(s, '.', t)"},
        // The library's loop calls a C function for each match.
        LongCallCase{"GsubCallingACFunction", "s = string.rep('x0', 2^24)", "string.gsub(s, '(.)(.)', string.rep)"},
        // Each match interned walks one chain that grows with every match:
        // the library calls nothing, but it allocates.
        LongCallCase{"GsubInterningTextsThatShareAChain", "System.DoFile('collide.lua')",
                     "string.gsub(s, '[^\\n]+', '%1')"}),
    [](const ::testing::TestParamInfo<LongCallCase> &info) { return std::string(info.param.name); });

// A file the engine loads outside any run (the start-up script, a menu's or
// a stage's script) is parsed in a run of its own: the load fails with the
// run's message, and the script is never started.
TEST_F(ScriptLongCallTest, AFileLoadedOutsideAnyRunEndsAtTheDeadline) {
  manager->SetTimeLimit(500);
  SCRIPT *script = ScriptNew();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->LoadFile(dir.File("chain.lua").c_str()), -1);
  EXPECT_EQ(script->GetWaitState(), LSS_NOTLOADED);
  EXPECT_EQ(Boxes(),
            "Script Error|C Reports:\nSyntax Error\n\nLua reports:\nscript ran too long (more than 500 ms in one "
            "run)\n");
  gScriptBoxes.clear();
  Run("after = 1");
  EXPECT_EQ(Number("after"), 1);
  EXPECT_EQ(Boxes(), "");
}

TEST_F(ScriptLongCallTest, AFileLoadedOutsideAnyRunStopsWhenThePlayerQuits) {
  QuitAtTheSecondLook();
  SCRIPT *script = ScriptNew();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->LoadFile(dir.File("chain.lua").c_str()), -1);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Boxes(), "");
  EXPECT_NE(gEntTestDebug.find("Syntax Error: script stopped: the program is closing"), std::string::npos)
      << gEntTestDebug;
}

// gsub's table, looked up through a function, gives what Lua's own gives:
// the first capture (or the whole match) as the key, false or nil keeping
// the match, anything but a text or a number refused.
TEST_F(ScriptTest, GsubWithATableReplacesAsLuas) {
  Run("local map = setmetatable({hello = 'bye', k = false}, {__index = function(_, key) return key == 'x' and 9 end}) "
      "words, wordCount = ('hello world x'):gsub('%w+', map) "
      "keyed = ('k=v x=y'):gsub('(%w+)=(%w+)', map) "
      "positions = ('ab'):gsub('()', {[1] = '<', [3] = '>'}) "
      "ok, message = pcall(string.gsub, 'a', 'a', {a = {}})");
  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(Text("words"), "bye world 9");
  EXPECT_EQ(Number("wordCount"), 3);
  EXPECT_EQ(Text("keyed"), "k=v 9");
  EXPECT_EQ(Text("positions"), "<ab>");
  EXPECT_FALSE(Bool("ok"));
  EXPECT_NE(Text("message").find("invalid replacement value (a table)"), std::string::npos) << Text("message");
}

// The parser gets the text in small blocks: what it reports is as before.
TEST_F(ScriptTest, ChunksReadInBlocksKeepTheirLinesAndNames) {
  std::string text = "x = 1\n";
  for (int i = 0; i < 200; ++i)
    text += "-- a comment line long enough to spread the chunk over many blocks\n";
  ASSERT_TRUE(TmbWriteFile(dir.File("late.lua"), text + "x = = 2\n"));
  SCRIPT *script = ScriptNew();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->LoadFile(dir.File("late.lua").c_str()), -1);
  EXPECT_NE(Boxes().find("late.lua\"]:202: unexpected symbol near '='"), std::string::npos) << Boxes();
  gScriptBoxes.clear();
  Run("local long = 'return ' .. string.rep('1 + ', 5000) .. '1' "
      "sum = loadstring(long)() "
      "local pieces, i = {'ret', 'urn \"', string.rep('y', 1000), '\"'}, 0 "
      "text = load(function() i = i + 1 return pieces[i] end)() "
      "local f, message = loadstring('\\n\\nerror(\"here\")', 'named') ok, where = pcall(f)");
  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(Number("sum"), 5001);
  EXPECT_EQ(Text("text"), std::string(1000, 'y'));
  EXPECT_EQ(Text("where"), "[string \"named\"]:3: here");
}

}  // namespace
