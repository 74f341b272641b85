// Lua at the script tables' tests: a chunk run for its message, and a global
// read back.
#pragma once

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include <string>

// Runs a chunk: empty on success, else Lua's message.
inline std::string LuaRunChunk(lua_State *L, const char *source) {
  if (luaL_dostring(L, source) == 0)
    return "";
  std::string message = lua_tostring(L, -1);
  lua_pop(L, 1);
  return message;
}

// The global as a number; ifNil when it is nil.
inline double LuaGlobalNumber(lua_State *L, const char *name, double ifNil) {
  lua_getglobal(L, name);
  const double value = lua_isnil(L, -1) ? ifNil : lua_tonumber(L, -1);
  lua_pop(L, 1);
  return value;
}
