// The table "Script": waits and script variables of the calling script.
#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "Src/Ds2Tone.h"
#include "Src/SlLog.h"
#include "entity/ScriptBaseLib.h"
#include "entity/ScriptGuard.h"
#include "entity/ScriptLimits.h"
#include "entity/ScriptMgr.h"

// The variable named by argument 1; a Lua error for numbers outside 0-127.
static int32_t *LuaScriptSvar(lua_State *L, SCRIPT *script) {
  int n = ScriptArgInt(L, 1);
  // Numbers below SCRIPT_SVARS are the script's own, zeroed by LoadFile; the rest up to the limit
  // belong to the manager and outlive the script.
  int32_t *variable = script->SvarAddress(n);
  if (!variable)
    luaL_error(L, "Script variable %d is out of range (0-%d).", n, SCRIPT_SVAR_LIMIT - 1);
  return variable;
}

// The tone's samples are computed in the call: a sample a step.
int ScriptBeep(lua_State *L) {
  const int milliseconds = ScriptArgInt(L, 2);
  // Charged before the tone is made, so a tone the run cannot afford is not computed. Only the
  // charge is held to 0 through DS2TONE_MAX_MS: -5 costs nothing, while SlBeep still gets the
  // number as given.
  const int charged = milliseconds < 0 ? 0 : milliseconds < DS2TONE_MAX_MS ? milliseconds : DS2TONE_MAX_MS;
  ScriptLimitCharge(L, charged * (DS2TONE_RATE / 1000.0), "beep too long for what remains of this run");
  SlBeep(ScriptArgInt(L, 1), milliseconds);
  return 0;
}

static int LuaScriptClearSvar(lua_State *L) {
  *LuaScriptSvar(L, ScriptCaller(L)) = 0;
  return 0;
}

static int LuaScriptSetSvar(lua_State *L) {
  *LuaScriptSvar(L, ScriptCaller(L)) = ScriptArgInt(L, 2);
  return 0;
}

static int LuaScriptGetSvar(lua_State *L) {
  lua_pushnumber(L, *LuaScriptSvar(L, ScriptCaller(L)));
  return 1;
}

static int LuaScriptIncSvar(lua_State *L) {
  SCRIPT *script = ScriptCaller(L);
  // Called for its range check alone: IncSvar answers a bad number with -1, which the script would
  // not notice.
  LuaScriptSvar(L, script);
  script->IncSvar(ScriptArgInt(L, 1));
  return 0;
}

static int LuaScriptDecSvar(lua_State *L) {
  SCRIPT *script = ScriptCaller(L);
  LuaScriptSvar(L, script);
  script->DecSvar(ScriptArgInt(L, 1));
  return 0;
}

// The wait's result is the number the thread is resumed with.
static int LuaScriptWaitFrame(lua_State *L) {
  // Recorded before the yield: RunThread takes a yield in state LSS_RUNNING as the script's end.
  // Auto counts down before it tests, so WaitFrame(1) resumes at the next Auto, as do 0 and
  // negative counts.
  ScriptCaller(L)->WaitFrames(ScriptArgInt(L, 1));
  return lua_yield(L, 0);
}

static int LuaScriptWaitTime(lua_State *L) {
  // An absolute time on the script's clock, which LoadFile zeroes and Auto advances; a time
  // already past still yields until the next Auto.
  ScriptCaller(L)->WaitUntil((float)lua_tonumber(L, 1));
  return lua_yield(L, 0);
}

static int LuaScriptWaitSec(lua_State *L) {
  SCRIPT *script = ScriptCaller(L);
  // With the clock at 10, an argument of 2.5 resumes the script once the clock reaches 12.5.
  script->WaitUntil(script->GetClock() + (float)lua_tonumber(L, 1));
  return lua_yield(L, 0);
}

static int LuaScriptWaitSvarTrue(lua_State *L) {
  SCRIPT *script = ScriptCaller(L);
  // The address is kept and read again by Auto, so another script can end the wait through a
  // shared variable.
  script->WaitSvar(LuaScriptSvar(L, script));
  return lua_yield(L, 0);
}

static int LuaScriptReturn(lua_State *L) {
  static const char kChunk[] = "do return end";
  // The return ends this small chunk only; the calling script goes on with its next statement.
  if (ScriptLoadBuffer(L, kChunk, sizeof kChunk - 1, "Temp") != 0 || lua_pcall(L, 0, 0, 0) != 0)
    lua_pop(L, 1);
  return 0;
}

static int LuaScriptMakeAbortable(lua_State *L) {
  SCRIPT *script = ScriptCaller(L);
  script->GetManager()->SetAbortable(script);
  return 0;
}

static int LuaScriptSuspend(lua_State *L) {
  ScriptCaller(L)->Park();
  return lua_yield(L, 0);
}

// Released by the manager's next step: the thread is running right now.
// An owner keeping the script learns of it then.
static int LuaScriptDelete(lua_State *L) {
  // The script is busy here, so Delete only sets deletePending and the chunk runs on until it
  // yields or ends.
  ScriptCaller(L)->Delete();
  return 0;
}

static const luaL_Reg kScriptFunctions[] = {
    {"Beep", ScriptBeep},
    {"ClearSvar", LuaScriptClearSvar},
    {"SetSvar", LuaScriptSetSvar},
    {"GetSvar", LuaScriptGetSvar},
    {"IncSvar", LuaScriptIncSvar},
    {"DecSvar", LuaScriptDecSvar},
    {"WaitFrame", LuaScriptWaitFrame},
    {"WaitTime", LuaScriptWaitTime},
    {"WaitSec", LuaScriptWaitSec},
    {"WaitSeconds", LuaScriptWaitSec},
    {"WaitSvarTrue", LuaScriptWaitSvarTrue},
    {"Return", LuaScriptReturn},
    {"MakeAbortable", LuaScriptMakeAbortable},
    {"Suspend", LuaScriptSuspend},
    {"Delete", LuaScriptDelete},
    {nullptr, nullptr},
};

void ScriptOpenScript(lua_State *L) {
  lua_newtable(L);
  for (const luaL_Reg *f = kScriptFunctions; f->name; ++f) {
    // The guarded function lies above the table, hence index -2; lua_setfield pops it again.
    ScriptGuardPush(L, f->func);
    lua_setfield(L, -2, f->name);
  }
  lua_setfield(L, LUA_GLOBALSINDEX, "Script");
}
