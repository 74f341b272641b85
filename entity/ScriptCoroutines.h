// The coroutine table as scripts get it: resume and wrap tell the limits
// which thread runs (the watchdog wakes that one) and tell them again when
// Lua's resume is over, however it ended; a coroutine of a run that is
// being stopped is not resumed: its resumer fails at once, so a tree of
// fresh coroutines cannot outlive the run's budget; and a lack of memory
// while the values are handed to a coroutine is the resumer's error, not
// the program's end. Otherwise as Lua's, its messages included.
#pragma once

struct lua_State;

// Wraps coroutine.resume and coroutine.wrap of L's globals.
void ScriptWrapCoroutines(lua_State *L);
