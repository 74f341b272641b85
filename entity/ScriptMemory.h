// The scripts' memory: Lua's allocator for the one state, with a ceiling
// that also counts what scripts make the engine hold.
// - The state's blocks, the entities made inside runs (each charged its
//   object's size and SCRIPT_ENTITY_BYTES until it goes) and what entities
//   hold beyond their objects (EntLive.h: a particle pool, a mesh sized by
//   a property) when a run asks for it or the entity is one of theirs share
//   one ceiling. Past it Lua reports "not enough memory" and a holding is
//   refused (the entity does without); a binding that was refused a
//   holding, or made entities past the ceiling, fails with the same error
//   once it is done, and while the scripts hold more than the ceiling every
//   binding fails so before it is called (ScriptGuard.h).
// - The engine's own calls get SCRIPT_MEMORY_RESERVE above the ceiling
//   (ScriptLimitEngineCall), so a script that holds all its memory cannot
//   make them fail where nothing catches them.
// - The allocator is a poll point of the runs (ScriptLimits.h): a run that
//   is spent, late, or quitting at a watchdog's wake-up gets its growth
//   refused, so work inside one library call that allocates as it goes
//   (interning texts, building tables) stops there too.
// The account itself is this module's alone: the limits hold it, and only
// the functions here read or change it.
#pragma once

#include <cstddef>

struct lua_State;
struct SCRIPTLIMITS;
struct SCRIPTMEMORY;

enum { SCRIPT_ENTITY_BYTES = 1024 };  // an entity's node and records, rounded up; its object comes on top

// The account of limits with the ceiling SCRIPT_MEMORY_LIMIT, opened before
// its state and closed after it; entities are charged to it while it is
// open. Open is false when there is no memory for it.
bool ScriptMemoryOpen(SCRIPTLIMITS *limits);
void ScriptMemoryClose(SCRIPTLIMITS *limits);
// The allocator given to lua_newstate, with the limits as its data.
void *ScriptMemoryAlloc(void *limits, void *block, size_t oldSize, size_t newSize);
void ScriptMemorySetLimit(SCRIPTLIMITS *limits, size_t bytes);
size_t ScriptMemoryInUse(const SCRIPTLIMITS *limits);  // by the state's blocks
// A full collection the engine makes unprotected: the one thing it
// allocates, the string table's smaller copy, is granted.
void ScriptMemoryCollect(SCRIPTLIMITS *limits, lua_State *L);
// At the end of the outermost run: Lua 5.1 does not collect before it
// reports a lack of memory, so the garbage of a run that ran out goes now.
void ScriptMemoryEndRun(SCRIPTLIMITS *limits, lua_State *L);
// Raises Lua's own memory error in L (status LUA_ERRMEM).
int ScriptMemoryError(lua_State *L);
// Raises it when that many more bytes would pass the ceiling of a run.
void ScriptMemoryAfford(lua_State *L, size_t bytes);

// Around a binding: whether the scripts hold more than the ceiling before
// it, and whether the engine was refused a holding for them, or made
// entities past the ceiling, since the mark taken before it.
struct SCRIPTMEMORYMARK {
  size_t charged;
  unsigned refusals;
};
bool ScriptMemoryOver(lua_State *L);
SCRIPTMEMORYMARK ScriptMemoryMark(lua_State *L);
bool ScriptMemoryRefusedSince(lua_State *L, const SCRIPTMEMORYMARK &mark);
