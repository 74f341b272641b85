#include "entity/ScriptGuard.h"

#include <cstddef>
#include <new>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "entity/ScriptMemory.h"

namespace {
enum SCRIPTGUARDFAULT { GUARD_NONE, GUARD_MEMORY, GUARD_OTHER };
}  // namespace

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
  const size_t charged = ScriptMemoryCharged(L);
  SCRIPTGUARDFAULT fault = GUARD_NONE;
  const int results = ScriptGuardTry(L, binding, &fault);
  if (fault == GUARD_MEMORY || (ScriptMemoryCharged(L) > charged && ScriptMemoryOver(L)))
    return ScriptMemoryError(L);
  if (fault == GUARD_OTHER)
    return luaL_error(L, "the engine failed in this call");
  return results;
}

static int ScriptGuardClosure(lua_State *L) {
  return ScriptGuardCall(L, reinterpret_cast<lua_CFunction>(lua_touserdata(L, lua_upvalueindex(1))));
}

void ScriptGuardPush(lua_State *L, lua_CFunction binding) {
  lua_pushlightuserdata(L, reinterpret_cast<void *>(binding));
  lua_pushcclosure(L, ScriptGuardClosure, 1);
}
