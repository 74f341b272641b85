#include "entity/ScriptCoroutines.h"

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "entity/ScriptLimits.h"

// As Lua's resume tells it: a yield, or a function not started yet.
static bool ScriptCoSuspended(lua_State *L, lua_State *co) {
  lua_Debug frame;
  const int status = lua_status(co);
  if (co == L || (status != 0 && status != LUA_YIELD))
    return false;
  return status == LUA_YIELD || (!lua_getstack(co, 0, &frame) && lua_gettop(co) > 0);
}

// Resumes co through upvalue 1 (Lua's resume, or Lua's wrapped function of
// co), called with the whole stack, of which the values from index first on
// go to co; leaves what it returns. Lua's resume makes room for the values
// on co before it looks at co's state, unprotected: only a suspended co gets
// any, with its room made here first. The errors Lua's resume raises in the
// resumer (too many results, no memory, C calls nested too deeply) are
// caught to switch back, then raised again with the script's place before
// a text, as Lua gives them.
static int ScriptCoResumeThrough(lua_State *L, lua_State *co, int first) {
  if (ScriptLimitSpent(L))
    return ScriptLimitStop(L);
  if (!ScriptCoSuspended(L, co))
    lua_settop(L, first - 1);  // Lua's resume says why it cannot
  else if (!ScriptLimitMakeRoom(L, co, lua_gettop(L) - first + 1))
    return luaL_error(L, "too many arguments to resume");
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  ScriptLimitSwitchThread(co);
  const int status = lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0);
  ScriptLimitSwitchThread(L);
  if (ScriptLimitSpent(L))
    return ScriptLimitStop(L);
  if (status == 0)
    return lua_gettop(L);
  if (status == LUA_ERRRUN && lua_type(L, -1) == LUA_TSTRING) {
    luaL_where(L, 1);
    lua_insert(L, -2);
    lua_concat(L, 2);
  }
  return lua_error(L);
}

// coroutine.resume. Upvalue 1: Lua's resume.
static int ScriptCoResume(lua_State *L) {
  lua_State *co = lua_tothread(L, 1);
  luaL_argcheck(L, co, 1, "coroutine expected");
  return ScriptCoResumeThrough(L, co, 2);
}

// A function coroutine.wrap made. Upvalue 1: Lua's wrapped function, 2: its
// coroutine.
static int ScriptCoWrapped(lua_State *L) {
  return ScriptCoResumeThrough(L, lua_tothread(L, lua_upvalueindex(2)), 1);
}

// coroutine.wrap. Upvalue 1: Lua's wrap.
static int ScriptCoWrap(lua_State *L) {
  luaL_argcheck(L, lua_isfunction(L, 1) && !lua_iscfunction(L, 1), 1, "Lua function expected");
  lua_settop(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, 1, 1);
  lua_getupvalue(L, 1, 1);  // the coroutine
  lua_pushcclosure(L, ScriptCoWrapped, 2);
  return 1;
}

static void ScriptWrapCoroutine(lua_State *L, const char *name, lua_CFunction fn) {
  lua_getfield(L, -1, name);
  lua_pushcclosure(L, fn, 1);
  lua_setfield(L, -2, name);
}

void ScriptWrapCoroutines(lua_State *L) {
  lua_getfield(L, LUA_GLOBALSINDEX, "coroutine");
  if (lua_istable(L, -1)) {
    ScriptWrapCoroutine(L, "resume", ScriptCoResume);
    ScriptWrapCoroutine(L, "wrap", ScriptCoWrap);
  }
  lua_pop(L, 1);
}
