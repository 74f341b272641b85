#include "entity/ScriptCoroutines.h"

#include <csetjmp>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "entity/ScriptGuard.h"
#include "entity/ScriptLimits.h"

enum { CO_RUNNING, CO_SUSPENDED, CO_NORMAL, CO_DEAD };

static const char *const kStatusNames[] = {"running", "suspended", "normal", "dead"};

// As Lua's coroutine.status tells it.
static int ScriptCoStatus(lua_State *L, lua_State *co) {
  if (L == co)
    return CO_RUNNING;
  switch (lua_status(co)) {
  case LUA_YIELD: return CO_SUSPENDED;
  case 0: {
    lua_Debug frame;
    if (lua_getstack(co, 0, &frame) > 0)
      return CO_NORMAL;
    return lua_gettop(co) == 0 ? CO_DEAD : CO_SUSPENDED;
  }
  default: return CO_DEAD;
  }
}

static std::jmp_buf *gRescue = nullptr;  // where Lua's panic goes on, while set

int ScriptCoPanic(lua_State *L) {
  if (gRescue)
    std::longjmp(*gRescue, 1);
  const char *message = lua_tostring(L, -1);
  SlLog(SLLOG_ERROR, "Lua panic: %s\n", message ? message : "(error with no message)");
  SlDebugPrintf("Lua panic: %s\n", message ? message : "(error with no message)");
  return 0;
}

void ScriptCoNest(lua_State *from, lua_State *to) { lua_setlevel(from, to); }

// Room for that many more values on a suspended coroutine. Lua raises a lack
// of memory in the thread whose stack grows, and in a thread that does not
// run nothing catches it. This leans on what Lua 5.1 does with an error no
// protected call catches: it first leaves that thread dead and sound (its
// status the error, its stack emptied to its base with the message there,
// its open upvalues closed), then calls the panic function, and ends the
// program (exit) only when the panic returns. The panic jumps back here
// instead, the coroutine stays dead, and the resumer gets Lua's "not enough
// memory". 0 when Lua's stack limit refuses.
static int ScriptCoMakeRoom(lua_State *L, lua_State *co, int values) {
  std::jmp_buf rescue;
  if (setjmp(rescue) != 0) {
    gRescue = nullptr;
    if (ScriptLimitSpent(L))
      return ScriptLimitStop(L);  // refused for the stop, not for the ceiling
    lua_pushliteral(L, "not enough memory");  // Lua keeps this text: nothing is made
    return lua_error(L);
  }
  gRescue = &rescue;
  const int room = lua_checkstack(co, values);
  gRescue = nullptr;
  return room;
}

// Lua's own resume, told to the limits: the watchdog wakes the thread that
// runs, so co is watched from just before lua_resume (which always returns)
// to just after, and nothing between the two switches can raise; every
// check that can raise in the resumer comes after. The resume goes on at
// the resumer's level of nested C calls, as Lua's does, so chains of
// coroutines stop where Lua stops them. Returns the count of co's results
// moved to L, or -1 with the message on L.
static int ScriptCoResumeWith(lua_State *L, lua_State *co, int values) {
  if (ScriptLimitSpent(L))
    return ScriptLimitStop(L);
  const int status = ScriptCoStatus(L, co);
  if (status != CO_SUSPENDED) {
    lua_pushfstring(L, "cannot resume %s coroutine", kStatusNames[status]);
    return -1;
  }
  // One more than the values: Lua's refusal of a resume nested too deeply
  // puts its message there.
  if (!ScriptCoMakeRoom(L, co, values + 1))
    return luaL_error(L, "too many arguments to resume");
  lua_xmove(L, co, values);
  lua_setlevel(L, co);
  ScriptLimitSwitchThread(co);
  const int result = lua_resume(co, values);
  ScriptGuardLanded();
  ScriptLimitSwitchThread(L);
  if (ScriptLimitSpent(L))
    return ScriptLimitStop(L);
  if (result != 0 && result != LUA_YIELD) {
    lua_xmove(co, L, 1);
    return -1;
  }
  const int count = lua_gettop(co);
  if (!lua_checkstack(L, count + 1))
    return luaL_error(L, "too many results to resume");
  lua_xmove(co, L, count);
  return count;
}

// coroutine.resume: true and the results, or false and the message.
static int ScriptCoResume(lua_State *L) {
  lua_State *co = lua_tothread(L, 1);
  luaL_argcheck(L, co, 1, "coroutine expected");
  const int count = ScriptCoResumeWith(L, co, lua_gettop(L) - 1);
  lua_pushboolean(L, count >= 0);
  lua_insert(L, count >= 0 ? -(count + 1) : -2);
  return count >= 0 ? count + 1 : 2;
}

// A function coroutine.wrap made, its coroutine upvalue 1: the results, or
// the coroutine's error raised again in the caller, a text with the place.
static int ScriptCoWrapped(lua_State *L) {
  lua_State *co = lua_tothread(L, lua_upvalueindex(1));
  const int count = ScriptCoResumeWith(L, co, lua_gettop(L));
  if (count >= 0)
    return count;
  if (lua_isstring(L, -1)) {
    luaL_where(L, 1);
    lua_insert(L, -2);
    lua_concat(L, 2);
  }
  return lua_error(L);
}

static int ScriptCoWrap(lua_State *L) {
  luaL_argcheck(L, lua_isfunction(L, 1) && !lua_iscfunction(L, 1), 1, "Lua function expected");
  lua_State *co = lua_newthread(L);
  lua_pushvalue(L, 1);
  lua_xmove(L, co, 1);
  lua_pushcclosure(L, ScriptCoWrapped, 1);
  return 1;
}

void ScriptWrapCoroutines(lua_State *L) {
  lua_getfield(L, LUA_GLOBALSINDEX, "coroutine");
  if (lua_istable(L, -1)) {
    lua_pushcfunction(L, ScriptCoResume);
    lua_setfield(L, -2, "resume");
    lua_pushcfunction(L, ScriptCoWrap);
    lua_setfield(L, -2, "wrap");
  }
  lua_pop(L, 1);
}
