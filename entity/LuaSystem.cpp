#include "entity/LuaSystem.h"

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "Src/SlDataFolder.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "entity/LuaVector.h"
#include "entity/ScriptGuard.h"
#include "entity/ScriptLimits.h"
#include "entity/ScriptMgr.h"

// A script's debug text is the debug log's: the debugger output is the
// console here, and a normal start and play print nothing there.
static int LuaSysOutputDebugString(lua_State *L) {
  const char *text = lua_tostring(L, 1);
  SlLog(SLLOG_INFO, "%s", text ? text : "");
  return 0;
}

// Only nil triggers it; the script goes on after the box.
static int LuaSysAssert(lua_State *L) {
  if (lua_type(L, 1) != LUA_TNIL)
    return 0;
  SCRIPT *script = ScriptCaller(L);
  bool hasText = lua_type(L, 2) == LUA_TSTRING;
  script->SetErrorText(hasText ? lua_tostring(L, 2) : "No error message specified.");
  ScriptErrorBox(script, "LUA Assert Triggered");
  return 0;
}

// The chunk runs as the script's own code, outside this binding: its
// bindings are guarded on their own.
static int LuaSysRunChunk(lua_State *L) {
  const SCRIPTGUARDSTATE guard = ScriptGuardSuspend();
  const int status = lua_pcall(L, 0, 0, 0);
  ScriptGuardResume(guard);
  return ScriptLimitRunStatus(L, status);
}

// Only a file inside the data folder runs: named from the folder on (as
// Game.GetDataPath() .. name gives) or relative to it.
static int LuaSysDoFile(lua_State *L) {
  const char *given = lua_tostring(L, 1);
  char path[SL_MAX_PATH];
  if (given && SlDataConfine(given, path) != 0) {
    lua_pushfstring(L, "%s: not a file inside the data folder", given);
  } else if (ScriptLoadChunk(L, given ? path : nullptr) == 0 && LuaSysRunChunk(L) == 0) {
    return 0;
  }
  const char *message = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "(error with no message)";
  if (ScriptLimitQuitting(L))
    SlLog(SLLOG_LOAD, "LuaScript Compile/Load Error: %s\n", message);  // no box holds the closing up
  else
    SlMessageBox(message, "LuaScript Compile/Load Error");
  lua_pop(L, 1);
  return 0;
}

static const luaL_Reg kSystemFunctions[] = {
    {"OutputDebugString", LuaSysOutputDebugString},
    {"ConsoleBeep", ScriptBeep},
    {"Assert", LuaSysAssert},
    {"DoFile", LuaSysDoFile},
    {nullptr, nullptr},
};

void ScriptOpenSystem(SCRIPTMGR *manager) {
  ScriptMgrOpenTable(manager, "System", kSystemFunctions);
  ScriptOpenVector(manager);
}
