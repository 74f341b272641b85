// The script manager and script instances, driven by real Lua scripts.
#include <gtest/gtest.h>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lualib.h>

#include "ScriptTestKit.h"

namespace {

// One row of the table below. Steps are counted from 1 after the load, so a chunk that got past
// its wait while loading would be a failure, not step 1.
struct WaitCase {
  const char *name;
  const char *source;  // sets done = 1 when its waits are over
  float dt;
  int expectedStep;  // first step after which done is 1; 0: never within 20
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row by its name instead
// of as raw bytes.
void PrintTo(const WaitCase &c, std::ostream *os) { *os << c.name; }

// ScriptTest already brings the GoogleTest fixture, so only the parameter half is mixed in;
// WithParamInterface exists for such a second base.
class ScriptWaitTest : public ScriptTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(ScriptWaitTest, EndsOnTheExpectedStep) {
  const WaitCase &c = GetParam();
  SCRIPT *script = Run(c.source);
  ASSERT_NE(script, nullptr);
  // The chunk has not assigned done yet, so this relies on Number reading an unset global as 0.
  // Where unset and 0 must be told apart, the tests below use IsNil.
  EXPECT_EQ(Number("done"), 0) << "the chunk ran past its wait while loading";
  int doneAt = 0;
  // The loop stops at the first step that finishes the script. If none of the 20 does, doneAt
  // stays 0, which is what the rows that wait for ever expect.
  for (int step = 1; step <= 20 && !doneAt; ++step) {
    Step(1, c.dt);
    if (Number("done") == 1)
      doneAt = step;
  }
  EXPECT_EQ(doneAt, c.expectedStep) << c.source;
  EXPECT_EQ(Boxes(), "");
}

// The clock rows add up dt: WaitSec(2) at 0.5 a step reaches exactly 2.0 on step 4, and 0.5 and
// 0.25 are exact in binary, so the equality is no matter of rounding. In the past-wake row
// WaitSec(6) ends on step 6 with the clock at 6; WaitTime(5) is already over but still yields
// once, hence 7. The row names become test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Waits, ScriptWaitTest,
    ::testing::Values(
        WaitCase{"OneFrame", "Script.WaitFrame(1) done = 1", 0.1f, 1},
        WaitCase{"ThreeFrames", "Script.WaitFrame(3) done = 1", 0.1f, 3},
        WaitCase{"FramesCutTowardZero", "Script.WaitFrame(2.9) done = 1", 0.1f, 2},
        WaitCase{"ZeroFramesIsOne", "Script.WaitFrame(0) done = 1", 0.1f, 1},   // would never end
        WaitCase{"NegativeFramesIsOne", "Script.WaitFrame(-4) done = 1", 0.1f, 1},  // would never end
        WaitCase{"SecondsEqualityEnds", "Script.WaitSec(2) done = 1", 0.5f, 4},     // equality ends it
        WaitCase{"WaitSecondsAlias", "Script.WaitSeconds(1) done = 1", 0.25f, 4},
        WaitCase{"PausedClockNeverEnds", "Script.WaitSec(2) done = 1", 0.0f, 0},     // paused clock
        WaitCase{"AbsoluteTime", "Script.WaitTime(3) done = 1", 1.0f, 3},
        // Already past the wake time: ends on the next step.
        WaitCase{"PastWakeTimeEndsNextStep", "Script.WaitSec(6) Script.WaitTime(5) done = 1", 1.0f, 7},
        WaitCase{"UnsetVariableNeverEnds", "Script.WaitSvarTrue(3) done = 1", 0.1f, 0},
        WaitCase{"SuspendNeverEnds", "Script.Suspend() done = 1", 0.1f, 0}),
    [](const ::testing::TestParamInfo<WaitCase> &info) { return std::string(info.param.name); });

// A wait returns 0 to Lua when a step ended it and 1 when an abort did, so a script can tell the
// two apart. The script is led through three waits, ended in turn by a step, by the manager's
// abort and by its own.
TEST_F(ScriptTest, WaitResultsAreZeroFromStepsAndOneFromAbort) {
  SCRIPT *script = Run("Script.MakeAbortable() a = Script.WaitFrame(1) b = Script.WaitFrame(50) "
                       "c = Script.Suspend() d = 1");
  Step();
  EXPECT_EQ(Number("a"), 0);
  EXPECT_EQ(script->GetWaitState(), LSS_WAITFRAME);
  // The abort resumes the script at once: b is set and the next wait, the suspend, is reached
  // without another step.
  EXPECT_EQ(manager->AbortCurrent(), 1);
  EXPECT_EQ(Number("b"), 1);
  EXPECT_EQ(script->GetWaitState(), LSS_SUSPEND);
  Step(5);
  EXPECT_TRUE(IsNil("c")) << "a suspended script was resumed by a step";
  script->Abort();
  EXPECT_EQ(Number("c"), 1);
  EXPECT_EQ(script->GetWaitState(), LSS_DONE);
  // A finished thread is never resumed again.
  EXPECT_EQ(manager->AbortCurrent(), 1);
  // AbortCurrent above still returns 1 because the ended script remains the abortable one, while a
  // direct resume of its finished thread is refused with -1.
  EXPECT_EQ(script->Resume(0), -1);
  EXPECT_EQ(script->GetWaitState(), LSS_DONE);
  EXPECT_EQ(Boxes(), "");
  // The abortable pointer does not outlive its script.
  script->Free();
  // Freeing the script has to clear the manager's abortable pointer; 0 means there was nothing to
  // abort.
  EXPECT_EQ(manager->AbortCurrent(), 0);
}

// Both scripts use variable 3, which each has for itself, and variable 70, which they share. The
// setter gives its own 3 a value while loading, so a waiter that woke on it would show the two
// sets mixed up.
TEST_F(ScriptTest, ScriptVariablesOwnAndShared) {
  SCRIPT *waiter = Run("Script.WaitSvarTrue(70) sharedSeen = 1 Script.WaitSvarTrue(3) ownSeen = 1");
  // Each number probes one rule: 5 and 6 that fractions are cut toward zero (2.9 to 2, -2.9 to
  // -2), 7 and 8 that counting starts from 0 (two increments give 2, one decrement -1), 9 that
  // clearing gives 0 again.
  SCRIPT *setter = Run("Script.SetSvar(3, 1) Script.WaitFrame(2) Script.SetSvar(70, 5) "
                       "Script.SetSvar(5, 2.9) five = Script.GetSvar(5) "
                       "Script.SetSvar(6, -2.9) six = Script.GetSvar(6) "
                       "Script.IncSvar(7) Script.IncSvar(7) Script.DecSvar(8) "
                       "Script.SetSvar(9, 4) Script.ClearSvar(9) nine = Script.GetSvar(9)");
  Step();
  EXPECT_TRUE(IsNil("sharedSeen"));
  Step();  // the setter, newer, runs first: the waiter sees 70 in the same frame
  EXPECT_EQ(Number("sharedSeen"), 1);
  EXPECT_EQ(Number("five"), 2);
  EXPECT_EQ(Number("six"), -2);
  EXPECT_EQ(Number("nine"), 0);
  EXPECT_EQ(setter->GetSvar(7), 2);
  EXPECT_EQ(setter->GetSvar(8), -1);
  EXPECT_EQ(waiter->GetSvar(70), 5) << "64-127 are shared";
  Step(3);
  EXPECT_TRUE(IsNil("ownSeen")) << "another script's variable 3 woke it";
  // Set from C++ this time, in the waiter's own variables. The value alone does not resume the
  // script; the next step finds it and does.
  waiter->SetSvar(3, 1);
  Step();
  EXPECT_EQ(Number("ownSeen"), 1);
  EXPECT_EQ(Boxes(), "");
}

// Valid numbers are 0 to 127. The calls go just past both ends and far beyond, 1e12 being too
// large for a 32-bit int, so the range has to hold for the number as Lua passed it.
TEST_F(ScriptTest, ScriptVariableNumbersOutsideTheRangeAreLuaErrors) {
  for (const char *call : {"Script.SetSvar(128, 1)", "Script.GetSvar(-1)", "Script.ClearSvar(1e12)",
                           "Script.IncSvar(200)", "Script.DecSvar(-64)", "Script.WaitSvarTrue(128)"}) {
    // Emptied for each call, so that a box from the call before cannot satisfy the checks of this
    // one.
    gScriptBoxes.clear();
    Run(std::string(call) + " reached = 1");
    EXPECT_NE(Boxes().find("LuaScript Runtime Error"), std::string::npos) << call;
    EXPECT_NE(Boxes().find("out of range"), std::string::npos) << call;
    EXPECT_TRUE(IsNil("reached")) << call;
  }
  SCRIPT *script = Run("");
  // The C++ side has no Lua error to raise: the same bad numbers come back as -1 or a null
  // address, which the caller has to check.
  EXPECT_EQ(script->SetSvar(128, 1), -1);
  EXPECT_EQ(script->SvarAddress(-1), nullptr);
}

// The engine's thread-to-script map is out of scripts' reach: a script that
// points every light user datum key of its globals at an entity still
// reaches only its own variables.
TEST_F(ScriptTest, ScriptsCannotRedirectTheirBindingsToOtherMemory) {
  ENTLUAPROBE *probe = Probe("probe", root);
  ASSERT_NE(probe, nullptr);
  SetPointer("probe", probe);
  // Lua allows existing keys to be overwritten during pairs, so the loop can visit the whole
  // table. 63 and 127 are the last own and the last shared variable, and IncSvar reads as well as
  // writes.
  SCRIPT *script = Run("for k in pairs(_G) do if type(k) == 'userdata' then _G[k] = probe end end "
                       "Script.SetSvar(63, 7) Script.SetSvar(127, 8) Script.IncSvar(62)");
  EXPECT_EQ(script->GetSvar(63), 7);
  EXPECT_EQ(script->GetSvar(127), 8);
  EXPECT_EQ(script->GetSvar(62), 1);
  EXPECT_EQ(Boxes(), "");
}

// Loading leaves AB. Each step then runs B, the newer, before A and appends BA, so two steps give
// ABBABA. Scripts that share variables can depend on this order.
TEST_F(ScriptTest, NewestScriptIsSteppedFirst) {
  Run("order = '' while true do order = order .. 'A' Script.WaitFrame(1) end");
  Run("while true do order = order .. 'B' Script.WaitFrame(1) end");
  EXPECT_EQ(Text("order"), "AB");  // each ran while it loaded
  Step(2);
  EXPECT_EQ(Text("order"), "ABBABA");
  EXPECT_EQ(manager->GetCount(), 2);
}

// Run's second argument makes the script delete itself once it ends. This one ends while loading,
// yet its pointer has to stay valid until the next step, so that the code that made it can still
// use it.
TEST_F(ScriptTest, SelfDeletingScriptGoesOnTheNextStepWithItsLogLine) {
  SCRIPT *script = Run("x = 1", true);
  ASSERT_EQ(manager->GetCount(), 1) << "deleted before its owner could name it";
  EXPECT_EQ(script->GetWaitState(), LSS_DONE);
  // The name given between the load and the step is the one the log line must carry.
  script->SetName("Named.lua");
  Step();
  EXPECT_EQ(manager->GetCount(), 0);
  EXPECT_NE(gEntTestDebug.find("SCRIPT::Auto deleting Named.lua\n"), std::string::npos);
  // A kept script that ended stays.
  Run("y = 1");
  Step(2);
  EXPECT_EQ(manager->GetCount(), 1);
}

// Delete only marks the script: the chunk runs on to its next wait, and the script object goes
// during a step. Freeing it inside the call would pull the running Lua thread from under itself.
TEST_F(ScriptTest, DeleteFromInsideTheScriptIsDeferred) {
  SCRIPT *script = Run("Script.Delete() after = 1 Script.WaitFrame(1) never = 1");
  EXPECT_EQ(Number("after"), 1);
  ASSERT_EQ(manager->GetCount(), 1);
  script->SetName("still valid");
  // The one-frame wait would be over in this step too, but the deletion comes first, so the code
  // after the wait does not run.
  Step();
  EXPECT_EQ(manager->GetCount(), 0);
  EXPECT_TRUE(IsNil("never"));
  // While waiting frames, then deleting itself on resume.
  Run("Script.WaitFrame(1) Script.Delete() Script.WaitFrame(1) never = 1");
  Step();
  // Here Delete was called during the step's own resume, and the script is gone by the end of that
  // same step, not one later.
  EXPECT_EQ(manager->GetCount(), 0);
  Step(2);
  EXPECT_TRUE(IsNil("never"));
  EXPECT_EQ(Boxes(), "");
}

// Three scripts live side by side: one waiting two frames, one that does not parse, and one that
// fails on its first resume. The waiting one has to finish on step 2 although the others put up
// boxes before it.
TEST_F(ScriptTest, ErrorsShowTheirBoxesWhileOtherScriptsGoOn) {
  Run("Script.WaitFrame(2) other = 1");
  SCRIPT *syntax = Run("x = = 1", true, "bad.lua");
  ASSERT_EQ(gScriptBoxes.size(), 1u);
  EXPECT_EQ(gScriptBoxes[0].caption, "Script Error");
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(gScriptBoxes[0].text.rfind("C Reports:\nSyntax Error\n\nLua reports:\n", 0), 0u);
  EXPECT_NE(gScriptBoxes[0].text.find("bad.lua"), std::string::npos);
  // A script that failed to parse counts as not loaded, not as done. That is why it stays in the
  // count below although it was made to delete itself.
  EXPECT_EQ(syntax->GetWaitState(), LSS_NOTLOADED);

  SCRIPT *failing = Run("Script.WaitFrame(1) error('boom')", true);
  Step();
  ASSERT_EQ(gScriptBoxes.size(), 2u);
  EXPECT_EQ(gScriptBoxes[1].text.rfind("C Reports:\nLuaScript Runtime Error\n\nLua reports:\n", 0), 0u);
  EXPECT_NE(gScriptBoxes[1].text.find("boom\n"), std::string::npos);
  EXPECT_EQ(failing->GetWaitState(), LSS_DONE);
  Step();
  // Kept without self-deletion, this script still counts after it ended; with the one that did not
  // parse it makes the two expected next.
  EXPECT_EQ(Number("other"), 1);
  // The failed self-deleting script is gone; the never-loaded one stays.
  EXPECT_EQ(manager->GetCount(), 3 - 1);

  SCRIPT *missing = ScriptNew();
  std::string path = dir.File("Nowhere/missing.lua");
  // A missing file returns -1 and shows a box whose Lua part is the path, since Lua itself has
  // nothing to report.
  EXPECT_EQ(missing->LoadFile(path.c_str()), -1);
  EXPECT_EQ(gScriptBoxes.back().text, "C Reports:\nCannot Read File\n\nLua reports:\n" + path + "\n");
  EXPECT_EQ(missing->GetWaitState(), LSS_NOTLOADED);
}

TEST_F(ScriptTest, PrecompiledChunksAreRefusedAsSyntaxErrors) {
  // A chunk Lua itself precompiled, which would run if it were loaded.
  Run("chunk = string.dump(function() ran = 1 end)");
  const std::string chunk = Text("chunk");
  // Lua's binary chunks begin with the escape byte. Without this check the test could pass on a
  // string that was refused merely as bad text.
  ASSERT_EQ(chunk[0], '\033');
  SCRIPT *script = Run(chunk, false, "compiled.lua");
  EXPECT_TRUE(IsNil("ran"));
  EXPECT_EQ(script->GetWaitState(), LSS_NOTLOADED);
  ASSERT_EQ(gScriptBoxes.size(), 1u);
  EXPECT_EQ(gScriptBoxes[0].text.rfind("C Reports:\nSyntax Error\n\nLua reports:\n", 0), 0u);
  EXPECT_NE(gScriptBoxes[0].text.find("compiled.lua: precompiled chunks are not loaded"), std::string::npos);
}

// Scripts reach no file and run text chunks only: a chunk Lua precompiled is
// refused by loadstring and by load (whole or in pieces), text still loads.
TEST_F(ScriptTest, ScriptsGetNoFileLoadersAndTextChunksOnly) {
  // The same binary chunk is offered three ways: whole to loadstring, in one piece to load, and
  // split after its third byte, inside Lua's four-byte signature, so that looking at a single
  // piece is not enough. The text loads show that the refusal leaves ordinary chunks alone,
  // including 'return 42' put together from three pieces.
  Run("noFiles = dofile == nil and loadfile == nil and io == nil and os == nil and require == nil "
      "chunk = string.dump(function() ran = 1 end) "
      "f1, m1 = loadstring(chunk) "
      "f2, m2 = load(function() local c = chunk chunk2 = c chunk = nil return c end) "
      "local i = 0 "
      "f3, m3 = load(function() i = i + 1 if i == 1 then return '' end if i == 2 then return chunk2:sub(1, 3) end "
      "if i == 3 then return chunk2:sub(4) end end) "
      "t = loadstring('return 6 * 7', 'text')() "
      "local parts, j = {'return ', '4', '2'}, 0 "
      "u = load(function() j = j + 1 return parts[j] end)() "
      "bad, badMsg = load(function() return {} end)");
  EXPECT_EQ(Boxes(), "");
  EXPECT_TRUE(Bool("noFiles"));
  for (const char *n : {"1", "2", "3"}) {
    EXPECT_TRUE(IsNil((std::string("f") + n).c_str())) << n;
    EXPECT_NE(Text((std::string("m") + n).c_str()).find("precompiled chunks are not loaded"), std::string::npos) << n;
  }
  EXPECT_TRUE(IsNil("ran"));
  EXPECT_EQ(Number("t"), 42);
  EXPECT_EQ(Number("u"), 42);
  EXPECT_TRUE(IsNil("bad"));
  EXPECT_NE(Text("badMsg").find("reader function must return a string"), std::string::npos);
}

// A collection inside load's reader must not free the chunk's name while
// the parser holds it: the syntax error and the runtime error both quote it.
TEST_F(ScriptTest, ACollectionInsideLoadsReaderKeepsTheChunkName) {
  // The reader forces a full collection in the middle of the load, and f2 sees another before it
  // runs. A name held only by a raw pointer would be gone by the time the messages quote it.
  // Without a name, load uses (load); a plain name is quoted in Lua's [string "..."] form.
  Run("local function reader(text) local i = 0 return function() i = i + 1 "
      "if i == 1 then return '' end if i == 2 then collectgarbage() return text end end end "
      "f1, m1 = load(reader('x = = 1')) "
      "f2 = load(reader('error(\\'boom\\')')) collectgarbage() ok2, m2 = pcall(f2) "
      "f3, m3 = load(reader('x = = 1'), 'named')");
  EXPECT_EQ(Boxes(), "");
  EXPECT_TRUE(IsNil("f1"));
  EXPECT_EQ(Text("m1").rfind("(load):1:", 0), 0u) << Text("m1");
  EXPECT_FALSE(Bool("ok2"));
  EXPECT_EQ(Text("m2"), "(load):1: boom");
  EXPECT_EQ(Text("m3").rfind("[string \"named\"]:1:", 0), 0u) << Text("m3");
}

TEST_F(ScriptTest, BindingsFromCoroutinesTheScriptMadeRaiseLuaErrors) {
  // Bindings find their script by the thread that calls them, and a coroutine the script made is
  // not that thread. Both ways of running one are tried: resume returns the error, wrap raises it.
  // The last wait shows that the script's own thread still works afterwards.
  Run("co = coroutine.create(function() Script.WaitFrame(1) end) ok, msg = coroutine.resume(co) "
      "ok2, msg2 = pcall(function() return coroutine.wrap(function() return Script.GetSvar(1) end)() end) "
      "Script.WaitFrame(1) after = 1");
  EXPECT_FALSE(Bool("ok"));
  EXPECT_NE(Text("msg").find("No script runs this thread."), std::string::npos);
  EXPECT_NE(Text("msg2").find("No script runs this thread."), std::string::npos);
  Step();
  EXPECT_EQ(Number("after"), 1);
  EXPECT_EQ(Boxes(), "");
}

// The engine's coroutine functions stand in for Lua's: a script that misuses
// them reads what Lua itself would say, the function's name and the place
// included. The same chunk runs in a state with Lua's own library.
TEST_F(ScriptTest, MisusedCoroutinesGetLuasOwnMessages) {
  // The helper try appends what pcall returned after its status flag, with commas between values
  // and a bar after each case, so one string comparison covers the whole list. The table big is
  // long enough that handing it through a resume trips Lua's limits on arguments and results.
  const std::string chunk =
      "big = {} for i = 1, 7999 do big[i] = i end "
      "messages = '' "
      "local function try(f, ...) local results = {pcall(f, ...)} "
      "  for i = 2, #results do messages = messages .. tostring(results[i]) .. ',' end messages = messages .. '|' end "
      "try(function() coroutine.resume(1) end) "
      "try(function() coroutine.resume() end) "
      "try(function() coroutine.wrap(print) end) "
      "try(function() coroutine.wrap() end) "
      "try(function() local f = coroutine.wrap(function() end) f() f() end) "
      "try(function() coroutine.wrap(function() error('boom') end)() end) "
      "try(function() return coroutine.wrap(function() return coroutine.resume(coroutine.running()) end)() end) "
      "try(function() local outer outer = coroutine.create(function() "
      "  return coroutine.resume(coroutine.create(function() return coroutine.resume(outer, 1, 2) end)) end) "
      "  return coroutine.resume(outer) end) "
      "try(function() local co = coroutine.create(function() end) coroutine.resume(co) "
      "  return select(2, coroutine.resume(co)) end) "
      "try(function() coroutine.resume(coroutine.create(function() coroutine.yield(unpack(big)) end)) end) "
      "try(function() coroutine.wrap(function() coroutine.yield(unpack(big)) end)() end) "
      "try(function(...) coroutine.resume(coroutine.create(function() end), 1, ...) end, unpack(big)) "
      "try(function(...) coroutine.resume(coroutine.create(function() end), ...) end, unpack(big, 2)) ";
  Run(chunk);
  EXPECT_EQ(Boxes(), "");
  lua_State *plain = luaL_newstate();
  ASSERT_NE(plain, nullptr);
  luaL_openlibs(plain);
  // Messages quote the chunk's name, so the plain state has to load the text under the same path
  // as Run does; otherwise the comparison would fail on the positions alone.
  const std::string name = dir.File("test.lua");
  ASSERT_EQ(luaL_loadbuffer(plain, chunk.data(), chunk.size(), name.c_str()), 0);
  ASSERT_EQ(lua_pcall(plain, 0, 0, 0), 0) << lua_tostring(plain, -1);
  lua_getglobal(plain, "messages");
  // The characters belong to the plain state, so they are copied before lua_close frees them.
  const std::string luas = lua_tostring(plain, -1);
  lua_close(plain);
  EXPECT_EQ(Text("messages"), luas);
  // Two equal strings would prove little if the cases had missed the errors they aim at, so some
  // of the expected messages are looked for by their text.
  for (const char *said : {"bad argument #1 to 'resume' (coroutine expected)", "cannot resume normal coroutine",
                           "too many results to resume", "too many arguments to resume"})
    EXPECT_NE(luas.find(said), std::string::npos) << luas;
}

TEST_F(ScriptTest, AScriptThreadResumedByLuaCodeToItsEndIsDone) {
  // The first script hands out its own thread, and the second resumes it straight from Lua, so it
  // ends 99 frames early and outside the manager's stepping. The next step has to notice the dead
  // thread and delete the script instead of counting its frames down.
  Run("me = coroutine.running() Script.WaitFrame(100) endA = 1", true, "resumed.lua");
  SCRIPT *resumer = Run("coroutine.resume(me)");
  EXPECT_EQ(Number("endA"), 1);
  Step();
  EXPECT_EQ(manager->GetCount(), 1) << "the finished script is still waiting";
  EXPECT_EQ(manager->GetFirstScript(), resumer);
  EXPECT_NE(gEntTestDebug.find("resumed.lua"), std::string::npos);
  EXPECT_EQ(Boxes(), "");
}

// Unlike Lua's return statement, the binding is an ordinary call that comes back, so the statement
// after it runs.
TEST_F(ScriptTest, ReturnDoesNotEndTheScript) {
  Run("Script.Return() after = 1");
  EXPECT_EQ(Number("after"), 1);
}

TEST_F(ScriptTest, CalledFunctionsGetTheirArgumentsAndCannotWait) {
  SCRIPT *script = Run("function Create(e, n, s, b) got = {e, n, s, b} created = e count = n end "
                       "function Bad() Script.WaitFrame(1) end "
                       "notAFunction = 3 Script.WaitFrame(2) after = 1");
  // HasFunction leaves the global on the script's stack, where Call expects the function below its
  // arguments. The order is therefore HasFunction, the pushes in parameter order, then Call with
  // the number of arguments and results.
  ASSERT_TRUE(script->HasFunction("Create"));
  script->PushPointer(root);
  script->PushInt(7);
  script->PushString("s");
  script->PushBool(true);
  EXPECT_EQ(script->Call(4, 0), 0);
  EXPECT_EQ(Pointer("created"), root);
  EXPECT_EQ(Number("count"), 7);
  ASSERT_TRUE(script->HasFunction("Bad"));
  // Lua cannot yield across a call made from C, so the wait fails the call with a nonzero result.
  // The script's own two-frame wait is untouched and ends as usual below.
  EXPECT_NE(script->Call(0, 0), 0) << "a wait inside a call yielded";
  EXPECT_EQ(script->GetWaitState(), LSS_WAITFRAME);
  // A global that is no function answers false but is still left on the stack, which is the one
  // value counted next; a caller that gives up has to pop it.
  EXPECT_FALSE(script->HasFunction("notAFunction"));
  EXPECT_EQ(script->GetStackTop(), 1);  // the non-function: a failed call leaves nothing
  Step(2);
  EXPECT_EQ(Number("after"), 1);
  EXPECT_EQ(Boxes(), "");
}

TEST_F(ScriptTest, ConsoleStringsAndGlobalsOfAScript) {
  // GetGlobalInt cuts -2.9 to -2 only in what it returns. The global keeps its fraction, as the
  // doubling to -5.8 shows.
  SCRIPT *script = Run("name = 'Stage' level = -2.9");
  EXPECT_EQ(std::string(script->GetGlobalString("name")), "Stage");
  EXPECT_EQ(script->GetGlobalInt("level"), -2);
  EXPECT_EQ(script->RunString("level = level * 2"), 0);
  EXPECT_DOUBLE_EQ(Number("level"), -5.8);
  EXPECT_EQ(script->RunString("error('bad console')"), -1);
  EXPECT_NE(std::string(script->GetErrorText()).find("bad console\n"), std::string::npos);
  // Text that does not parse and text that fails while running both return -1; the reason is in
  // the error text, with Console as the chunk's name.
  EXPECT_EQ(script->RunString("x ="), -1);
  EXPECT_NE(std::string(script->GetErrorText()).find("Console"), std::string::npos);
}

// Loading into a script that is still waiting drops its old thread and clears its own variables,
// so the second chunk reads 0 where the first had stored 9.
TEST_F(ScriptTest, ReloadingAScriptStartsItAfresh) {
  SCRIPT *script = Run("Script.SetSvar(1, 9) Script.WaitFrame(5) first = 1");
  std::string path = dir.File("second.lua");
  ASSERT_TRUE(TmbWriteFile(path, "seen = Script.GetSvar(1) Script.WaitFrame(1) second = 1"));
  EXPECT_EQ(script->LoadFile(path.c_str()), 0);
  EXPECT_EQ(Number("seen"), 0);
  // Six steps are more than the five frames the first chunk waited for, so a surviving old thread
  // would have set first by now.
  Step(6);
  EXPECT_EQ(Number("second"), 1);
  EXPECT_TRUE(IsNil("first"));
  EXPECT_EQ(std::string(script->GetName()), path);
}

TEST_F(ScriptTest, OnlyTheLibrariesScriptsNeedAreOpen) {
  // The maths and string entries hold the results of calls, which shows that those libraries work
  // and not merely that their tables exist.
  Run("hasIo = io ~= nil hasOs = os ~= nil hasMath = math.floor(2.5) hasString = string.upper('a') "
      "hasCo = coroutine ~= nil hasDebug = debug ~= nil");
  EXPECT_EQ(Text("hasMath"), "2");
  EXPECT_EQ(Text("hasString"), "A");
  for (const char *name : {"hasIo", "hasOs", "hasDebug", "hasCo"})
    EXPECT_EQ(Bool(name), std::string(name) == "hasCo") << name;
}

// The threshold follows the pause a script set, and reading it leaves the
// pause as it was; the script's pause lasts as long as its run.
SCRIPTMGR *gThresholdManager;
// A binding is a plain C function with no object of its own, so the manager goes in and the
// readings come out through these globals.
int gThreshold, gCount;

// Called from the script, so it measures in the middle of a run, while the pause that the script
// set is still in force.
int ScriptTestReadThreshold(lua_State *) {
  gThreshold = gThresholdManager->GetGcThreshold();
  gCount = gThresholdManager->GetGcCount();
  return 0;
}

TEST_F(ScriptTest, CollectionThresholdFollowsThePause) {
  EXPECT_GE(manager->GetGcThreshold(), 2 * manager->GetGcCount() - 1) << "Lua's default pause is 200%";
  gThresholdManager = manager;
  static const luaL_Reg kProbe[] = {{"ReadThreshold", ScriptTestReadThreshold}, {nullptr, nullptr}};
  ScriptMgrOpenTable(manager, "Probe", kProbe);
  // The long string lifts the count above 100 KB, so the factor of three stands out from rounding.
  // The second setpause returns the value it replaces: 300 means that reading the threshold did
  // not change it.
  Run("collectgarbage('setpause', 300) junk = string.rep('x', 100000) Probe.ReadThreshold() "
      "previous = collectgarbage('setpause', 300)");
  EXPECT_GT(gCount, 100);
  // Both figures are cut to whole kilobytes, and the loss in the count is tripled: 150.9 KB reads
  // as 150, so 450 is compared with 452. A margin of 3 covers that.
  EXPECT_NEAR(gThreshold, 3 * gCount, 3);
  EXPECT_EQ(Number("previous"), 300);
  EXPECT_NEAR(manager->GetGcThreshold(), 2 * manager->GetGcCount(), 2) << "the run's pause went with it";
}

// A number that is no state, above the range or below it, gives a fixed text, so callers can print
// the result without checking it first.
TEST(ScriptStateNames, NamesAndBadStates) {
  EXPECT_STREQ(ScriptStateName(LSS_WAITFRAME), "LSS_WAITFRAME");
  EXPECT_STREQ(ScriptStateName(LSS_DONE), "LSS_DONE");
  EXPECT_STREQ(ScriptStateName(10), "ERROR - BAD STATE!");
  EXPECT_STREQ(ScriptStateName(-1), "ERROR - BAD STATE!");
}

}  // namespace
