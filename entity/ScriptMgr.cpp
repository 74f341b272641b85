#include "entity/ScriptMgr.h"

#include <new>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>
#include <lua5.1/lualib.h>

#include "Src/SlLog.h"
#include "entity/EntStray.h"
#include "entity/LuaVector.h"
#include "entity/ScriptBaseLib.h"
#include "entity/ScriptGuard.h"
#include "entity/ScriptStringLib.h"

static SCRIPTMGR *gScriptMgr = nullptr;

static void ScriptMgrOpenLibrary(lua_State *L, lua_CFunction open, const char *name) {
  lua_pushcfunction(L, open);
  lua_pushstring(L, name);
  lua_call(L, 1, 0);
}

// Scripts get exactly these: no files, no operating system, no modules,
// no precompiled chunks, no C call whose work a run cannot pay for.
static int ScriptMgrOpenLibrariesOp(lua_State *L) {
  ScriptOpenBaseLib(L);
  ScriptOpenStringLib(L);
  ScriptMgrOpenLibrary(L, luaopen_math, LUA_MATHLIBNAME);
  ScriptOpenScript(L);
  return 0;
}

int SCRIPTMGR::Open() {
  luaState = ScriptLimitNewState(&limits);
  if (!luaState)
    return -1;
  if (ScriptLimitEngineCall(luaState, ScriptMgrOpenLibrariesOp, nullptr) != 0) {
    ScriptLimitCloseState(luaState);
    luaState = nullptr;
    return -1;
  }
  return 0;
}

void SCRIPTMGR::Close() {
  EntStrayReleaseAll();  // their scripts may still need the state
  while (firstScript)
    firstScript->Delete();
  ScriptVectorForgetAll();
  ScriptLimitCloseState(luaState);
  luaState = nullptr;
}

SCRIPTMGR *ScriptMgrGet() {
  if (gScriptMgr)
    return gScriptMgr;
  SCRIPTMGR *manager = new (std::nothrow) SCRIPTMGR;
  if (!manager)
    return nullptr;
  if (manager->Open() != 0) {
    delete manager;
    return nullptr;
  }
  gScriptMgr = manager;
  return manager;
}

SCRIPTMGR *ScriptMgrFind() { return gScriptMgr; }

bool ScriptMgrInRun() { return gScriptMgr && ScriptLimitInRun(gScriptMgr->GetState()); }

void ScriptMgrDestroy() {
  if (!gScriptMgr)
    return;
  for (SCRIPT *s = gScriptMgr->GetFirstScript(); s; s = s->GetNextScript())
    if (s->IsBusy())
      return;  // the state cannot be closed from inside one of its scripts
  gScriptMgr->Close();
  delete gScriptMgr;
  gScriptMgr = nullptr;
}

SCRIPT *ScriptNew() {
  SCRIPTMGR *manager = ScriptMgrGet();
  return manager ? manager->NewScript() : nullptr;
}

SCRIPT *SCRIPTMGR::NewScript() {
  SCRIPT *script = new (std::nothrow) SCRIPT(this);
  if (!script)
    return nullptr;
  if (script->MakeThread() != 0) {
    delete script;
    if (limits.quitting)
      SlLog(SLLOG_LOAD, "A script could not start: not enough memory\n");
    else
      ScriptErrorBox(nullptr, "A script could not start: not enough memory");
    return nullptr;
  }
  script->nextScript = firstScript;
  firstScript = script;
  scriptCount++;
  return script;
}

void SCRIPTMGR::RemoveScript(SCRIPT *script) {
  for (SCRIPT **link = &firstScript; *link; link = &(*link)->nextScript) {
    if (*link == script) {
      *link = script->nextScript;
      script->nextScript = nullptr;
      scriptCount--;
      return;
    }
  }
}

bool SCRIPTMGR::HasScript(const SCRIPT *script) const {
  for (const SCRIPT *s = firstScript; s; s = s->nextScript)
    if (s == script)
      return true;
  return false;
}

void SCRIPTMGR::Update(float step) {
  for (SCRIPT *script = firstScript; script;)
    script = script->Auto(step);
  EntStrayReleaseDead();
}

int SCRIPTMGR::AbortCurrent() {
  if (!abortableScript)
    return 0;
  abortableScript->Abort();
  return 1;
}

// The engine sets its globals raw: a metatable a script put on its globals
// would otherwise run script code here, outside any run, where nothing
// limits it nor catches its errors.
static void ScriptMgrSetGlobal(lua_State *L, const char *name) {
  lua_pushstring(L, name);
  lua_insert(L, -2);
  lua_rawset(L, LUA_GLOBALSINDEX);
}

namespace {
struct SCRIPTGLOBALVALUE {
  const char *name;
  int kind;  // LUA_TNUMBER or LUA_TLIGHTUSERDATA
  double number;
  void *pointer;
};
}  // namespace

static int ScriptMgrSetGlobalOp(lua_State *L) {
  const SCRIPTGLOBALVALUE *value = static_cast<const SCRIPTGLOBALVALUE *>(lua_touserdata(L, 1));
  if (value->kind == LUA_TNUMBER)
    lua_pushnumber(L, value->number);
  else
    lua_pushlightuserdata(L, value->pointer);
  ScriptMgrSetGlobal(L, value->name);
  return 0;
}

void SCRIPTMGR::SetGlobalInt(int value, const char *name) {
  SCRIPTGLOBALVALUE global = {name, LUA_TNUMBER, (double)value, nullptr};
  ScriptLimitEngineCall(luaState, ScriptMgrSetGlobalOp, &global);
}

void SCRIPTMGR::SetGlobalFloat(float value, const char *name) {
  SCRIPTGLOBALVALUE global = {name, LUA_TNUMBER, (double)value, nullptr};
  ScriptLimitEngineCall(luaState, ScriptMgrSetGlobalOp, &global);
}

void SCRIPTMGR::SetGlobalPointer(void *pointer, const char *name) {
  SCRIPTGLOBALVALUE global = {name, LUA_TLIGHTUSERDATA, 0, pointer};
  ScriptLimitEngineCall(luaState, ScriptMgrSetGlobalOp, &global);
}

int SCRIPTMGR::GetGcCount() const { return lua_gc(luaState, LUA_GCCOUNT, 0); }

int SCRIPTMGR::GetGcThreshold() const {
  // Lua 5.1 reads the pause only by setting it: the old value goes back.
  int pause = lua_gc(luaState, LUA_GCSETPAUSE, 200);
  lua_gc(luaState, LUA_GCSETPAUSE, pause);
  return (int)((long long)GetGcCount() * pause / 100);
}

int SCRIPTMGR::GetStackTop() const { return lua_gettop(luaState); }

namespace {
struct SCRIPTTABLEWORK {
  const char *table;
  const luaL_Reg *functions;
  SCRIPTPUSHFN push;
};
}  // namespace

// As luaL_register into the globals, raw for the same reason: the table of
// that name gets the functions (a new table when the global is none).
static int ScriptMgrOpenTableOp(lua_State *L) {
  const SCRIPTTABLEWORK *work = static_cast<const SCRIPTTABLEWORK *>(lua_touserdata(L, 1));
  lua_pushstring(L, work->table);
  lua_rawget(L, LUA_GLOBALSINDEX);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    ScriptMgrSetGlobal(L, work->table);
  }
  for (const luaL_Reg *f = work->functions; f->name; ++f) {
    lua_pushstring(L, f->name);
    work->push(L, f->func);
    lua_rawset(L, -3);
  }
  return 0;
}

void ScriptMgrOpenTable(SCRIPTMGR *manager, const char *table, const luaL_Reg *functions, SCRIPTPUSHFN push) {
  SCRIPTTABLEWORK work = {table, functions, push};
  ScriptLimitEngineCall(manager->GetState(), ScriptMgrOpenTableOp, &work);
}
