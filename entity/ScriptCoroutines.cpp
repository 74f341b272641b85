#include "entity/ScriptCoroutines.h"

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "entity/ScriptLimits.h"

// Upvalue 1: Lua's resume. Lua's resume catches every error of the
// coroutine, so the switch back is always reached.
static int ScriptCoResume(lua_State *L) {
  lua_State *co = lua_tothread(L, 1);
  if (ScriptLimitSpent(L))
    return ScriptLimitStop(L);
  if (co)
    ScriptLimitSwitchThread(co);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  if (co)
    ScriptLimitSwitchThread(L);
  if (ScriptLimitSpent(L))
    return ScriptLimitStop(L);
  return lua_gettop(L);
}

// A wrapped coroutine's function, as Lua's: its errors go on in the caller,
// with the caller's place before a text. Upvalue 1: the resume above, 2:
// the coroutine.
static int ScriptCoWrapped(lua_State *L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_insert(L, 1);
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  if (!lua_toboolean(L, 1)) {
    lua_settop(L, 2);
    if (lua_isstring(L, -1)) {
      luaL_where(L, 1);
      lua_insert(L, -2);
      lua_concat(L, 2);
    }
    return lua_error(L);
  }
  lua_remove(L, 1);
  return lua_gettop(L);
}

// Upvalue 1: Lua's create, 2: the resume above.
static int ScriptCoWrap(lua_State *L) {
  lua_settop(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, 1, 1);
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_insert(L, -2);
  lua_pushcclosure(L, ScriptCoWrapped, 2);
  return 1;
}

void ScriptWrapCoroutines(lua_State *L) {
  lua_getfield(L, LUA_GLOBALSINDEX, "coroutine");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_getfield(L, -1, "resume");
  lua_pushcclosure(L, ScriptCoResume, 1);
  lua_pushvalue(L, -1);
  lua_setfield(L, -3, "resume");
  lua_getfield(L, -2, "create");
  lua_insert(L, -2);
  lua_pushcclosure(L, ScriptCoWrap, 2);
  lua_setfield(L, -2, "wrap");
  lua_pop(L, 1);
}
