// How much work one thread has done, as a thread that watches it sees it:
// the watched thread's own CPU time, and the time it was seen idle. A look
// in which the thread spent almost nothing (under PLAT_WORK_IDLE_SHARE of
// the look) and is not waiting for a processor is idle, counted by the
// share of it in which neither the machine (the kernel's CPU pressure) nor
// the program's own threads (their time queued for a processor: a program
// kept to a few processors starves there while the machine has some to
// spare) were kept waiting for a processor: a thread that waits on a peer
// that itself waits for one (the X server, the GL's or the mixer's
// threads) is slowed, not stuck. A wait that nothing breaks (the thread
// spends nothing from one look to the next) counts apart, by the same
// share but never under 1/PLAT_WORK_STILL_LEAST_SHARE of each look: a peer
// starved for long may hold one call for tens of seconds, and a thread
// blocked for good is still found so on a machine that never has a
// processor to spare.
// Bounds that judge the game by this count neither the clock nor other
// threads' work: a busy machine slows the game and its watcher alike, and a
// process stopped and continued has lost nothing, since its watcher did not
// look while it was stopped either.
//
// The watched thread must outlive every look at it: a watcher looks only
// while the thread is known to be inside what is watched.
#pragma once

enum {
  PLAT_WORK_IDLE_SHARE = 100,       // a look is idle when the thread spent under 1/100 of it
  PLAT_WORK_STILL_LEAST_SHARE = 8,  // an unbroken wait counts at least 1/8 of each look
};

// A thread as its watchers find it.
struct PLATWORKTHREAD {
  int clock = -1;  // its CPU-time clock
  int tid = -1;    // its id in the system, for its state
};

// What one look reads of the thread, its program and the machine.
struct PLATWORKREADING {
  long long cpuNs = -1;     // the thread's CPU time; -1 when it cannot be read
  bool runnable = false;    // on a run queue: running or waiting for a processor
  long long clockUs = 0;    // the monotonic clock
  long long stallUs = -1;   // the machine's time with a task kept waiting for a processor; -1 unknown
  bool crowded = false;     // stallUs unknown: as many tasks runnable as processors at the look
  long long queuedNs = -1;  // the program's threads' time waiting for a processor, summed; -1 unknown
};

// What the thread has done since the meter began.
struct PLATWORK {
  long long cpuNs = 0;    // its CPU time
  long long idleUs = 0;   // its idle looks, each by its share with a processor to spare
  long long waits = 0;    // the unbroken waits begun
  long long stillUs = 0;  // the looks of the unbroken wait under way, by their share; 0 when none
};

struct PLATWORKMETER {
  PLATWORKTHREAD thread;
  int lookMs = 0;
  PLATWORKREADING last;  // at the look before
  PLATWORK done;
};

// On the thread to be watched: how its watchers find it.
PLATWORKTHREAD PlatWorkMeterCaller();
// The calling thread's own CPU time in microseconds; -1 when unknown.
long long PlatWorkThreadCpuUs();
// On the watcher: counts the work of that thread from now, at looks lookMs apart.
void PlatWorkMeterBegin(PLATWORKMETER *meter, PLATWORKTHREAD thread, int lookMs);
// One look, made after the watcher's own wait of one look's length.
void PlatWorkMeterLook(PLATWORKMETER *meter);
// The same from readings taken elsewhere (PlatWorkMeterRead), and the
// readings alone: how a look counts, apart from what it reads.
void PlatWorkMeterCount(PLATWORKMETER *meter, const PLATWORKREADING &now);
PLATWORKREADING PlatWorkMeterRead(PLATWORKTHREAD thread);
// Moves the look before to now without counting the time between (time
// that is not the thread's to answer for).
void PlatWorkMeterSkip(PLATWORKMETER *meter);
// Whether the work done since mark reached either bound: cpuMs of its CPU
// time, or idleMs of idle looks or of one unbroken wait.
bool PlatWorkPast(const PLATWORK &done, const PLATWORK &mark, int cpuMs, int idleMs);

// The calling thread waits on the player (a message box) from now, or no
// longer: watchers that judge the thread's runs do not count the wait.
void PlatWorkAwaitPlayer(bool awaiting);
bool PlatWorkAwaitsPlayer(PLATWORKTHREAD thread);
