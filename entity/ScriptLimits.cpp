#include "entity/ScriptLimits.h"

#include <cstdlib>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "Src/SlLog.h"
#include "Src/SlSys.h"

enum {
  SCRIPT_HOOK_EVERY = 1000,      // instructions between hook calls
  SCRIPT_QUIT_CHECK_EVERY = 100,  // hook calls between quit checks
  SCRIPT_BYTES_PER_STEP = 16,    // allocated bytes charged as one step
  SCRIPT_REFUSAL_STEPS = 1000,   // a refused call still made and raised its error
};

static SCRIPTLIMITS *ScriptLimitsOf(lua_State *L) {
  void *limits = nullptr;
  lua_getallocf(L, &limits);
  return static_cast<SCRIPTLIMITS *>(limits);
}

// realloc and free as Lua's own allocator, refusing growth past the ceiling.
// Shrinking never fails: Lua shrinks during collections.
static void *ScriptLimitAlloc(void *data, void *block, size_t oldSize, size_t newSize) {
  SCRIPTLIMITS *limits = static_cast<SCRIPTLIMITS *>(data);
  const size_t old = block ? oldSize : 0;
  if (newSize == 0) {
    free(block);
    limits->bytesInUse -= old;
    return nullptr;
  }
  const size_t ceiling = limits->memoryLimit + (limits->runs ? 0 : (size_t)SCRIPT_MEMORY_RESERVE);
  if (newSize > old && limits->bytesInUse - old + newSize > ceiling) {
    limits->memoryRefused = limits->runs > 0;
    return nullptr;
  }
  void *moved = realloc(block, newSize);
  if (!moved) {
    limits->memoryRefused = limits->runs > 0;
    return nullptr;
  }
  limits->bytesInUse = limits->bytesInUse - old + newSize;
  if (newSize > old && limits->runs)
    limits->workLeft -= (long long)((newSize - old) / SCRIPT_BYTES_PER_STEP);
  return moved;
}

// Lua calls this for an error no call catches, then ends the program: it can
// only come from the engine's own calls, which the reserve keeps from
// running out of memory.
static int ScriptLimitPanic(lua_State *L) {
  const char *message = lua_tostring(L, -1);
  SlLog(SLLOG_ERROR, "Lua panic: %s\n", message ? message : "(error with no message)");
  SlDebugPrintf("Lua panic: %s\n", message ? message : "(error with no message)");
  return 0;
}

static bool ScriptLimitAskQuit(SCRIPTLIMITS *limits) {
  if (!limits->quitting && --limits->hooksToQuitCheck <= 0) {
    limits->hooksToQuitCheck = SCRIPT_QUIT_CHECK_EVERY;
    limits->quitting = limits->quitCheck && limits->quitCheck();
  }
  return limits->quitting;
}

// A stopped run hooks every instruction, so that a pcall in the script
// cannot swallow the error and go on: each level it returns to raises it
// again. A thread hooked that way comes back to the normal rate at its
// next hook in a run that may go on.
static void ScriptLimitHook(lua_State *L, lua_Debug *) {
  SCRIPTLIMITS *limits = ScriptLimitsOf(L);
  const int every = lua_gethookcount(L);
  if (!limits->runs)
    return;
  limits->workLeft -= every;
  const bool quit = ScriptLimitAskQuit(limits);
  if (quit || limits->workLeft < 0) {
    lua_sethook(L, ScriptLimitHook, LUA_MASKCOUNT, 1);
    luaL_where(L, 0);  // a hook runs in the function it stopped
    if (quit)
      lua_pushliteral(L, "script stopped: the program is closing");
    else
      lua_pushfstring(L, "script ran too long (more than %d steps in one run)", (int)limits->workLimit);
    lua_concat(L, 2);
    lua_error(L);
  }
  if (every != SCRIPT_HOOK_EVERY)
    lua_sethook(L, ScriptLimitHook, LUA_MASKCOUNT, SCRIPT_HOOK_EVERY);
}

lua_State *ScriptLimitNewState(SCRIPTLIMITS *limits) {
  lua_State *L = lua_newstate(ScriptLimitAlloc, limits);
  if (!L)
    return nullptr;
  lua_atpanic(L, ScriptLimitPanic);
  lua_sethook(L, ScriptLimitHook, LUA_MASKCOUNT, SCRIPT_HOOK_EVERY);  // threads inherit it
  return L;
}

void ScriptLimitBeginRun(lua_State *L) {
  SCRIPTLIMITS *limits = ScriptLimitsOf(L);
  if (limits->runs++)
    return;
  limits->workLeft = limits->workLimit;
  limits->memoryRefused = false;
  limits->hooksToQuitCheck = SCRIPT_QUIT_CHECK_EVERY;
}

void ScriptLimitEndRun(lua_State *L) {
  SCRIPTLIMITS *limits = ScriptLimitsOf(L);
  if (--limits->runs)
    return;
  // Lua 5.1 does not collect before it reports a lack of memory, and the
  // script may have stopped the collector: its garbage goes now.
  if (limits->memoryRefused) {
    lua_gc(L, LUA_GCRESTART, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);
    limits->memoryRefused = false;
  }
}

bool ScriptLimitQuitting(lua_State *L) { return ScriptLimitsOf(L)->quitting; }

bool ScriptLimitSpent(lua_State *L) {
  const SCRIPTLIMITS *limits = ScriptLimitsOf(L);
  return limits->runs && (limits->workLeft < 0 || limits->quitting);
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

int ScriptLimitCallWrapped(lua_State *L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}
