#include "entity/ScriptGuard.h"

#include <new>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "entity/ScriptMemory.h"

namespace {
enum SCRIPTGUARDFAULT { GUARD_NONE, GUARD_MEMORY, GUARD_OTHER };
}  // namespace

// The binding under way, with what was refused to it.
struct SCRIPTGUARDFRAME {
  const char *refusal;
  bool memory;
};

// Null between bindings: a binding is only ever called from Lua, and Lua
// runs inside a run, which suspends the bindings around it.
static SCRIPTGUARDFRAME *gFrame = nullptr;

// The exception is caught and left behind before Lua's error unwinds.
static int ScriptGuardTry(lua_State *L, lua_CFunction binding, SCRIPTGUARDFAULT *fault) {
  try {
    return binding(L);
  } catch (const std::bad_alloc &) {
    *fault = GUARD_MEMORY;
  } catch (...) {
    *fault = GUARD_OTHER;
  }
  return 0;
}

// A Lua error raised inside the binding skips the end of this function;
// the protected call it lands in puts the state back (ScriptGuardLanded,
// ScriptGuardResume).
int ScriptGuardCall(lua_State *L, lua_CFunction binding) {
  SCRIPTGUARDFRAME frame = {nullptr, false};
  SCRIPTGUARDFRAME *const outer = gFrame;
  gFrame = &frame;
  const PLATHEAPSCOPE scope = PlatHeapEnter(ScriptMemoryPayer(L), true);
  SCRIPTGUARDFAULT fault = GUARD_NONE;
  const int results = ScriptGuardTry(L, binding, &fault);
  PlatHeapLeave(scope);
  gFrame = outer;
  if (fault == GUARD_MEMORY || frame.memory)
    return ScriptMemoryError(L);
  if (fault == GUARD_OTHER)
    return luaL_error(L, "the engine failed in this call");
  if (frame.refusal)
    return luaL_error(L, "%s", frame.refusal);
  return results;
}

static int ScriptGuardClosure(lua_State *L) {
  return ScriptGuardCall(L, reinterpret_cast<lua_CFunction>(lua_touserdata(L, lua_upvalueindex(1))));
}

void ScriptGuardPush(lua_State *L, lua_CFunction binding) {
  lua_pushlightuserdata(L, reinterpret_cast<void *>(binding));
  lua_pushcclosure(L, ScriptGuardClosure, 1);
}

void ScriptGuardRefuse(const char *message) {
  if (gFrame)
    gFrame->refusal = message;
}

void ScriptGuardRefuseMemory() {
  if (gFrame)
    gFrame->memory = true;
}

bool ScriptGuardRefused() { return gFrame && (gFrame->memory || gFrame->refusal); }

void ScriptGuardGiveBack() {
  if (gFrame)
    PlatHeapStopAsking();
}

SCRIPTGUARDSTATE ScriptGuardSuspend() {
  const SCRIPTGUARDSTATE state = {gFrame, PlatHeapEnter(nullptr, false)};
  gFrame = nullptr;
  return state;
}

void ScriptGuardResume(SCRIPTGUARDSTATE state) {
  gFrame = state.frame;
  PlatHeapLeave(state.scope);
}

void ScriptGuardLanded() {
  gFrame = nullptr;
  PlatHeapEnter(nullptr, false);
}
