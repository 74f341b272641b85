// The table "Entity": scripts register classes, create, find, start and
// destroy entities, set and read their properties by key, move them, set
// flags and send game events. Entities travel as light user data; every
// address is checked against the live entities before use, so a stale or
// foreign address raises the Lua error "Bad entity pointer." instead of
// reaching freed memory.
#pragma once

#include "entity/EntNode.h"

struct lua_State;
struct luaL_Reg;
class ENTBASE;
class SCRIPTMGR;

void ScriptOpenEntity(SCRIPTMGR *manager);

// ScriptMgrOpenTable for a table whose calls reach the entity tree: the
// tree's work a call causes (searches, walks, and what the inits, starts
// and destructions it runs look up) grows with the tree, so the nodes
// stepped over meanwhile are charged to the script's run after the call,
// one step each; a run that cannot afford them ends in a script error.
void ScriptOpenTreeTable(SCRIPTMGR *manager, const char *table, const luaL_Reg *functions);

// Argument index as an entity: null for nil, NULLENT and non-objects; a Lua
// error for an address that is no live entity.
ENTBASE *ScriptArgEntity(lua_State *L, int index);
// The same, but null is a Lua error too.
ENTBASE *ScriptArgLiveEntity(lua_State *L, int index);
// Publishes a class procedure as a global and admits it to CreateClass
// (shaped for EntPublishClassTable; context is the manager).
void ScriptPublishClass(void *manager, EntClassProc proc, const char *global);
