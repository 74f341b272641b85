// The one way from Lua into the engine's C++: every binding of the engine's
// tables is called through this guard. Lua's frames are C and unwind by
// longjmp, so no C++ exception may cross them: a binding that runs out of
// memory (std::bad_alloc from anywhere below it) fails with Lua's memory
// error, any other exception with a Lua error.
// The scripts' memory ceiling (ScriptMemory.h) is kept here: while a
// binding runs, every block the engine allocates is asked of the scripts'
// account first and charged to it (platform/sys/PlatHeap.h), so past the
// ceiling the allocation is refused and the binding fails with that error
// once it is done; a binding that allocates nothing, or gives memory back
// (ScriptGuardGiveBack), goes through at the ceiling. So does a binding
// that the engine refused something else on the way (ScriptGuardRefuse),
// with the engine's message. A refusal counts against the binding it
// happened in only: a script that a binding runs is a run of its own, whose
// bindings' refusals are theirs.
#pragma once

#include "platform/sys/PlatHeap.h"

struct lua_State;
typedef int (*lua_CFunction)(lua_State *L);

// Calls binding with L's arguments; its results.
int ScriptGuardCall(lua_State *L, lua_CFunction binding);
// Pushes a C function that calls binding through the guard.
void ScriptGuardPush(lua_State *L, lua_CFunction binding);
// The engine refused what a script asked of it (message: a static text):
// the binding under way fails with that message once it is done.
void ScriptGuardRefuse(const char *message);
// The scripts' account refused the binding under way memory.
void ScriptGuardRefuseMemory();
// Whether the binding under way was refused anything so far.
bool ScriptGuardRefused();
// For the rest of the binding under way, what it allocates is charged but
// not refused: it is one that gives memory back (destroys, stops, unloads).
void ScriptGuardGiveBack();

// Runs and the engine's own calls on the state leave the bindings under way
// outside them: Suspend before, Resume after.
struct SCRIPTGUARDSTATE {
  struct SCRIPTGUARDFRAME *frame;
  PLATHEAPSCOPE scope;
};
SCRIPTGUARDSTATE ScriptGuardSuspend();
void ScriptGuardResume(SCRIPTGUARDSTATE state);
// After a protected call inside a run: whatever a Lua error unwound, no
// binding of the run is under way any more.
void ScriptGuardLanded();
