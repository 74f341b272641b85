// The one way from Lua into the engine's C++: every binding of the engine's
// tables is called through this guard. Lua's frames are C and unwind by
// longjmp, so no C++ exception may cross them: a binding that runs out of
// memory (std::bad_alloc from anywhere below it) fails with Lua's memory
// error, any other exception with a Lua error. The scripts' memory ceiling
// (ScriptMemory.h) is kept here: while the scripts hold more than it, no
// binding is called (Lua's memory error instead), and a binding that made
// the engine hold past it, or was refused a holding, fails with that error
// once it is done. So does one that the engine refused something else on
// the way (ScriptGuardRefuse), with the engine's message.
#pragma once

struct lua_State;
typedef int (*lua_CFunction)(lua_State *L);

// Calls binding with L's arguments; its results.
int ScriptGuardCall(lua_State *L, lua_CFunction binding);
// Pushes a C function that calls binding through the guard.
void ScriptGuardPush(lua_State *L, lua_CFunction binding);
// The engine refused what a script asked of it (message: a static text):
// every binding under way fails with that message once it is done.
void ScriptGuardRefuse(const char *message);
