// The coroutine table as scripts get it: resume and wrap tell the limits
// which thread runs (the watchdog wakes that one), and a coroutine of a run
// that is being stopped is not resumed: its resumer fails at once, so a tree
// of fresh coroutines cannot outlive the run's budget. Otherwise as Lua's.
#pragma once

struct lua_State;

// Wraps coroutine.resume and coroutine.wrap of L's globals.
void ScriptWrapCoroutines(lua_State *L);
