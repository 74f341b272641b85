// The one way from Lua into the engine's C++: every binding of the engine's
// tables is called through this guard. Lua's frames are C and unwind by
// longjmp, so no C++ exception may cross them: a binding that runs out of
// memory (std::bad_alloc from anywhere below it) fails with Lua's memory
// error, any other exception with a Lua error, and a binding that made
// entities past the scripts' memory ceiling (ScriptMemory.h) fails with
// Lua's memory error once it is done.
#pragma once

struct lua_State;
typedef int (*lua_CFunction)(lua_State *L);

// Calls binding with L's arguments; its results.
int ScriptGuardCall(lua_State *L, lua_CFunction binding);
// Pushes a C function that calls binding through the guard.
void ScriptGuardPush(lua_State *L, lua_CFunction binding);
