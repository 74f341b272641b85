/*
 * Lets scripts read and write entity properties through the bare address of a property table. A
 * script gets the address from FindVarDb and passes it back with an entity; ArgTableAndObject
 * checks the pair anew on each such call, so nothing is remembered here between calls. Setters
 * return no value to Lua, while getters push exactly one, nil standing for a nil table or a failed
 * read. Vectors are the exception to reading by value: their address is handed out and used
 * through the Vector table.
 */
#include "entity/LuaVarDb2.h"

#include <string>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "entity/EntBase.h"
#include "entity/EntLive.h"
#include "entity/LuaEntity.h"
#include "entity/LuaVector.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "entity/VarDb2.h"

namespace {

// Argument 1 as a table (null for nil) and argument 2 as the entity it
// describes; Lua errors for anything else.
struct TableAndObject {
  VARDB2 *table;
  ENTBASE *object;
};

TableAndObject ArgTableAndObject(lua_State *L) {
  void *table = lua_touserdata(L, 1);
  // lua_touserdata answers null for numbers and strings too, so these count as a nil table and
  // argument 2 is not looked at.
  if (!table)
    return TableAndObject{nullptr, nullptr};
  if (!VarDbIsRegistered(table))
    luaL_error(L, "Bad property table pointer.");
  // The address is looked up among the live entities before GetVarDb is called on it, since the
  // entity may be gone. The comparison then keeps a table from being applied to an entity of
  // another layout.
  ENTBASE *object = EntLiveFind(lua_touserdata(L, 2));
  if (!object || static_cast<void *>(object->GetVarDb()) != table)
    luaL_error(L, "Bad object pointer.");
  return TableAndObject{static_cast<VARDB2 *>(table), object};
}

const char *ArgText(lua_State *L, int index) {
  // A number is turned into text in its stack slot; nil or a missing argument gives an empty text.
  const char *text = lua_tostring(L, index);
  return text ? text : "";
}

// Properties take no NaN or infinity: a Lua error instead.
float ArgFloat(lua_State *L, int index) { return ScriptArgFinite(L, index); }

int LuaVarDbFind(lua_State *L) {
  if (VARDB2 *table = VarDbFind(lua_tostring(L, 1)))
    lua_pushlightuserdata(L, table);
  else
    lua_pushnil(L);
  return 1;
}

int LuaVarDbSetString(lua_State *L) {
  TableAndObject t = ArgTableAndObject(L);
  if (t.table)
    t.table->SetString(t.object, ArgText(L, 3), ArgText(L, 4));
  return 0;
}

int LuaVarDbSetFloat(lua_State *L) {
  TableAndObject t = ArgTableAndObject(L);
  if (t.table)
    t.table->SetFloat(t.object, ArgText(L, 3), ArgFloat(L, 4));
  return 0;
}

int LuaVarDbSetInt(lua_State *L) {
  TableAndObject t = ArgTableAndObject(L);
  if (t.table)
    t.table->SetInt(t.object, ArgText(L, 3), ScriptArgInt(L, 4));
  return 0;
}

// Pointer properties name entities: only a live one (or nil) is written.
int LuaVarDbSetVoid(lua_State *L) {
  TableAndObject t = ArgTableAndObject(L);
  // Read ahead of the table test, so argument 4 is checked even when the table is nil.
  ENTBASE *value = ScriptArgEntity(L, 4);
  if (t.table)
    t.table->SetVoid(t.object, ArgText(L, 3), value);
  return 0;
}

int LuaVarDbSetBool(lua_State *L) {
  // Argument 4 is taken as a number, matching the 1 or 0 of GetBool. Lua's own true and false both
  // convert to 0 and so write false.
  TableAndObject t = ArgTableAndObject(L);
  if (t.table)
    t.table->SetBool(t.object, ArgText(L, 3), lua_tonumber(L, 4) != 0);
  return 0;
}

int LuaVarDbSetColor3(lua_State *L) {
  TableAndObject t = ArgTableAndObject(L);
  if (t.table)
    t.table->SetColor3(t.object, ArgText(L, 3), ArgFloat(L, 4), ArgFloat(L, 5), ArgFloat(L, 6));
  return 0;
}

int LuaVarDbSetVector3(lua_State *L) {
  SCRIPT *script = ScriptCaller(L);
  TableAndObject t = ArgTableAndObject(L);
  const char *key = ArgText(L, 3);
  // With a nil table the test stops at once: the numbers are not checked and no box appears. A
  // failed write shows the box, and the script then goes on.
  if (t.table && !t.table->SetVector3(t.object, key, ArgFloat(L, 4), ArgFloat(L, 5), ArgFloat(L, 6)))
    ScriptErrorBox(script, (std::string("Variable [") + key + "] not found!").c_str());
  return 0;
}

int LuaVarDbCommand(lua_State *L) {
  TableAndObject t = ArgTableAndObject(L);
  if (t.table)
    t.table->Command(t.object, ArgText(L, 3));
  return 0;
}

int LuaVarDbGetBool(lua_State *L) {
  TableAndObject t = ArgTableAndObject(L);
  bool value = false;
  // A false property answers 0 and a failed read nil. Lua treats 0 as true in a condition, so
  // scripts have to compare the number.
  if (t.table && t.table->GetBool(t.object, ArgText(L, 3), &value))
    lua_pushnumber(L, value ? 1 : 0);
  else
    lua_pushnil(L);
  return 1;
}

int LuaVarDbGetFloat(lua_State *L) {
  TableAndObject t = ArgTableAndObject(L);
  float value = 0;
  // The float widens to Lua's double: a property set to 0.1 reads back as about 0.10000000149.
  if (t.table && t.table->GetFloat(t.object, ArgText(L, 3), &value))
    lua_pushnumber(L, value);
  else
    lua_pushnil(L);
  return 1;
}

// The address goes to the Vector table's list, which alone may use it.
int LuaVarDbGetVector3(lua_State *L) {
  TableAndObject t = ArgTableAndObject(L);
  const char *key = ArgText(L, 3);
  float *v = nullptr;
  if (t.table && t.table->GetVector3(t.object, key, &v) && v) {
    // Without this entry Vector.Set and Vector.GetX would refuse the address. It points at the
    // property's own floats, so Vector.Set changes the entity directly.
    ScriptVectorPublish(t.object, key, v);
    lua_pushlightuserdata(L, v);
  } else {
    lua_pushnil(L);
  }
  return 1;
}

const luaL_Reg kVarDbFunctions[] = {
    {"FindVarDb", LuaVarDbFind},       {"SetString", LuaVarDbSetString}, {"SetFloat", LuaVarDbSetFloat},
    {"SetInt", LuaVarDbSetInt},        {"SetVoid", LuaVarDbSetVoid},     {"SetBool", LuaVarDbSetBool},
    {"SetColor3", LuaVarDbSetColor3},  {"SetVector3", LuaVarDbSetVector3}, {"Command", LuaVarDbCommand},
    {"GetBool", LuaVarDbGetBool},      {"GetFloat", LuaVarDbGetFloat},   {"GetVector3", LuaVarDbGetVector3},
    {nullptr, nullptr},
};

}  // namespace

void ScriptOpenVarDb2(SCRIPTMGR *manager) { ScriptMgrOpenTable(manager, "VarDb2", kVarDbFunctions); }
