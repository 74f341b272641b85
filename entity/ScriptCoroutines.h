// Threads that run inside other threads, as scripts get them:
// - coroutine.resume and coroutine.wrap are Lua's own, but for telling the
//   limits which thread runs (the watchdog wakes that one) around Lua's
//   resume, which always returns; a coroutine of a run that is being
//   stopped is not resumed: its resumer fails at once, so a tree of fresh
//   coroutines cannot outlive the run's budget; and a lack of memory while
//   the values are handed to a coroutine is the resumer's error, not the
//   program's end. Messages, results and depths are Lua's.
// - nesting: a thread that runs inside another (a coroutine resumed, a run
//   the engine starts inside a run: a script started or called by a
//   binding) goes on at the level of nested C calls of the one that started
//   it, so Lua's own limit holds across every entry of the engine and the
//   innermost fails ("C stack overflow") long before the window thread's
//   stack ends.
#pragma once

struct lua_State;

// Replaces coroutine.resume and coroutine.wrap of L's globals.
void ScriptWrapCoroutines(lua_State *L);
// Thread to runs inside thread from from now on.
void ScriptCoNest(lua_State *from, lua_State *to);
// Lua's panic for the state: an error that no call catches can only come
// from making room on a suspended coroutine (caught there) or a fault
// (logged).
int ScriptCoPanic(lua_State *L);
