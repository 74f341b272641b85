// The scripts' memory: Lua's allocator for the one state, with a ceiling
// that also counts what scripts make the engine hold.
// - The state's blocks and every block the engine allocates while a
//   binding runs (ScriptGuard.h: entities, their nodes, what they load and
//   build, and what the GL keeps of it, until each is freed) share one
//   ceiling. Past it Lua reports "not enough memory" and the engine's
//   allocation is refused: the binding fails with the same error once it
//   is done.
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
struct PLATHEAPPAYER;

// The account of limits with the ceiling SCRIPT_MEMORY_LIMIT, opened before
// its state and closed after it. Open is false when there is no memory for
// it.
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
// The payer the bindings on L charge (null when L's account is not open).
const PLATHEAPPAYER *ScriptMemoryPayer(lua_State *L);
