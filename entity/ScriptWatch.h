// The watchdog of the scripts' runs: a thread beside the window thread.
// The limits' hook comes only between instructions, and only every so many
// of them, while one instruction can take long (comparing or joining long
// texts, next over a sparse table). So every tick of a run that has lasted
// a tick, the watchdog makes the running Lua thread call its hook at its
// very next instruction or function call, a call made from inside a C
// function included (Lua allows lua_sethook from another thread for
// this), and tells the hook whether the run is past its deadline. The
// hook itself (checks, errors, the quit request) stays on the window thread.
// Time here is the work of the thread the run is on (PlatWorkMeter.h): its
// CPU time, or the watchdog's looks while it spends almost none; a busy
// machine, a stopped process or a message box waiting on the player spends
// none of a run's time.
#pragma once

#include <lua5.1/lua.h>

struct SCRIPTWATCH;

enum { SCRIPT_WATCH_TICK_MS = 50 };

// Null when the thread cannot be started.
SCRIPTWATCH *ScriptWatchStart(lua_Hook hook);
void ScriptWatchStop(SCRIPTWATCH *watch);
// The outermost run begins on thread L (and on the calling thread), with
// its deadline that many milliseconds on; and it ends. Past the deadline, a
// run from which nothing comes back to take the watchdog's wake-ups (no
// hook, poll or allocation) for marginMs more is in one library call that
// nothing can stop: the program ends then (PlatLastResort.h), with a
// message on the terminal and in the log.
void ScriptWatchBeginRun(SCRIPTWATCH *watch, lua_State *L, int milliseconds, int marginMs);
void ScriptWatchEndRun(SCRIPTWATCH *watch);
// L runs from now on (a resume, a nested run, or the return from one);
// returns the thread that ran before.
lua_State *ScriptWatchSwitch(SCRIPTWATCH *watch, lua_State *L);
// The thread that runs now; null between runs.
lua_State *ScriptWatchRunning(SCRIPTWATCH *watch);
// Whether the watchdog has woken the hook since the last call; taking the
// wake-up tells the watchdog the run came back.
bool ScriptWatchTakeTick(SCRIPTWATCH *watch);
bool ScriptWatchPastDeadline(SCRIPTWATCH *watch);
