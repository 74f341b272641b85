#include "entity/ScriptLimits.h"

#include <cstdio>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "Src/SlLog.h"
#include "entity/ScriptCoroutines.h"
#include "entity/ScriptMemory.h"
#include "entity/ScriptWatch.h"

enum {
  SCRIPT_HOOK_EVERY = 1000,     // instructions between hook calls
  SCRIPT_REFUSAL_STEPS = 1000,  // a refused call still made and raised its error
};

static SCRIPTLIMITS *ScriptLimitsOf(lua_State *L) {
  void *limits = nullptr;
  lua_getallocf(L, &limits);
  return static_cast<SCRIPTLIMITS *>(limits);
}

static bool ScriptLimitStopped(const SCRIPTLIMITS *limits) {
  return limits->workLeft < 0 || limits->late || limits->quitting;
}

// On the watchdog's wake-ups only: the clock and the quit request.
static void ScriptLimitLook(SCRIPTLIMITS *limits) {
  limits->late = limits->late || ScriptWatchPastDeadline(limits->watch);
  if (!limits->quitting && limits->quitCheck)
    limits->quitting = limits->quitCheck();
}

// A stopped run hooks every instruction, so that a pcall in the script
// cannot swallow the error and go on: each level it returns to raises it
// again. A thread hooked that way, or woken by the watchdog, comes back to
// the normal rate at its next hook that does not stop it; outside runs and
// in the engine's own calls (the main thread woken during a load), where no
// script code runs, that is all the hook does.
static void ScriptLimitHook(lua_State *L, lua_Debug *) {
  SCRIPTLIMITS *limits = ScriptLimitsOf(L);
  const int every = lua_gethookcount(L);
  if (limits->runs && !limits->engineCalls) {
    limits->workLeft -= every;
    if (ScriptWatchTakeTick(limits->watch))
      ScriptLimitLook(limits);
    if (ScriptLimitStopped(limits))
      ScriptLimitStop(L);
  }
  if (every != SCRIPT_HOOK_EVERY || lua_gethookmask(L) != LUA_MASKCOUNT)
    lua_sethook(L, ScriptLimitHook, LUA_MASKCOUNT, SCRIPT_HOOK_EVERY);
}

// Where the run stopped, as Lua's errors tell it: a hook runs in the
// function it stopped, a poll, a call hook or an allocation in a C function,
// whose caller has the place. Reads the stack only: it allocates nothing.
static void ScriptLimitFindPlace(lua_State *L, char *out, size_t size) {
  lua_Debug frame;
  for (int level = 0; lua_getstack(L, level, &frame); ++level) {
    lua_getinfo(L, "Sl", &frame);
    if (frame.currentline > 0) {
      snprintf(out, size, "%s:%d: ", frame.short_src, frame.currentline);
      return;
    }
  }
  out[0] = 0;
}

static void ScriptLimitPushPlace(lua_State *L) {
  char place[sizeof SCRIPTLIMITS::stopPlace];
  ScriptLimitFindPlace(L, place, sizeof place);
  lua_pushstring(L, place);
}

static void ScriptLimitPushStop(lua_State *L, const SCRIPTLIMITS *limits) {
  if (limits->quitting)
    lua_pushliteral(L, "script stopped: the program is closing");
  else if (limits->late)
    lua_pushfstring(L, "script ran too long (more than %d ms in one run)", limits->timeLimitMs);
  else
    lua_pushfstring(L, "script ran too long (more than %d steps in one run)", (int)limits->workLimit);
}

int ScriptLimitStop(lua_State *L) {
  const SCRIPTLIMITS *limits = ScriptLimitsOf(L);
  lua_sethook(L, ScriptLimitHook, LUA_MASKCOUNT, 1);
  ScriptLimitPushPlace(L);
  ScriptLimitPushStop(L, limits);
  lua_concat(L, 2);
  return lua_error(L);
}

// The stop of a run that unwound from an allocation, with the place the
// allocator noted.
static int ScriptLimitPushStopOp(lua_State *main) {
  const SCRIPTLIMITS *limits = ScriptLimitsOf(main);
  lua_pushstring(main, limits->stopPlace);
  ScriptLimitPushStop(main, limits);
  lua_concat(main, 2);
  lua_xmove(main, static_cast<lua_State *>(lua_touserdata(main, 1)), 1);
  return 0;
}

int ScriptLimitRunStatus(lua_State *L, int status) {
  if (status != LUA_ERRMEM || !ScriptLimitStopped(ScriptLimitsOf(L)))
    return status;
  lua_pop(L, 1);
  if (ScriptLimitEngineCall(L, ScriptLimitPushStopOp, L) != 0)
    lua_pushliteral(L, "not enough memory");  // Lua keeps this text: nothing is made
  return LUA_ERRRUN;
}

// Lua makes these texts in a thread that does not run, where a lack of
// memory would end the program (a resume refused for nesting, an error
// while handling one): kept, they are found instead of made.
static int ScriptLimitKeepTextsOp(lua_State *main) {
  static const char *const kMadeUnprotected[] = {"C stack overflow", "error in error handling"};
  for (const char *message : kMadeUnprotected) {
    lua_pushstring(main, message);
    lua_pushboolean(main, 1);
    lua_rawset(main, LUA_REGISTRYINDEX);
  }
  return 0;
}

lua_State *ScriptLimitNewState(SCRIPTLIMITS *limits) {
  limits->watch = ScriptWatchStart(ScriptLimitHook);
  if (!limits->watch)
    return nullptr;
  lua_State *L = ScriptMemoryOpen(limits) ? lua_newstate(ScriptMemoryAlloc, limits) : nullptr;
  if (!L) {
    ScriptMemoryClose(limits);
    ScriptWatchStop(limits->watch);
    limits->watch = nullptr;
    return nullptr;
  }
  limits->mainState = L;
  lua_atpanic(L, ScriptCoPanic);
  lua_sethook(L, ScriptLimitHook, LUA_MASKCOUNT, SCRIPT_HOOK_EVERY);  // threads inherit it
  if (ScriptLimitEngineCall(L, ScriptLimitKeepTextsOp, nullptr) != 0) {
    ScriptLimitCloseState(L);
    return nullptr;
  }
  return L;
}

void ScriptLimitCloseState(lua_State *L) {
  SCRIPTLIMITS *limits = ScriptLimitsOf(L);
  lua_close(L);
  ScriptMemoryClose(limits);
  limits->mainState = nullptr;
  ScriptWatchStop(limits->watch);
  limits->watch = nullptr;
}

SCRIPTRUNMARK ScriptLimitBeginRun(lua_State *L) {
  const SCRIPTGUARDSTATE guard = ScriptGuardSuspend();
  SCRIPTLIMITS *limits = ScriptLimitsOf(L);
  if (limits->runs++ == 0) {
    limits->workLeft = limits->workLimit;
    limits->late = false;
    limits->stopPlace[0] = 0;
    ScriptCoNest(limits->mainState, L);  // 0: the main state runs only the engine's calls
    ScriptWatchBeginRun(limits->watch, L, limits->timeLimitMs, limits->stuckMarginMs);
    return SCRIPTRUNMARK{nullptr, guard};
  }
  if (ScriptLimitStopped(limits))
    lua_sethook(L, ScriptLimitHook, LUA_MASKCOUNT, 1);  // a run inside a stopped one fails at once
  lua_State *before = ScriptWatchSwitch(limits->watch, L);
  ScriptCoNest(before, L);
  return SCRIPTRUNMARK{before, guard};
}

void ScriptLimitEndRun(lua_State *L, SCRIPTRUNMARK mark) {
  SCRIPTLIMITS *limits = ScriptLimitsOf(L);
  ScriptGuardResume(mark.guard);
  if (--limits->runs) {
    ScriptWatchSwitch(limits->watch, mark.before);
    return;
  }
  ScriptWatchEndRun(limits->watch);
  if (limits->paceSet) {
    lua_gc(L, LUA_GCSETPAUSE, LUAI_GCPAUSE);
    lua_gc(L, LUA_GCSETSTEPMUL, LUAI_GCMUL);
    limits->paceSet = false;
  }
  ScriptMemoryEndRun(limits, limits->mainState);
}

void ScriptLimitSwitchThread(lua_State *L) { ScriptWatchSwitch(ScriptLimitsOf(L)->watch, L); }

bool ScriptLimitQuitting(lua_State *L) { return ScriptLimitsOf(L)->quitting; }

bool ScriptLimitSpent(lua_State *L) {
  const SCRIPTLIMITS *limits = ScriptLimitsOf(L);
  return limits->runs && ScriptLimitStopped(limits);
}

void ScriptLimitCharge(lua_State *L, double steps, const char *message) {
  SCRIPTLIMITS *limits = ScriptLimitsOf(L);
  if (!limits->runs)
    return;
  if (!(steps <= (double)limits->workLeft)) {  // NaN too
    limits->workLeft -= SCRIPT_REFUSAL_STEPS;
    luaL_error(L, "%s", message);
  }
  if (steps > 0)
    limits->workLeft -= (long long)steps;
}

// A pace that collects everything at each allocation would slow every later
// run and the engine's own calls with it.
int ScriptLimitSetPace(lua_State *L, int what, double percent) {
  ScriptLimitsOf(L)->paceSet = true;
  return lua_gc(L, what, !(percent >= 100) ? 100 : percent > 1000 ? 1000 : (int)percent);  // NaN too
}

// A call that ran out of memory collects and is tried once more.
int ScriptLimitEngineCall(lua_State *L, int (*op)(lua_State *main), void *data) {
  SCRIPTLIMITS *limits = ScriptLimitsOf(L);
  lua_State *main = limits->mainState;
  const SCRIPTGUARDSTATE guard = ScriptGuardSuspend();
  limits->engineCalls++;
  int status = lua_cpcall(main, op, data);
  if (status == LUA_ERRMEM) {
    lua_pop(main, 1);
    ScriptMemoryCollect(limits, limits->mainState);
    status = lua_cpcall(main, op, data);
  }
  limits->engineCalls--;
  ScriptGuardResume(guard);
  if (status != 0) {
    SlLog(SLLOG_LOAD, "The engine's call into the scripts' state failed: %s\n",
          lua_type(main, -1) == LUA_TSTRING ? lua_tostring(main, -1) : "(error with no message)");
    lua_pop(main, 1);
  }
  return status;
}

int ScriptLimitCallWrapped(lua_State *L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

static SCRIPTWAKEFN gWakeHook = nullptr;

void ScriptLimitSetWakeHook(SCRIPTWAKEFN fn) { gWakeHook = fn; }

// A quit seen before stops the work at its first wake-up: short work goes
// through while the program closes, as a run too short for a hook does.
static bool ScriptLimitPollStopped(SCRIPTLIMITS *limits) {
  const bool woken = (gWakeHook && gWakeHook()) || ScriptWatchTakeTick(limits->watch);
  if (woken)
    ScriptLimitLook(limits);
  return limits->workLeft < 0 || limits->late || (woken && limits->quitting);
}

bool ScriptLimitAllocationStopped(SCRIPTLIMITS *limits) {
  if (!ScriptLimitPollStopped(limits))
    return false;
  if (lua_State *running = ScriptWatchRunning(limits->watch))
    ScriptLimitFindPlace(running, limits->stopPlace, sizeof limits->stopPlace);
  return true;
}

void ScriptLimitPoll(lua_State *L) {
  SCRIPTLIMITS *limits = ScriptLimitsOf(L);
  if (limits->runs && ScriptLimitPollStopped(limits))
    ScriptLimitStop(L);
}

bool ScriptLimitEngineStopped(lua_State *L) {
  SCRIPTLIMITS *limits = ScriptLimitsOf(L);
  return limits->runs && ScriptLimitPollStopped(limits);
}

bool ScriptLimitInRun(lua_State *L) { return ScriptLimitsOf(L)->runs > 0; }
