#include "entity/ScriptGuard.h"

#include <new>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "entity/ScriptMemory.h"

namespace {
enum SCRIPTGUARDFAULT { GUARD_NONE, GUARD_MEMORY, GUARD_OTHER };
}  // namespace

// The engine's refusals, counted so that a binding sees those made on its
// way whatever unwound meanwhile, and the last one's message.
static unsigned gRefusals = 0;
static const char *gRefusal = "";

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

int ScriptGuardCall(lua_State *L, lua_CFunction binding) {
  if (ScriptMemoryOver(L))
    return ScriptMemoryError(L);
  const SCRIPTMEMORYMARK mark = ScriptMemoryMark(L);
  const unsigned refusals = gRefusals;
  SCRIPTGUARDFAULT fault = GUARD_NONE;
  const int results = ScriptGuardTry(L, binding, &fault);
  if (fault == GUARD_MEMORY || ScriptMemoryRefusedSince(L, mark))
    return ScriptMemoryError(L);
  if (fault == GUARD_OTHER)
    return luaL_error(L, "the engine failed in this call");
  if (gRefusals != refusals)
    return luaL_error(L, "%s", gRefusal);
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
  gRefusals++;
  gRefusal = message;
}
