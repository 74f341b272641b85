// The scripts' memory: Lua's allocator for the one state, with a ceiling
// that also counts what scripts make through the engine.
// - The state's blocks and the entities made inside runs (each charged
//   SCRIPT_ENTITY_BYTES until it goes) share SCRIPTLIMITS::memoryLimit; past
//   it Lua reports "not enough memory", and a binding that made entities
//   beyond it fails with the same error.
// - The engine's own calls get SCRIPT_MEMORY_RESERVE above the ceiling
//   (ScriptLimitEngineCall), so a script that holds all its memory cannot
//   make them fail where nothing catches them.
// - The allocator is a poll point of the runs (ScriptLimits.h): a run that
//   is spent, late, or quitting at a watchdog's wake-up gets its growth
//   refused, so work inside one library call that allocates as it goes
//   (interning texts, building tables) stops there too.
#pragma once

#include <cstddef>

struct lua_State;
struct SCRIPTLIMITS;

enum { SCRIPT_ENTITY_BYTES = 1024 };  // an entity, its node and its records, rounded up

// The allocator given to lua_newstate, with the limits as its data.
void *ScriptMemoryAlloc(void *limits, void *block, size_t oldSize, size_t newSize);
// Charges the entities of the engine to these limits from now on (null:
// none). Entities made inside a run are charged to it until they go.
void ScriptMemoryChargeEntities(SCRIPTLIMITS *limits);
// A full collection the engine makes unprotected: the one thing it
// allocates, the string table's smaller copy, is granted.
void ScriptMemoryCollect(SCRIPTLIMITS *limits, lua_State *L);
// Raises Lua's own memory error in L (status LUA_ERRMEM).
int ScriptMemoryError(lua_State *L);
// Raises it when that many more bytes would pass the ceiling of a run.
void ScriptMemoryAfford(lua_State *L, size_t bytes);
// Bytes charged for entities; whether the scripts hold more than the
// ceiling in all.
size_t ScriptMemoryCharged(lua_State *L);
bool ScriptMemoryOver(lua_State *L);
