#include "entity/ScriptWatch.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "platform/sys/PlatLastResort.h"
#include "platform/sys/PlatWorkMeter.h"

// The window thread starts and ends runs and switches threads with plain
// atomic stores, thousands of times a frame at most; the watchdog looks
// twenty times a second. A thread the watchdog may be poking must not be
// let go meanwhile: the window thread stores the thread that runs next,
// then waits while a poke is under way (it sees the poke, or the watchdog
// sees the new thread). So the thread that runs is alive while a look
// reads its clock.
struct SCRIPTWATCH {
  lua_Hook hook = nullptr;
  std::thread thread;
  std::mutex lock;  // for the watchdog's sleep and its stop only
  std::condition_variable wake;
  bool stopping = false;
  std::atomic<lua_State *> running{nullptr};  // null between runs
  std::atomic<uint64_t> run{0};               // counts the outermost runs
  std::atomic<int> clock{-1}, tid{-1};        // the thread the run is on (PLATWORKTHREAD)
  std::atomic<int> milliseconds{0};           // the run's time
  std::atomic<int> marginMs{0};               // past it, a run that does not come back ends the program
  std::atomic<bool> poking{false};
  std::atomic<bool> ticked{false};  // a wake-up nobody has taken yet
  std::atomic<bool> late{false};
};

// The watchdog's own account of the run it watches.
struct SCRIPTWATCHSIGHT {
  uint64_t run = 0;
  PLATWORKMETER meter;  // the run's work since the watchdog first saw it
  PLATWORK cameBack;    // the work done when it last came back, once late
};

// Nothing has come back since the deadline: no hook, poll or allocation
// took a wake-up for the whole margin. The window thread is in one library
// call that neither calls nor allocates (a table rehashed through one long
// collision chain, say), and nothing but the end of the process can stop
// it.
static void ScriptWatchGiveUp(int allowedMs) {
  char message[256];
  snprintf(message, sizeof message,
           "A script ran past its deadline (%d ms) in one library call that could not be stopped: "
           "ending the program.",
           allowedMs);
  PlatLastResortEnd(message);
}

// The run's time and the margin are its thread's own work: its CPU time,
// or while it spends none, the watchdog's looks at it. The wake-up the
// look before left is taken by whatever comes back from the run.
static void ScriptWatchJudge(SCRIPTWATCH *watch, SCRIPTWATCHSIGHT *sight) {
  const int allowed = watch->milliseconds.load();
  const PLATWORK &done = sight->meter.done;
  if (!watch->late) {
    if (PlatWorkPast(done, PLATWORK(), allowed, allowed)) {
      watch->late = true;
      sight->cameBack = done;
    }
    return;
  }
  const int margin = watch->marginMs.load();
  if (!watch->ticked.load())
    sight->cameBack = done;
  else if (PlatWorkPast(done, sight->cameBack, margin, margin))
    ScriptWatchGiveUp(allowed);
}

// Pokes only a run it has already seen at the tick before: short runs,
// nearly all of them, are never disturbed. The deadline counts from the
// tick that first saw the run, so a run has its whole time and at most a
// tick more. A message box that holds the run waits on the player, which
// is no part of the run's time.
static void ScriptWatchLook(SCRIPTWATCH *watch, SCRIPTWATCHSIGHT *sight) {
  watch->poking = true;
  lua_State *running = watch->running;
  const uint64_t run = watch->run.load(std::memory_order_relaxed);
  if (running && run != sight->run) {
    sight->run = run;
    PLATWORKTHREAD thread;
    thread.clock = watch->clock.load(std::memory_order_relaxed);
    thread.tid = watch->tid.load(std::memory_order_relaxed);
    PlatWorkMeterBegin(&sight->meter, thread, SCRIPT_WATCH_TICK_MS);
  } else if (running && PlatWorkAwaitsPlayer(sight->meter.thread)) {
    PlatWorkMeterSkip(&sight->meter);
  } else if (running) {
    PlatWorkMeterLook(&sight->meter);
    ScriptWatchJudge(watch, sight);
    watch->ticked = true;
    lua_sethook(running, watch->hook, LUA_MASKCOUNT | LUA_MASKCALL, 1);
  }
  watch->poking = false;
}

static void ScriptWatchLoop(SCRIPTWATCH *watch) {
  SCRIPTWATCHSIGHT sight;
  std::unique_lock<std::mutex> hold(watch->lock);
  while (!watch->stopping) {
    watch->wake.wait_for(hold, std::chrono::milliseconds(SCRIPT_WATCH_TICK_MS));
    if (!watch->stopping)
      ScriptWatchLook(watch, &sight);
  }
}

SCRIPTWATCH *ScriptWatchStart(lua_Hook hook) {
  SCRIPTWATCH *watch = new (std::nothrow) SCRIPTWATCH;
  if (!watch)
    return nullptr;
  watch->hook = hook;
  try {
    watch->thread = std::thread(ScriptWatchLoop, watch);
  } catch (const std::system_error &) {
    delete watch;
    return nullptr;
  }
  return watch;
}

void ScriptWatchStop(SCRIPTWATCH *watch) {
  if (!watch)
    return;
  {
    std::lock_guard<std::mutex> guard(watch->lock);
    watch->stopping = true;
  }
  watch->wake.notify_one();
  watch->thread.join();
  delete watch;
}

static lua_State *ScriptWatchSet(SCRIPTWATCH *watch, lua_State *L) {
  lua_State *before = watch->running.exchange(L);
  while (watch->poking)
    std::this_thread::yield();
  return before;
}

void ScriptWatchBeginRun(SCRIPTWATCH *watch, lua_State *L, int milliseconds, int marginMs) {
  watch->milliseconds.store(milliseconds, std::memory_order_relaxed);
  watch->marginMs.store(marginMs, std::memory_order_relaxed);
  watch->ticked.store(false, std::memory_order_relaxed);
  watch->late.store(false, std::memory_order_relaxed);
  const PLATWORKTHREAD thread = PlatWorkMeterCaller();
  watch->clock.store(thread.clock, std::memory_order_relaxed);
  watch->tid.store(thread.tid, std::memory_order_relaxed);
  watch->run.store(watch->run.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  ScriptWatchSet(watch, L);
}

void ScriptWatchEndRun(SCRIPTWATCH *watch) { ScriptWatchSet(watch, nullptr); }

lua_State *ScriptWatchSwitch(SCRIPTWATCH *watch, lua_State *L) { return ScriptWatchSet(watch, L); }

lua_State *ScriptWatchRunning(SCRIPTWATCH *watch) { return watch->running.load(std::memory_order_relaxed); }

// Asked at every hook: a plain load first, the exchange only after a tick.
bool ScriptWatchTakeTick(SCRIPTWATCH *watch) {
  return watch->ticked.load(std::memory_order_acquire) && watch->ticked.exchange(false);
}

bool ScriptWatchPastDeadline(SCRIPTWATCH *watch) { return watch->late.load(std::memory_order_acquire); }
