// What one script run may take from the program. A run is everything from
// the moment the engine resumes or calls a script until it gets control back
// (runs started inside a run belong to it). Scripts are code from data, so
// a script that loops or grows for ever must end in a script error:
// - memory: the Lua state's allocator refuses to grow past a ceiling, and
//   Lua reports "not enough memory"; outside runs the engine's own calls
//   get a reserve above it, so they never fail where no error is caught;
// - work: an instruction-count hook spends a budget per run, and bytes
//   allocated and the worst-case work of the library's long C calls
//   (pattern searches, repeats, full collections) are charged to the same
//   budget; a spent budget raises "script ran too long" at the next hook,
//   and keeps raising it until the run has unwound;
// - quitting: the hook asks the program now and then whether the player
//   asked to quit, and stops the run then.
#pragma once

#include <cstddef>

struct lua_State;

// Whether the player asked to quit (window closed, SIGTERM): asked from
// inside long runs, while the program's own loop is not looking.
typedef bool (*SCRIPTQUITCHECK)();

enum : long long {
  SCRIPT_MEMORY_LIMIT = 256ll << 20,   // bytes the scripts' state may hold
  SCRIPT_MEMORY_RESERVE = 16ll << 20,  // above it, for the engine between runs
  SCRIPT_WORK_LIMIT = 100000000,       // steps (about one instruction each) per run
};

struct SCRIPTLIMITS {
  size_t memoryLimit = SCRIPT_MEMORY_LIMIT;
  size_t bytesInUse = 0;
  bool memoryRefused = false;  // in the current run
  long long workLimit = SCRIPT_WORK_LIMIT;
  long long workLeft = SCRIPT_WORK_LIMIT;
  int runs = 0;  // nested runs under way
  SCRIPTQUITCHECK quitCheck = nullptr;
  int hooksToQuitCheck = 0;
  bool quitting = false;  // once seen, every later run stops at its first hook
};

// A Lua state whose memory and runs the limits govern; null when Lua
// cannot start.
lua_State *ScriptLimitNewState(SCRIPTLIMITS *limits);
// Around every run; the outermost begin fills the budget, the outermost
// end collects the garbage of a run that ran out of memory.
void ScriptLimitBeginRun(lua_State *L);
void ScriptLimitEndRun(lua_State *L);
bool ScriptLimitQuitting(lua_State *L);
// Inside a run that is being stopped (spent, or the program closing).
bool ScriptLimitSpent(lua_State *L);
// Charges work done outside the interpreter's instructions; raises a Lua
// error with the message (the work is not done) when the run cannot afford
// it. Outside runs nothing is charged.
void ScriptLimitCharge(lua_State *L, double steps, const char *message);
// The body of a C closure that stands in for a library function: calls its
// upvalue 1 with the arguments as given and returns all its results.
int ScriptLimitCallWrapped(lua_State *L);
