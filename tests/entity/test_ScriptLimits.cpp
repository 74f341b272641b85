// Scripts that loop, search or grow for ever: each ends in a script error
// and the scripts after it run as usual.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <new>
#include <stdexcept>
#include <thread>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>
#include <lua5.1/lualib.h>

#include "ScriptTestKit.h"
#include "Src/SlSys.h"
#include "entity/EntClassModule.h"
#include "entity/EntLive.h"
#include "entity/EntNull.h"
#include "entity/EntStray.h"
#include "entity/EntTree.h"
#include "entity/ScriptGuard.h"
#include "entity/ScriptMemory.h"
#include "entity/ScriptStringLib.h"
#include "platform/sys/PlatHeap.h"
#include "platform/sys/PlatLastResort.h"

namespace {

// Small enough to reach quickly, large enough for every ordinary case here.
constexpr long long kTestWork = 20000000;
constexpr size_t kTestMemory = 16 << 20;

class ScriptLimitTest : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    manager->SetWorkLimit(kTestWork);
    manager->SetMemoryLimit(kTestMemory);
  }
  // The scripts after a stopped one run as usual.
  void ExpectScriptsGoOn() {
    gScriptBoxes.clear();
    Run("local t = {} for i = 1, 1000 do t[i] = tostring(i) end after = #t");
    EXPECT_EQ(Number("after"), 1000);
    EXPECT_EQ(Boxes(), "");
  }
};

struct RunawayCase {
  const char *name;
  const char *source;
  const char *message;  // in the Lua part of the box
};

void PrintTo(const RunawayCase &c, std::ostream *os) { *os << c.name; }

class ScriptRunawayTest : public ScriptLimitTest, public ::testing::WithParamInterface<RunawayCase> {};

TEST_P(ScriptRunawayTest, EndsInARuntimeError) {
  const RunawayCase &c = GetParam();
  SCRIPT *script = Run(c.source);
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->GetWaitState(), LSS_DONE);
  ASSERT_EQ(gScriptBoxes.size(), 1u) << Boxes();
  EXPECT_EQ(gScriptBoxes[0].text.rfind("C Reports:\nLuaScript Runtime Error\n\nLua reports:\n", 0), 0u)
      << gScriptBoxes[0].text;
  EXPECT_NE(gScriptBoxes[0].text.find(c.message), std::string::npos) << gScriptBoxes[0].text;
  ExpectScriptsGoOn();
}

INSTANTIATE_TEST_SUITE_P(
    Runaways, ScriptRunawayTest,
    ::testing::Values(
        RunawayCase{"EndlessLoop", "while true do end", "script ran too long"},
        RunawayCase{"CaughtByPcall", "while true do pcall(function() while true do end end) end",
                    "script ran too long"},
        RunawayCase{"CaughtByXpcallsHandler",
                    "while true do xpcall(function() while true do end end, function() while true do end end) end",
                    "script ran too long"},
        RunawayCase{"InsideCoroutines",
                    "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
                    "script ran too long"},
        RunawayCase{"EndlessRecursionOfCalls", "local function f() return f() end f()", "script ran too long"},
        RunawayCase{"BacktrackingPattern", "string.find(string.rep('a', 5000), string.rep('a*', 8) .. 'b')",
                    "pattern too complex"},
        RunawayCase{"BacktrackingPatternAsMethod", "local s = string.rep('a', 5000) s:match('(a*)(a*)(a*)b')",
                    "pattern too complex"},
        RunawayCase{"BacktrackingGsub", "string.gsub(string.rep('a', 5000), 'a-a-a-b', '')", "pattern too complex"},
        RunawayCase{"PatternRetriedInALoop",
                    "local s = string.rep('a', 300) while true do pcall(string.find, s, 'a*a*b') end",
                    "script ran too long"},
        // An iterator at its end would search its whole tail again on each call.
        RunawayCase{"SpentGmatchIteratorCalledForEver",
                    "local it = string.rep('a', 300):gmatch('a*a*b') while true do it() end", "script ran too long"},
        RunawayCase{"EmptyRepeat", "string.rep('', 2^30)", "repeat too long"},
        RunawayCase{"GrowingConcatenation",
                    "local s, i = string.rep('x', 2^16), 0 while true do i = i + 1 local t = s .. i end",
                    "script ran too long"},
        RunawayCase{"FullCollectionsForEver",
                    "local t = {} for i = 1, 20000 do t[i] = {} end while true do collectgarbage() end",
                    "collection too large for what remains of this run"},
        RunawayCase{"TableGrowingForEver", "local t = {} for i = 1, 1e9 do t[i] = i end", "not enough memory"},
        RunawayCase{"StringsKeptForEver", "local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 1000) .. i end",
                    "not enough memory"},
        // Parsing is work no instruction counts.
        RunawayCase{"ParsingForEver", "local s = '--' .. string.rep('x', 2^20) while true do loadstring(s) end",
                    "script ran too long"},
        RunawayCase{"EndlessChunkReader",
                    "local piece = string.rep(' ', 2^20) local f, message = load(function() return piece end) "
                    "error(message)",
                    "chunk too long"},
        // The plain search reads the pattern's whole length, zero bytes and all.
        RunawayCase{"PlainSearchForZeroBytes",
                    "local s = string.rep('\\0', 2^20) string.find(s, string.rep('\\0', 2^18) .. 'b', 1, true)",
                    "pattern too complex"},
        // Each fresh coroutine would start with a whole hook count, and each
        // resume catches the error of the one it ran.
        RunawayCase{"TreeOfFreshCoroutines",
                    "local function spawn(d) while true do if d < 6 then "
                    "coroutine.resume(coroutine.create(spawn), d + 1) end end end spawn(0)",
                    "script ran too long"},
        RunawayCase{"TreeOfWrappedCoroutines",
                    "local function spawn(d) while true do if d < 6 then pcall(coroutine.wrap(spawn), d + 1) end end end "
                    "spawn(0)",
                    "script ran too long"},
        RunawayCase{"BeepsForEver", "while true do Script.Beep(440, 10000) end", "beep too long"},
        RunawayCase{"ConsoleBeepsForEver", "while true do System.ConsoleBeep(440, 10000) end", "beep too long"}),
    [](const ::testing::TestParamInfo<RunawayCase> &info) { return std::string(info.param.name); });

// Instructions that each take long (the texts' bytes are compared or copied,
// the emptied array walked) end in the deadline, whatever the step count.
struct SlowCase {
  const char *name;
  const char *source;
};

void PrintTo(const SlowCase &c, std::ostream *os) { *os << c.name; }

class ScriptSlowInstructionTest : public ScriptLimitTest, public ::testing::WithParamInterface<SlowCase> {
protected:
  void SetUp() override {
    ScriptLimitTest::SetUp();
    manager->SetWorkLimit(1ll << 40);
    manager->SetTimeLimit(500);
  }
};

TEST_P(ScriptSlowInstructionTest, EndsAtTheDeadline) {
  SCRIPT *script = Run(GetParam().source);
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->GetWaitState(), LSS_DONE);
  ASSERT_EQ(gScriptBoxes.size(), 1u) << Boxes();
  EXPECT_NE(gScriptBoxes[0].text.find("script ran too long (more than 500 ms in one run)"), std::string::npos)
      << gScriptBoxes[0].text;
  ExpectScriptsGoOn();
}

// A quit request is seen between any two of them as well.
TEST_P(ScriptSlowInstructionTest, StopsWhenThePlayerQuits) {
  manager->SetTimeLimit(1 << 30);
  static int asked;
  asked = 0;
  manager->SetQuitCheck([] { return ++asked >= 2; });
  SCRIPT *script = Run(GetParam().source);
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->GetWaitState(), LSS_DONE);
  EXPECT_EQ(asked, 2);
  EXPECT_NE(gEntTestDebug.find("script stopped: the program is closing"), std::string::npos) << gEntTestDebug;
}

INSTANTIATE_TEST_SUITE_P(
    SlowInstructions, ScriptSlowInstructionTest,
    ::testing::Values(
        SlowCase{"ComparingLongTexts",
                 "local s1 = string.rep('a', 2^21) local s2 = s1 .. 'b' while true do local x = s1 < s2 end"},
        SlowCase{"JoiningATextAlreadyMade", "local s = string.rep('a', 2^21) while true do local x = s .. s end"},
        SlowCase{"NextOverAnEmptiedArray",
                 "local t = {} for i = 1, 2^18 do t[i] = i end for i = 1, 2^18 do t[i] = nil end "
                 "while true do next(t) end"}),
    [](const ::testing::TestParamInfo<SlowCase> &info) { return std::string(info.param.name); });

// Lua's resume can fail in the resumer before the coroutine runs or after
// it yields: the resumer then runs on, and the watchdog must wake it, never
// the coroutine, which the script may drop and the collector free. Each
// case keeps the coroutine in "co", catches the failure in "message", marks
// the coroutine's hook (Watch.Mark) and runs on to the deadline: a poke
// would have put the hook back to every instruction.
struct ResumeFailureCase {
  const char *name;
  const char *source;
  const char *message;
};

void PrintTo(const ResumeFailureCase &c, std::ostream *os) { *os << c.name; }

constexpr int kMarkedHookCount = 12345;

int ScriptTestMarkHook(lua_State *L) {
  lua_State *co = lua_tothread(L, 1);
  lua_sethook(co, lua_gethook(co), lua_gethookmask(co), kMarkedHookCount);
  return 0;
}

class ScriptResumeFailureTest : public ScriptLimitTest, public ::testing::WithParamInterface<ResumeFailureCase> {
protected:
  void SetUp() override {
    ScriptLimitTest::SetUp();
    manager->SetWorkLimit(1ll << 40);
    manager->SetTimeLimit(300);
    static const luaL_Reg kWatch[] = {{"Mark", ScriptTestMarkHook}, {nullptr, nullptr}};
    ScriptMgrOpenTable(manager, "Watch", kWatch);
  }
};

TEST_P(ScriptResumeFailureTest, TheWatchdogWakesTheResumerAgain) {
  const ResumeFailureCase &c = GetParam();
  Run(std::string("big = {} for i = 1, 7999 do big[i] = i end ") + c.source +
      " Watch.Mark(co) while true do end");
  ASSERT_EQ(gScriptBoxes.size(), 1u) << Boxes();
  EXPECT_NE(gScriptBoxes[0].text.find("script ran too long (more than 300 ms in one run)"), std::string::npos)
      << gScriptBoxes[0].text;
  EXPECT_NE(Text("message").find(c.message), std::string::npos) << Text("message");
  lua_State *L = manager->GetState();
  lua_getglobal(L, "co");
  lua_State *co = lua_tothread(L, -1);
  ASSERT_NE(co, nullptr);
  EXPECT_EQ(lua_gethookcount(co), kMarkedHookCount) << "the watchdog poked a coroutine that no longer ran";
  lua_pop(L, 1);
}

INSTANTIATE_TEST_SUITE_P(
    ResumeFailures, ScriptResumeFailureTest,
    ::testing::Values(
        ResumeFailureCase{"TooManyResults",
                          "co = coroutine.create(function() coroutine.yield(unpack(big)) end) "
                          "ok, message = pcall(function() return coroutine.resume(co) end)",
                          "test.lua\"]:1: too many results to resume"},
        ResumeFailureCase{"TooManyResultsOfAWrappedOne",
                          "local f = coroutine.wrap(function() co = coroutine.running() "
                          "coroutine.yield(1, unpack(big)) end) "
                          "ok, message = pcall(f)",
                          "too many results to resume"},
        ResumeFailureCase{"TooManyArguments",
                          "co = coroutine.create(function() end) "
                          "ok, message = pcall(function(...) return coroutine.resume(co, 1, ...) end, unpack(big))",
                          "test.lua\"]:1: too many arguments to resume"},
        // The resume at the depth where Lua's limit of nested C calls trips:
        // false and Lua's message, as Lua's resume returns them.
        ResumeFailureCase{"CallsNestedTooDeeply",
                          "local function dive() local next = coroutine.create(dive) "
                          "local ok, err = coroutine.resume(next) "
                          "if not ok and not message then co, message = next, err end end "
                          "dive()",
                          "C stack overflow"}),
    [](const ::testing::TestParamInfo<ResumeFailureCase> &info) { return std::string(info.param.name); });

// Chains of coroutines nest as deep as Lua lets them, and end as Lua ends
// them: each case runs in Lua's own state too, and the depth reached and
// the end of the message ("C stack overflow", with the places of the
// levels in between) are the same.
struct CoroutineDepthCase {
  const char *name;
  const char *dive;  // the body of dive(d), after depth = d
};

void PrintTo(const CoroutineDepthCase &c, std::ostream *os) { *os << c.name; }

class ScriptCoroutineDepthTest : public ScriptLimitTest, public ::testing::WithParamInterface<CoroutineDepthCase> {
protected:
  std::string Chunk() const {
    return std::string("local depth, message = 0 "
                       "local function dive(d) depth = d ") +
           GetParam().dive +
           " end "
           "local ok, err = pcall(dive, 1) message = message or err "
           "result = depth .. ' ' .. tostring(message and message:sub(-16))";
  }
  static std::string InLua(const std::string &chunk) {
    lua_State *L = luaL_newstate();
    luaL_openlibs(L);
    std::string result = "(failed)";
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "test") == 0 && lua_pcall(L, 0, 0, 0) == 0) {
      lua_getglobal(L, "result");
      result = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(no result)";
    }
    lua_close(L);
    return result;
  }
};

TEST_P(ScriptCoroutineDepthTest, IsLuas) {
  const std::string expected = InLua(Chunk());
  ASSERT_NE(expected.find("C stack overflow"), std::string::npos) << expected;
  Run(Chunk());
  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(Text("result"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, ScriptCoroutineDepthTest,
    ::testing::Values(CoroutineDepthCase{"Resumes",
                                         "local ok, err = coroutine.resume(coroutine.create(dive), d + 1) "
                                         "if not ok then message = message or err end"},
                      CoroutineDepthCase{"WrappedOnesCalledInPcall",
                                         "local ok, err = pcall(coroutine.wrap(dive), d + 1) "
                                         "if not ok then message = message or err end"},
                      CoroutineDepthCase{"Generators", "coroutine.wrap(dive)(d + 1)"}),
    [](const ::testing::TestParamInfo<CoroutineDepthCase> &info) { return std::string(info.param.name); });

// At the limit Lua's resume returns false and its message, where the caller
// can look at them.
TEST_F(ScriptLimitTest, AResumeNestedTooDeeplyReturnsFalse) {
  Run("local function dive(d) "
      "  local ok, err = coroutine.resume(coroutine.create(dive), d + 1) "
      "  if not ok and not message then okAtTheLimit, message = ok, err end "
      "end "
      "dive(1)");
  EXPECT_EQ(Boxes(), "");
  EXPECT_FALSE(Bool("okAtTheLimit"));
  EXPECT_FALSE(IsNil("okAtTheLimit"));
  EXPECT_EQ(Text("message"), "C stack overflow");
}

// Lua's resume makes room for the values it hands over in the coroutine's
// stack, where nothing catches a lack of memory: at the ceiling, many
// values are the resumer's "not enough memory". The values are on the
// resumer's stack before memory is filled, as in the input the fuzzer found.
TEST_F(ScriptLimitTest, ResumingWithManyValuesAtTheMemoryCeilingFailsTheResume) {
  Run("ok, message, after, hog = 0, 0, 0, false "
      "local warm = coroutine.create(function() end) "
      "local co = coroutine.create(function(...) return select('#', ...) end) "
      "local function fill(size) while true do hog = {hog, string.rep('x', size) .. tostring(hog)} end end "
      "local function phase(...) "
      "  coroutine.resume(warm, ...) "
      "  for _, size in ipairs({2^20, 2^14, 2^8, 1}) do pcall(fill, size) end "
      "  ok, message = pcall(coroutine.resume, co, ...) "
      "end "
      "local args = {} for i = 1, 7000 do args[i] = i end "
      "phase(unpack(args)) after = 1");
  EXPECT_EQ(Number("after"), 1) << Boxes();
  EXPECT_FALSE(Bool("ok"));
  EXPECT_EQ(Text("message"), "not enough memory");
  Run("hog = nil collectgarbage() "
      "local co = coroutine.create(function(...) return select('#', ...) end) "
      "local args = {} for i = 1, 7000 do args[i] = i end "
      "ok, count = coroutine.resume(co, unpack(args))");
  EXPECT_TRUE(Bool("ok"));
  EXPECT_EQ(Number("count"), 7000);
  ExpectScriptsGoOn();
}

// A script started or called by a binding, which starts or calls the next
// in turn, runs on the C stack of the one before: each level is a new
// thread, so only the level carried across them stops the nesting before
// the stack ends. The innermost fails; the rest and later runs go on, and
// each nesting ends at the same depth, however the levels ended. Calls
// that fail one inside the other leave nothing on the script's thread.
std::string gNestFile;

int ScriptTestNestLoad(lua_State *) {
  if (SCRIPT *script = ScriptNew()) {
    script->SetAutoDelete(true);
    script->LoadFile(gNestFile.c_str());
  }
  return 0;
}

int gLeftByCalls;

int ScriptTestNestCall(lua_State *L) {
  SCRIPT *script = ScriptCaller(L);
  const int top = script->GetStackTop();
  if (script->HasFunction("Again"))
    script->Call(0, 0);
  gLeftByCalls += script->GetStackTop() - top;
  return 0;
}

struct NestCase {
  const char *name;
  const char *door;  // Nest.Load or Nest.Call
  const char *after;  // what each level does once the next has ended
};

void PrintTo(const NestCase &c, std::ostream *os) { *os << c.name; }

class ScriptNestTest : public ScriptLimitTest, public ::testing::WithParamInterface<NestCase> {
protected:
  void SetUp() override {
    ScriptLimitTest::SetUp();
    static const luaL_Reg kNest[] = {{"Load", ScriptTestNestLoad}, {"Call", ScriptTestNestCall}, {nullptr, nullptr}};
    ScriptMgrOpenTable(manager, "Nest", kNest);
    gNestFile = dir.File("nest.lua");
    ASSERT_TRUE(TmbWriteFile(gNestFile, Level()));
    gLeftByCalls = 0;
  }
  std::string Level() const {
    return std::string("depth = depth + 1 ") + GetParam().door + "() " + GetParam().after;
  }
  std::string Nest() const { return std::string("depth = 0 ") + GetParam().door + "() "; }
};

TEST_P(ScriptNestTest, TheInnermostFailsAndTheRestGoOn) {
  Run("function Again() " + Level() + " end " + Nest() + "first = depth " + Nest() + "second = depth after = 1");
  EXPECT_EQ(Number("after"), 1) << Boxes();
  EXPECT_GT(Number("first"), 50);
  EXPECT_LT(Number("first"), 200);
  EXPECT_EQ(Number("second"), Number("first"));
  const std::string reports = Boxes() + gEntTestDebug;
  EXPECT_NE(reports.find("C stack overflow"), std::string::npos) << reports;
  EXPECT_EQ(gLeftByCalls, 0) << "failed calls left their messages on the thread, where nothing made room";
  Step();
  Run(Nest() + "third = depth");
  EXPECT_EQ(Number("third"), Number("first"));
  ExpectScriptsGoOn();
}

INSTANTIATE_TEST_SUITE_P(
    Nesting, ScriptNestTest,
    ::testing::Values(NestCase{"StartingScripts", "Nest.Load", ""},
                      NestCase{"StartingScriptsThatFailAfter", "Nest.Load", "error('unwinding')"},
                      NestCase{"CallingFunctions", "Nest.Call", ""},
                      NestCase{"CallingFunctionsThatFailAfter", "Nest.Call", "error('unwinding')"}),
    [](const ::testing::TestParamInfo<NestCase> &info) { return std::string(info.param.name); });

// The collector's pace is the scripts' to set only within bounds and for
// their run: one that collects at every allocation would slow every later
// run and the engine's own calls. Stopping it is not offered.
TEST_F(ScriptLimitTest, TheCollectorsPaceIsBoundedAndKeptToTheRun) {
  Run("for _, option in ipairs({'stop', 'restart', 'no such option'}) do "
      "  local ok, message = pcall(collectgarbage, option) "
      "  refused = (refused or '') .. (not ok and message:match('not offered') and option .. ',' or '') "
      "end "
      "collectgarbage('setpause', 0) pause = collectgarbage('setpause', 1e9) "
      "collectgarbage('setstepmul', 2^30) stepmul = collectgarbage('setstepmul', 0/0) "
      "collectgarbage() collectgarbage('step') kilobytes = collectgarbage('count')");
  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(Text("refused"), "stop,restart,no such option,");
  EXPECT_EQ(Number("pause"), 100);
  EXPECT_EQ(Number("stepmul"), 1000);
  EXPECT_GT(Number("kilobytes"), 0);
  Run("pause = collectgarbage('setpause', 200) stepmul = collectgarbage('setstepmul', 200)");
  EXPECT_EQ(Number("pause"), 200) << "Lua's pace is back after the run";
  EXPECT_EQ(Number("stepmul"), 200);
}

// A malformed pattern is Lua's own error, through every search function.
TEST_F(ScriptLimitTest, MalformedPatternsAreLuasErrors) {
  Run("local calls = {string.find, string.match, function(s, p) return string.gmatch(s, p)() end, string.gsub} "
      "for _, pattern in ipairs({'a*%fx', 'a*%f', '[a', 'a*%'}) do "
      "  for _, call in ipairs(calls) do "
      "    local ok, message = pcall(call, 'a', pattern, '') "
      "    failures = (failures or 0) + (ok and 0 or 1) "
      "  end "
      "end "
      "ok, frontier = pcall(string.find, 'a', 'a*%fx')");
  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(Number("failures"), 16);
  EXPECT_NE(Text("frontier").find("missing '[' after '%f' in pattern"), std::string::npos) << Text("frontier");
}

// Everyday searches over everyday texts cost far less than a run may spend.
TEST_F(ScriptLimitTest, OrdinaryStringWorkIsUntouched) {
  Run("local text = string.rep('The quick brown fox jumps over the lazy dog. ', 200) "
      "words = 0 for w in text:gmatch('%a+') do words = words + 1 end "
      "spaced = select(2, text:gsub('%s+', ' ')) "
      "trimmed = ('   padded   '):match('^%s*(.-)%s*$') "
      "at = text:find('lazy', 1, true) "
      "key, value = ('name = Tembrook'):match('^(%w+)%s*=%s*(.+)$') "
      "balanced = ('f(a(b)c)'):match('%b()') "
      "line = string.rep('-', 80)");
  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(Number("words"), 1800);
  EXPECT_EQ(Number("spaced"), 1800);
  EXPECT_EQ(Text("trimmed"), "padded");
  EXPECT_EQ(Number("at"), 36);
  EXPECT_EQ(Text("key"), "name");
  EXPECT_EQ(Text("value"), "Tembrook");
  EXPECT_EQ(Text("balanced"), "(a(b)c)");
  EXPECT_EQ(Text("line").size(), 80u);
}

double PatternWork(const char *pattern, size_t subjectLength, bool tryEveryPosition) {
  return ScriptPatternWork(pattern, strlen(pattern), subjectLength, tryEveryPosition);
}

TEST(ScriptPatternWork, GrowsWithTheBacktrackingItems) {
  // A plain text or a last item with nothing after it does not backtrack.
  EXPECT_LT(PatternWork("%s+", 10000, true), 100000);
  EXPECT_LT(PatternWork("^(%w+)", 10000, false), 100000);
  EXPECT_LT(PatternWork("abc", 10000, true), 100000);
  // Each item that backtracks multiplies by about the subject's length.
  EXPECT_GT(PatternWork("a*b", 10000, true), 1e7);
  EXPECT_GT(PatternWork("a*a*a*b", 1000, true), 1e10);
  EXPECT_GT(PatternWork("%b()x", 10000, true), 1e7);
  // Malformed patterns are left to Lua's own error.
  EXPECT_LT(PatternWork("[a", 10, true), 1000);
  EXPECT_LT(PatternWork("%", 10, true), 1000);
  EXPECT_LT(PatternWork("a*%fx", 10, true), 1000);
  EXPECT_LT(PatternWork("a*%f", 10, true), 1000);
  EXPECT_LT(PatternWork("a*%f[a", 10, true), 1000);
}

// The limit is per run: nested runs share it, and each new run has it whole.
TEST_F(ScriptLimitTest, EachRunHasTheWholeBudget) {
  SCRIPT *script = Run("function Spend() for i = 1, 1000000 do end end "
                       "for frame = 1, 5 do for i = 1, 1000000 do end Script.WaitFrame(1) end done = 1");
  Step(5);
  EXPECT_EQ(Number("done"), 1);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(script->HasFunction("Spend"));
    EXPECT_EQ(script->Call(0, 0), 0);
  }
  EXPECT_EQ(Boxes(), "");
}

// A called function that runs away fails its call (no box, as every failed
// call); the script and its later calls are unharmed.
TEST_F(ScriptLimitTest, ACalledFunctionThatRunsAwayFailsItsCall) {
  SCRIPT *script = Run("function Create() while true do end end function Start() started = 1 end");
  ASSERT_TRUE(script->HasFunction("Create"));
  EXPECT_NE(script->Call(0, 0), 0);
  EXPECT_NE(std::string(script->GetErrorText()).find("script ran too long"), std::string::npos);
  EXPECT_NE(gEntTestDebug.find("a called function failed"), std::string::npos);
  ASSERT_TRUE(script->HasFunction("Start"));
  EXPECT_EQ(script->Call(0, 0), 0);
  EXPECT_EQ(Number("started"), 1);
  EXPECT_EQ(Boxes(), "");
}

// A file run by System.DoFile reports its runaway in its own box; the script
// that ran it is stopped as well, since it is the same run.
TEST_F(ScriptLimitTest, AFileRunByDoFileThatRunsAwayStopsItsCaller) {
  ASSERT_TRUE(TmbWriteFile(dir.File("loop.lua"), "while true do end"));
  Run("System.DoFile('" + dir.File("loop.lua") + "') after = 1");
  EXPECT_TRUE(IsNil("after"));
  ASSERT_EQ(gScriptBoxes.size(), 2u) << Boxes();
  EXPECT_EQ(gScriptBoxes[0].caption, "LuaScript Compile/Load Error");
  EXPECT_NE(gScriptBoxes[0].text.find("script ran too long"), std::string::npos);
  EXPECT_NE(gScriptBoxes[1].text.find("script ran too long"), std::string::npos);
  ExpectScriptsGoOn();
}

// A script that keeps all the memory it may have still leaves the engine
// its own calls: the next scripts are made and loaded, fail for memory,
// and one that lets go of it brings everything back.
TEST_F(ScriptLimitTest, AScriptHoldingAllItsMemoryLeavesTheEngineWorking) {
  SCRIPT *hog = Run("hog = {} for i = 1, 1e9 do hog[i] = i end");
  ASSERT_EQ(gScriptBoxes.size(), 1u);
  EXPECT_NE(gScriptBoxes[0].text.find("not enough memory"), std::string::npos);
  gScriptBoxes.clear();
  SCRIPT *starved = Run("local t = {} for i = 1, 1e6 do t[i] = i end");
  EXPECT_EQ(starved->GetWaitState(), LSS_DONE);
  EXPECT_NE(Boxes().find("not enough memory"), std::string::npos);
  starved->Free();  // dead threads hold what their last frame had
  hog->Free();
  Run("hog = nil collectgarbage()");
  ExpectScriptsGoOn();
  EXPECT_LT(manager->GetMemoryInUse(), kTestMemory / 4);
}

// What a script that holds every byte it may have meets when it starts
// something scripted: the engine makes threads and texts for the new script
// and calls into another. Those are the engine's own calls: they run
// protected, with the reserve, and one that fails is a script that could
// not start, never the program's end.
SCRIPT *gOtherScript;
std::string gScratchScript;

int ScriptTestStartScripted(lua_State *) {
  if (SCRIPT *fresh = ScriptNew())
    fresh->LoadFile(gScratchScript.c_str());
  if (gOtherScript->HasFunction("Create")) {
    gOtherScript->PushString("menu");
    gOtherScript->Call(1, 0);
  } else {
    lua_pop(gOtherScript->GetThread(), 1);
  }
  gOtherScript->GetManager()->SetGlobalInt(7, "C_STARTED");
  return 0;
}

// Makes scripts until none can be made: the reserve itself is spent.
int ScriptTestMakeScripts(lua_State *L) {
  int made = 0;
  while (ScriptNew())
    made++;
  lua_pushnumber(L, made);
  return 1;
}

class ScriptFullMemoryTest : public ScriptLimitTest {
protected:
  void SetUp() override {
    ScriptLimitTest::SetUp();
    gScratchScript = dir.File("started.lua");
    ASSERT_TRUE(TmbWriteFile(gScratchScript, "started = (started or 0) + 1"));
    // Globals the scripts set below exist already: a new one would need memory.
    gOtherScript = Run("created = false started = 0 function Create(name) created = name end");
    static const luaL_Reg kEngine[] = {
        {"StartScripted", ScriptTestStartScripted}, {"MakeScripts", ScriptTestMakeScripts}, {nullptr, nullptr}};
    ScriptMgrOpenTable(manager, "Engine", kEngine);
  }
  // Fills the memory to the ceiling, catching each failure, then runs tail.
  SCRIPT *RunWithFullMemory(const std::string &tail) {
    return Run("after, made, hog = 0, 0, {} "
               "local fill = function() while true do hog[#hog + 1] = {} end end "
               "for attempt = 1, 3 do pcall(fill) end " +
               tail);
  }
};

// What the engine makes for the call is asked of the full account: the call
// may fail with "not enough memory", which the script catches and goes on.
TEST_F(ScriptFullMemoryTest, StartingSomethingScriptedAtTheCeilingFailsOnlyThatCall) {
  RunWithFullMemory("ok, message = pcall(Engine.StartScripted) after = 1");
  EXPECT_EQ(Number("after"), 1) << Boxes();
  if (!Bool("ok")) {
    EXPECT_EQ(Text("message"), "not enough memory");
  }
  Run("hog = nil collectgarbage()");
  ExpectScriptsGoOn();
  Run("Engine.StartScripted()");
  EXPECT_EQ(Text("created"), "menu");
  EXPECT_EQ(Number("C_STARTED"), 7);
  EXPECT_GE(Number("started"), 1);
}

// Past the ceiling the engine makes no script for a binding, and nothing
// it refused is left half made.
TEST_F(ScriptFullMemoryTest, ScriptsMadeAtTheCeilingAreRefusedCleanly) {
  RunWithFullMemory("ok, made = pcall(Engine.MakeScripts) after = pcall(Engine.StartScripted) and 2 or 1");
  EXPECT_GE(Number("after"), 1);
  for (SCRIPT *s = manager->GetFirstScript(); s;) {
    SCRIPT *next = s->GetNextScript();
    if (s->GetWaitState() == LSS_NOTLOADED)
      s->Free();
    s = next;
  }
  Run("hog = nil collectgarbage()");
  ExpectScriptsGoOn();
}

// With the limits as the game has them, a script cannot take more than a
// few hundred megabytes: a text doubled up to 512 MB is refused on the way
// (copying hundreds of megabytes under the sanitizers on a loaded machine
// may take longer than a run is given, which is not what this looks at).
TEST_F(ScriptTest, MemoryHasACeiling) {
  manager->SetTimeLimit(1 << 30);
  Run("ok, message = pcall(function() local a = string.rep('x', 2^20) for i = 1, 9 do a = a .. a end end)");
  EXPECT_FALSE(Bool("ok"));
  EXPECT_EQ(Text("message"), "not enough memory");
  EXPECT_EQ(Boxes(), "");
}

// While the program closes, a long run stops at a hook, and its error goes
// to the log instead of a box that would hold the closing up.
TEST_F(ScriptLimitTest, AQuitRequestStopsALongRun) {
  manager->SetWorkLimit(1ll << 40);
  static int asked;
  asked = 0;
  manager->SetQuitCheck([] { return ++asked >= 3; });
  SCRIPT *script = Run("while true do pcall(function() while true do end end) end");
  EXPECT_EQ(script->GetWaitState(), LSS_DONE);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(Boxes(), "");
  EXPECT_NE(gEntTestDebug.find("script stopped: the program is closing"), std::string::npos) << gEntTestDebug;
  Run("short = 1");
  EXPECT_EQ(Number("short"), 1) << "a run too short to reach a hook ends as usual";
}

// The engine's own reads and writes of globals happen between runs, where
// nothing limits or catches script code: a metatable a script put on its
// globals is not consulted there.
TEST_F(ScriptLimitTest, TheEngineIgnoresMetatablesOnTheGlobals) {
  SCRIPT *script = Run("function Create() created = 1 end created, late, name = 0, 0, 'stage' "
                       "local trap = function() while true do end end "
                       "setmetatable(_G, {__index = trap, __newindex = trap})");
  manager->SetGlobalInt(5, "C_LATE");
  manager->SetGlobalPointer(nullptr, "LATE_POINTER");
  static const luaL_Reg kLate[] = {{"Noop", [](lua_State *) { return 0; }}, {nullptr, nullptr}};
  ScriptMgrOpenTable(manager, "Late", kLate);
  EXPECT_FALSE(script->HasFunction("Missing"));
  lua_pop(script->GetThread(), 1);
  EXPECT_EQ(std::string(script->GetGlobalString("name")), "stage");
  EXPECT_EQ(script->GetGlobalInt("C_LATE"), 5);
  ASSERT_TRUE(script->HasFunction("Create"));
  EXPECT_EQ(script->Call(0, 0), 0);
  EXPECT_EQ(Number("created"), 1);
  Run("late = C_LATE + (Late.Noop() or 1)");
  EXPECT_EQ(Number("late"), 6);
  EXPECT_EQ(Boxes(), "");
}

// An entity whose object alone is 64 KB, as an animal's is several.
class ENTBULKY : public ENTBASE {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  char bulk[64 << 10] = {};
};
const EntClassInfo ENTBULKY::classInfo("ENTBULKY", &ENTBASE::classInfo);
ENTCLASSSTATICS ENTBULKY::statics("Bulky");

intptr_t EcBulky(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTBULKY::statics, EntMake<ENTBULKY>, node, kind, a, p, b);
}

// Entities a script makes (their objects and records), and what a run has
// entities hold beyond their objects (the pools and meshes their properties
// size), count against its memory: past the ceiling the maker fails with
// Lua's memory error (a holding refused leaves its entity without it) and
// the game goes on; what goes gives the memory back. What the engine has its
// own entities hold outside runs is not the scripts'.
TEST_F(ScriptLimitTest, EntitiesMadeByScriptsCountAgainstTheirMemory) {
  SetPointer("root", root);
  ENTBULKY::statics.classFlags = 31;
  ASSERT_EQ(EntCreateClass(EcBulky, nullptr, 0), 0);
  const struct {
    const char *make;
    double least, most;
  } makers[] = {
      {"Entity.Create('EntNull', root)", 1000, double(kTestMemory / sizeof(ENTNULL))},
      {"Entity.Create('Bulky', root)", 10, double(kTestMemory / sizeof(ENTBULKY))},
      {"last = Entity.Create('LuaProbe', root) Entity.SetInt(last, 'count', 1024) Entity.Start(last)", 10,
       double(kTestMemory >> 20)},  // a megabyte each
  };
  for (const auto &maker : makers) {
    SCOPED_TRACE(maker.make);
    const std::string makeUntilRefused =
        std::string("made = 0 ok, message = pcall(function() while true do ") + maker.make + " made = made + 1 end end)";
    Run(makeUntilRefused);
    EXPECT_FALSE(Bool("ok"));
    EXPECT_EQ(Text("message"), "not enough memory");
    EXPECT_GT(Number("made"), maker.least);
    EXPECT_LE(Number("made"), maker.most);
    const double first = Number("made");
    root->DestroyChildren();
    ExpectScriptsGoOn();
    Run(makeUntilRefused);
    EXPECT_NEAR(Number("made"), first, first / 10) << "the entities destroyed gave their memory back";
    if (ENTBASE *refused = EntLiveFind(Pointer("last"))) {
      EXPECT_FALSE(static_cast<ENTLUAPROBE *>(refused)->holds);
    }
    root->DestroyChildren();
  }

  ENTLUAPROBE *engine = Probe("engine", root);
  engine->count = int(2 * kTestMemory >> 10);
  engine->Start();
  EXPECT_TRUE(engine->holds) << "the engine's own, outside runs";
  SetPointer("engine", engine);
  Run("ok, message = pcall(Entity.Start, engine)");
  EXPECT_EQ(Text("message"), "not enough memory") << "asked for by a run";
  EXPECT_FALSE(engine->holds);
  ExpectScriptsGoOn();
}

// What the engine makes for a binding is refused at the ceiling, not after:
// a maker called again and again in pcall never takes the scripts past it.
// At the ceiling every call that allocates nothing, and every call that
// gives memory back, goes through; and other scripts go on.
int ScriptTestMakeTwentyThousand(lua_State *L) {
  ENTBASE *parent = EntLiveFind(lua_touserdata(L, 1));
  for (int i = 0; i < 20000; ++i)
    EntCreate("EntNull", parent);
  return 0;
}

TEST_F(ScriptLimitTest, AtTheCeilingWhatAllocatesNothingOrGivesBackGoesThrough) {
  static const luaL_Reg kMaker[] = {{"Make", ScriptTestMakeTwentyThousand}, {nullptr, nullptr}};
  ScriptMgrOpenTable(manager, "Maker", kMaker);
  SetPointer("root", root);
  Run("first = Entity.Create('EntNull', root) "
      "for i = 1, 20 do ok, message = pcall(Maker.Make, root) end");
  EXPECT_FALSE(Bool("ok"));
  EXPECT_EQ(Text("message"), "not enough memory");
  EXPECT_LE(manager->GetMemoryInUse() + PlatHeapCharged(), kTestMemory) << "never past the ceiling";
  const int made = root->CountTree();
  gScriptBoxes.clear();
  Run("Entity.SetFlag(root, 1) Entity.ClearFlag(root, 1) Entity.FindName(root, 'nobody') "
      "Entity.Destroy(first)");
  EXPECT_EQ(Boxes(), "") << "calls that allocate nothing or give back go through";
  EXPECT_EQ(root->CountTree(), made - 1);
  root->DestroyChildren();
  ExpectScriptsGoOn();
  Run("again = pcall(Maker.Make, root)");
  EXPECT_TRUE(Bool("again")) << "memory given back";
  EXPECT_EQ(root->CountTree(), 20001);
}

// A refusal counts against the binding it happened in: one that a script
// run from inside another binding caught with pcall does not fail the
// binding around it.
std::string gInnerScript;

TEST_F(ScriptLimitTest, ARefusalCaughtInsideDoesNotFailTheCallAround) {
  static const luaL_Reg kInner[] = {{"Refuse", [](lua_State *) {
                                       ScriptGuardRefuse("too many viewports open");
                                       return 0;
                                     }},
                                    {"RunCaught", [](lua_State *) {
                                       SCRIPT *inner = ScriptNew();
                                       inner->SetAutoDelete(true);
                                       inner->LoadFile(gInnerScript.c_str());
                                       return 0;
                                     }},
                                    {nullptr, nullptr}};
  ScriptMgrOpenTable(manager, "Inner", kInner);
  gInnerScript = dir.File("Inner.lua");
  ASSERT_TRUE(TmbWriteFile(gInnerScript, "caught = not pcall(Inner.Refuse)"));
  Run("ok, message = pcall(Inner.RunCaught)");
  EXPECT_TRUE(Bool("caught"));
  EXPECT_TRUE(Bool("ok")) << Text("message");
}

// What the engine refuses a script (a menu past the bound, a world too
// many) fails the binding that asked for it, with the engine's message.
TEST_F(ScriptLimitTest, ABindingTheEngineRefusedFailsWithItsMessage) {
  static const luaL_Reg kRefusing[] = {{"Ask", [](lua_State *) {
                                          ScriptGuardRefuse("not now");
                                          return 0;
                                        }},
                                       {"Fine", [](lua_State *) { return 0; }},
                                       {nullptr, nullptr}};
  ScriptMgrOpenTable(manager, "Refusing", kRefusing);
  Run("ok, message = pcall(Refusing.Ask) fine = pcall(Refusing.Fine)");
  EXPECT_FALSE(Bool("ok"));
  EXPECT_EQ(Text("message"), "not now");
  EXPECT_TRUE(Bool("fine"));
}

// One made with no parent belongs to the scripts: one destroyed goes with
// its children at the scripts' next step, the rest with the scripts' state.
TEST_F(ScriptLimitTest, EntitiesMadeWithNoParentGoWithTheScripts) {
  Run("kept, dropped = Entity.Create('EntNull'), Entity.Create('EntNull') "
      "child = Entity.Create('EntNull', dropped) keptChild = Entity.Create('EntNull', kept) "
      "for i = 1, 100 do Entity.Create('EntNull') end "
      "Entity.Destroy(dropped)");
  const ENTWATCH child = EntLiveWatch(EntLiveFind(Pointer("child")));
  const ENTWATCH kept = EntLiveWatch(EntLiveFind(Pointer("kept")));
  const ENTWATCH keptChild = EntLiveWatch(EntLiveFind(Pointer("keptChild")));
  ASSERT_NE(EntLiveWatched(child), nullptr);
  EXPECT_EQ(EntStrayCount(), 102);
  Step();
  EXPECT_EQ(EntLiveWatched(child), nullptr) << "the destroyed one's child";
  EXPECT_NE(EntLiveWatched(keptChild), nullptr);
  EXPECT_EQ(EntStrayCount(), 101);
  ScriptMgrDestroy();
  manager = nullptr;
  EXPECT_EQ(EntLiveWatched(kept), nullptr);
  EXPECT_EQ(EntLiveWatched(keptChild), nullptr);
  EXPECT_EQ(EntStrayCount(), 0);
}

// No C++ exception crosses Lua's frames: a binding that runs out of memory
// fails with Lua's memory error, one that fails otherwise with a Lua error.
TEST_F(ScriptLimitTest, ABindingThatThrowsFailsWithALuaError) {
  static const luaL_Reg kThrow[] = {
      {"Memory", [](lua_State *) -> int { throw std::bad_alloc(); }},
      {"Other", [](lua_State *) -> int { throw std::runtime_error("engine fault"); }},
      {nullptr, nullptr}};
  ScriptMgrOpenTable(manager, "Throw", kThrow);
  Run("okMemory, memory = pcall(Throw.Memory) okOther, other = pcall(Throw.Other)");
  EXPECT_EQ(Boxes(), "");
  EXPECT_FALSE(Bool("okMemory"));
  EXPECT_EQ(Text("memory"), "not enough memory");
  EXPECT_FALSE(Bool("okOther"));
  EXPECT_NE(Text("other").find("the engine failed in this call"), std::string::npos) << Text("other");
  ExpectScriptsGoOn();
}

// A run that the hook cannot stop (one C call that neither calls back nor
// allocates, working or blocked) ends the program once nothing has come
// back from it for a margin past its deadline, saying why.
TEST_F(ScriptLimitTest, ARunPastItsDeadlineThatCannotBeStoppedEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  static const luaL_Reg kStuck[] = {{"Working",
                                     [](lua_State *) -> int {
                                       for (volatile bool forever = true; forever;) {
                                       }
                                       return 0;
                                     }},
                                    {"Blocked",
                                     [](lua_State *) -> int {
                                       for (;;)
                                         std::this_thread::sleep_for(std::chrono::hours(1));
                                     }},
                                    {nullptr, nullptr}};
  ScriptMgrOpenTable(manager, "Stuck", kStuck);
  manager->SetTimeLimit(100);
  manager->SetStuckMargin(300);
  for (const char *stuck : {"Stuck.Working()", "Stuck.Blocked()"}) {
    SCOPED_TRACE(stuck);
    EXPECT_EXIT(Run(stuck), ::testing::ExitedWithCode(PLAT_EXIT_LAST_RESORT),
                "A script ran past its deadline \\(100 ms\\) in one library call that could not be stopped");
  }
}

// Engine work inside a run, in slices, that comes back between them: by
// calling back into Lua (a world load starting its entities), where past
// the deadline each call is stopped and the work goes on to its end, or by
// asking whether the run is stopped (a world load's steps), where the work
// ends early. Either way the run ends in its script error, never the
// program, however long past the margin the work would go.
int gCallsStopped = 0;
int gSlicesWorked = 0;

int WorkInSlicesCallingBack(lua_State *L) {
  for (; gSlicesWorked < 60; ++gSlicesWorked) {
    TmbWorkMs(10);
    lua_pushvalue(L, 1);
    if (lua_pcall(L, 0, 0, 0) != 0) {
      ++gCallsStopped;
      lua_pop(L, 1);
    }
  }
  return 0;
}

int WorkInSlicesPolling(lua_State *L) {
  for (; gSlicesWorked < 60 && !ScriptLimitEngineStopped(L); ++gSlicesWorked)
    TmbWorkMs(10);
  return 0;
}

TEST_F(ScriptLimitTest, ARunThatComesBackPastItsDeadlineIsStoppedNotEnded) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  static const luaL_Reg kWork[] = {
      {"CallingBack", WorkInSlicesCallingBack}, {"Polling", WorkInSlicesPolling}, {nullptr, nullptr}};
  ScriptMgrOpenTable(manager, "Work", kWork);
  manager->SetTimeLimit(100);
  manager->SetStuckMargin(300);
  EXPECT_EXIT(
      {
        Run("Work.CallingBack(function() end) after = true");
        const bool stopped = Boxes().find("script ran too long (more than 100 ms in one run)") != std::string::npos;
        _exit(stopped && gCallsStopped > 0 && gSlicesWorked == 60 && !Bool("after") ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        Run("Work.Polling() after = true");
        const bool stopped = Boxes().find("script ran too long (more than 100 ms in one run)") != std::string::npos;
        _exit(stopped && gSlicesWorked < 60 && !Bool("after") ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A run's time is its own thread's work: on a processor it is given a tenth
// of, a run that works a third of its time ends as usual.
TEST_F(ScriptLimitTest, ARunsTimeIsItsOwnThreadsWork) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  static const luaL_Reg kWork[] = {{"For",
                                    [](lua_State *L) -> int {
                                      TmbWorkMs((int)luaL_checkinteger(L, 1));
                                      return 0;
                                    }},
                                   {nullptr, nullptr}};
  ScriptMgrOpenTable(manager, "Work", kWork);
  manager->SetTimeLimit(600);
  EXPECT_EXIT(
      {
        TmbShareOneProcessor(9);
        Run("for i = 1, 20 do Work.For(10) end done = true");
        _exit(Bool("done") && Boxes().empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A script's error box left open waits on the player, which is no part of
// the run's time: the run goes on once the box is answered, however long
// the player took (here more than the run's time and margin together).
TEST_F(ScriptLimitTest, AnErrorBoxLeftOpenIsNotAStuckRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  manager->SetTimeLimit(100);
  manager->SetStuckMargin(300);
  EXPECT_EXIT(
      {
        SlSetMessageBoxHook([](const char *text, const char *caption) {
          gScriptBoxes.push_back({caption, text});
          std::this_thread::sleep_for(std::chrono::seconds(1));  // the player reads it
        });
        Run("System.Assert(nil, 'held') after = true");
        _exit(Bool("after") && Boxes().find("too long") == std::string::npos ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The box is built in a fixed buffer: a long C text gives way to Lua's.
TEST_F(ScriptLimitTest, TheErrorBoxIsBoundedAndKeepsLuasPart) {
  SCRIPT *script = Run("x = 1");
  script->SetErrorText("test.lua:3: boom\n");
  ScriptErrorBox(script, std::string(5000, 'c').c_str());
  ASSERT_EQ(gScriptBoxes.size(), 1u);
  const std::string &body = gScriptBoxes[0].text;
  EXPECT_EQ(body.size(), (size_t)SCRIPT_BOX_MAX - 1);
  EXPECT_EQ(body.rfind("C Reports:\ncccc", 0), 0u);
  const std::string tail = "\n\nLua reports:\ntest.lua:3: boom\n";
  EXPECT_EQ(body.substr(body.size() - tail.size()), tail);
}

}  // namespace
