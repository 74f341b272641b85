/*
 * Gives scripts the table "Game", whose bindings forward to the SCRIPTGAME that ScriptOpenGame
 * stored. They test that pointer first, and without a game they do nothing or answer a null
 * entity, empty text or false. Entity arguments go through ScriptArgEntity, and the table is
 * opened with ScriptOpenTreeTable, so tree work started here is charged to the script's run.
 */
#include "entity/LuaGame.h"

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "Src/InputMap.h"
#include "Src/SlDataFolder.h"
#include "Src/SlLog.h"
#include "entity/LuaConst.h"
#include "entity/LuaEntity.h"
#include "entity/ScriptMgr.h"

// Borrowed and shared by every opened "Game" table. The game must outlive the scripts that can
// call it, or be replaced through ScriptOpenGame.
static SCRIPTGAME *gScriptGame = nullptr;

static int LuaGameShutdown(lua_State *) {
  if (gScriptGame)
    gScriptGame->RequestQuit();
  return 0;
}

static int LuaGameCreateEntityTree(lua_State *) {
  if (gScriptGame)
    gScriptGame->CreateEntityTree();
  return 0;
}

// Before the tree is built the roots are null: NULLENT, not nil.
static int LuaGamePushRoot(lua_State *L, ENTBASE *(SCRIPTGAME::*get)()) {
  // A null light user data counts as true in Lua, so a script must compare the answer with
  // NULLENT. Passed back to a binding, it reads as no entity again.
  lua_pushlightuserdata(L, gScriptGame ? (gScriptGame->*get)() : nullptr);
  return 1;
}

static int LuaGameGetRootEntity(lua_State *L) {
  return LuaGamePushRoot(L, &SCRIPTGAME::GetRootEntity);
}

static int LuaGameGetViewportEntity(lua_State *L) {
  return LuaGamePushRoot(L, &SCRIPTGAME::GetViewportEntity);
}

static int LuaGameGetWorldEntity(lua_State *L) {
  return LuaGamePushRoot(L, &SCRIPTGAME::GetWorldEntity);
}

static int LuaGameGetMenuEntity(lua_State *L) {
  return LuaGamePushRoot(L, &SCRIPTGAME::GetMenuEntity);
}

static int LuaGameGetDataPath(lua_State *L) {
  const char *path = gScriptGame ? gScriptGame->GetDataPath() : nullptr;
  // lua_pushstring would turn null into nil; empty text keeps the result a string that scripts can
  // join to a file name.
  lua_pushstring(L, path ? path : "");
  return 1;
}

// nil or NULLENT arrives as null and is handed on, so SetKeyboardEnt has to accept null.
static int LuaGameSetKeyboardEnt(lua_State *L) {
  ENTBASE *entity = ScriptArgEntity(L, 1);
  if (gScriptGame)
    gScriptGame->SetKeyboardEnt(entity);
  return 0;
}

// The world file is named relative to the data folder and stays inside it.
static int LuaGameLoadEntitiesIni(lua_State *L) {
  const char *path = lua_tostring(L, 1);
  // A refused path is logged and the script runs on, whereas Entity.CreateClass raises an error
  // for a folder outside the data folder.
  if (!SlPathIsBelow(path ? path : "")) {
    SlLog(SLLOG_ERROR | SLLOG_LOAD, "Game.LoadEntitiesIni: \"%s\" is not a file inside the data folder\n", path);
    return 0;
  }
  if (gScriptGame)
    gScriptGame->LoadEntitiesIni(path ? path : "");
  return 0;
}

// The layer picks the modifier: 0 none, 1 Shift, 2 Ctrl, 3 Alt. A missing key name is ignored
// without an error, and a number is taken as text, so 5 binds the key named "5".
static int LuaGameBind(lua_State *L, int layer) {
  const char *key = lua_tostring(L, 1);
  INPUTMAP *map = gScriptGame ? gScriptGame->GetInputMap() : nullptr;
  if (map && key)
    map->BindKey(key, layer, ScriptArgInt(L, 2));
  return 0;
}

static int LuaGameBindKey(lua_State *L) { return LuaGameBind(L, 0); }
static int LuaGameBindShiftKey(lua_State *L) { return LuaGameBind(L, 1); }
static int LuaGameBindCtrlKey(lua_State *L) { return LuaGameBind(L, 2); }
static int LuaGameBindAltKey(lua_State *L) { return LuaGameBind(L, 3); }

static int LuaGameIsSelfLaunched(lua_State *L) {
  lua_pushboolean(L, gScriptGame && gScriptGame->IsSelfLaunched());
  return 1;
}

static int LuaGameIsDeveloper(lua_State *L) {
  lua_pushboolean(L, gScriptGame && gScriptGame->IsDeveloper());
  return 1;
}

static const luaL_Reg kGameFunctions[] = {
    {"Shutdown", LuaGameShutdown},
    {"CreateEntityTree", LuaGameCreateEntityTree},
    {"GetRootEntity", LuaGameGetRootEntity},
    {"GetViewportEntity", LuaGameGetViewportEntity},
    {"GetWorldEntity", LuaGameGetWorldEntity},
    {"GetMenuEntity", LuaGameGetMenuEntity},
    {"GetDataPath", LuaGameGetDataPath},
    {"SetKeyboardEnt", LuaGameSetKeyboardEnt},
    {"LoadEntitiesIni", LuaGameLoadEntitiesIni},
    {"BindKey", LuaGameBindKey},
    {"BindShiftKey", LuaGameBindShiftKey},
    {"BindCtrlKey", LuaGameBindCtrlKey},
    {"BindAltKey", LuaGameBindAltKey},
    {"IsSelfLaunched", LuaGameIsSelfLaunched},
    {"IsDeveloper", LuaGameIsDeveloper},
    {nullptr, nullptr},
};

// A later call replaces the game for tables opened earlier as well, since they share the one
// pointer.
void ScriptOpenGame(SCRIPTMGR *manager, SCRIPTGAME *game) {
  gScriptGame = game;
  ScriptOpenTreeTable(manager, "Game", kGameFunctions);
  ScriptPublishGameConstants(manager);
}
