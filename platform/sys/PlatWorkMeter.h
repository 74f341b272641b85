// How much work one thread has done, as a thread that watches it sees it:
// the watched thread's own CPU time, and the looks at which it had spent
// none since the look before while it was not even waiting for a processor
// (blocked in a call, or the process stopped). Bounds that judge the game
// by this count neither the clock nor other threads' work: a busy machine
// slows the game and its watcher alike, and a process stopped and continued
// has lost nothing, since its watcher did not look while it was stopped
// either.
//
// The watched thread must outlive every look at it: a watcher looks only
// while the thread is known to be inside what is watched.
#pragma once

// A thread as its watchers find it.
struct PLATWORKTHREAD {
  int clock = -1;  // its CPU-time clock
  int tid = -1;    // its id in the system, for its state
};

// What the thread has done since the meter began.
struct PLATWORK {
  long long cpuUs = 0;      // its CPU time
  long long idleLooks = 0;  // looks at which it had spent nothing, not runnable
};

struct PLATWORKMETER {
  PLATWORKTHREAD thread;
  long long lastCpuUs = -1;  // its CPU time at the last look
  PLATWORK done;
};

// On the thread to be watched: how its watchers find it.
PLATWORKTHREAD PlatWorkMeterCaller();
// On the watcher: counts the work of that thread from now.
void PlatWorkMeterBegin(PLATWORKMETER *meter, PLATWORKTHREAD thread);
// One look, made after the watcher's own wait of one look's length: adds
// the CPU time the thread spent since the last look, or one idle look when
// it spent none and is not waiting for a processor (or cannot be read).
void PlatWorkMeterLook(PLATWORKMETER *meter);
// Whether the work done since mark reached either bound: cpuMs of its CPU
// time, or idleMs of idle looks counted at lookMs each.
bool PlatWorkPast(const PLATWORK &done, const PLATWORK &mark, int cpuMs, int idleMs, int lookMs);
