// What one script run may take from the program. A run is everything from
// the moment the engine resumes or calls a script until it gets control back
// (runs started inside a run belong to it). Scripts are code from data, so
// a script that loops or grows for ever must end in a script error:
// - memory: a ceiling on the state and on what scripts make through the
//   engine (ScriptMemory.h);
// - work: an instruction-count hook spends a budget per run, and bytes
//   allocated and the worst-case work of the library's long C calls
//   (pattern searches, repeats, parsing, full collections) are charged to
//   the same budget;
// - time: each run has a deadline in its thread's own work (its CPU time,
//   or while it spends none, the watchdog's looks: never the clock), since
//   one instruction can do work no count sees; a watchdog (ScriptWatch.h)
//   wakes the hook at the next instruction or call of a long run, so a
//   library loop that calls back (a metamethod, a replacement function)
//   is reached too; C work that calls nothing polls for the watchdog's
//   wake-ups between its pieces (a parse, a walk of tables:
//   ScriptLimitPoll) or as it allocates (the allocator); and a run the
//   hook cannot reach at all (one library call that neither calls nor
//   allocates) ends the program once nothing has come back from it for a
//   margin past its deadline; engine work inside a run (a world load)
//   polls between its steps (ScriptLimitEngineStopped) and ends early;
// - quitting: on those wake-ups the hook (or the poll) asks whether the
//   player asked to quit, and stops the run then.
// Runs nest as coroutines do (ScriptCoroutines.h). A stopped run (spent,
// late or quitting) raises "script ran too long" or "script stopped" at the
// next instruction of every thread that runs, threads made after the
// moment included, until the run has unwound.
#pragma once

#include <cstddef>

#include "entity/ScriptGuard.h"

struct lua_State;
struct SCRIPTMEMORY;
struct SCRIPTWATCH;

// Whether the player asked to quit (window closed, SIGTERM): asked from
// inside long runs, while the program's own loop is not looking.
typedef bool (*SCRIPTQUITCHECK)();

enum : long long {
  SCRIPT_MEMORY_LIMIT = 256ll << 20,   // bytes the scripts' state and entities may hold
  SCRIPT_MEMORY_RESERVE = 16ll << 20,  // above it, for the engine's own calls
  SCRIPT_WORK_LIMIT = 100000000,       // steps (about one instruction each) per run
  SCRIPT_TIME_LIMIT_MS = 20000,        // per run, world loads included
  SCRIPT_STUCK_MARGIN_MS = 5000,       // past the deadline, a run not unwound ends the program
};

struct SCRIPTLIMITS {
  SCRIPTMEMORY *memory = nullptr;  // ScriptMemory.h's account of the state and the engine's charges
  int engineCalls = 0;         // under way; they may use the reserve
  bool paceSet = false;        // the current run set the collector's pace
  long long workLimit = SCRIPT_WORK_LIMIT;
  long long workLeft = SCRIPT_WORK_LIMIT;
  int timeLimitMs = SCRIPT_TIME_LIMIT_MS;
  int stuckMarginMs = SCRIPT_STUCK_MARGIN_MS;
  bool late = false;  // the current run is past its deadline
  int runs = 0;       // nested runs under way
  SCRIPTQUITCHECK quitCheck = nullptr;
  bool quitting = false;  // once seen, every later run stops at once
  SCRIPTWATCH *watch = nullptr;
  lua_State *mainState = nullptr;
  char stopPlace[96] = {};  // where an allocation refused for a stop was asked for
};

// A Lua state whose memory and runs the limits govern; null when Lua or
// its watchdog cannot start. ScriptLimitCloseState closes both.
lua_State *ScriptLimitNewState(SCRIPTLIMITS *limits);
void ScriptLimitCloseState(lua_State *L);
// Around every run on thread L, with nothing but a protected call between
// them (lua_resume or lua_pcall, which always return); the outermost begin
// fills the budget and sets the deadline (counted from the watchdog's first
// sight of the run, at most a tick late). Begin returns what EndRun must be
// given back. A binding that starts a run is left outside it
// (ScriptGuardSuspend): what the run's own bindings are refused is theirs.
struct SCRIPTRUNMARK {
  lua_State *before;
  SCRIPTGUARDSTATE guard;
};
SCRIPTRUNMARK ScriptLimitBeginRun(lua_State *L);
void ScriptLimitEndRun(lua_State *L, SCRIPTRUNMARK mark);
// Thread L runs from now on: a coroutine resumed, or the return from it.
// The frame that switches to a thread switches back right after a call that
// always returns (lua_resume), so the thread the watchdog pokes is always
// the one that runs: a thread that could be collected never is.
void ScriptLimitSwitchThread(lua_State *L);
bool ScriptLimitQuitting(lua_State *L);
// Inside a run that is being stopped (spent, late, or the program closing).
bool ScriptLimitSpent(lua_State *L);
// Raises the stopped run's error in L, which fails again at each of its
// next instructions; the place is that of the nearest Lua function.
int ScriptLimitStop(lua_State *L);
// Lua's status of a run that ended: a run stopped while it allocated failed
// with Lua's memory error, which is told as the stop it was (the message on
// L replaced, LUA_ERRRUN returned).
int ScriptLimitRunStatus(lua_State *L, int status);
// Charges work done outside the interpreter's instructions; raises a Lua
// error with the message (the work is not done) when the run cannot afford
// it. Outside runs nothing is charged.
void ScriptLimitCharge(lua_State *L, double steps, const char *message);
// Sets the collector's pause or step multiplier (LUA_GCSETPAUSE or
// LUA_GCSETSTEPMUL) for the rest of the run, within 100-1000 percent;
// returns the one before. Lua's come back at the end of the run.
int ScriptLimitSetPace(lua_State *L, int what, double percent);
// The engine's own work on the state, between runs or inside one: op runs
// on the main thread in protected mode with the reserve, and gets data as
// its light user data argument. 0, or Lua's error status (logged, nothing
// left on any stack).
int ScriptLimitEngineCall(lua_State *L, int (*op)(lua_State *main), void *data);
// The body of a C closure that stands in for a library function: calls its
// upvalue 1 with the arguments as given and returns all its results.
int ScriptLimitCallWrapped(lua_State *L);
// Between the pieces of long C work that runs no instruction and calls
// nothing (a parse, a walk of tables): when the watchdog woke the run, looks
// at the run's time and the quit request; raises the stopped run's error in L
// when the run is spent or late, or quitting at a wake-up. Costs a few
// loads when no wake-up came.
void ScriptLimitPoll(lua_State *L);
// The same test without raising, for the allocator: whether the run is to
// be stopped now (the place is noted for ScriptLimitRunStatus).
bool ScriptLimitAllocationStopped(SCRIPTLIMITS *limits);
// Between the steps of the engine's own long work inside a run (a world
// load): the run has come back to the watchdog, and is to stop (spent,
// late, or quitting at a wake-up) when this answers true; the work then
// ends early, and the run's next instruction raises its stop.
bool ScriptLimitEngineStopped(lua_State *L);
// Whether a run is under way.
bool ScriptLimitInRun(lua_State *L);

// Test hook: asked at each of a run's poll points (the allocator's and
// ScriptLimitPoll's); true makes it a wake-up of the watchdog there. Null
// removes it.
typedef bool (*SCRIPTWAKEFN)();
void ScriptLimitSetWakeHook(SCRIPTWAKEFN fn);
