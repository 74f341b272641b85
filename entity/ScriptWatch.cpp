#include "entity/ScriptWatch.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

typedef std::chrono::steady_clock SCRIPTCLOCK;

struct SCRIPTWATCH {
  lua_Hook hook = nullptr;
  std::thread thread;
  // Held while the running thread is poked, so that it cannot stop running
  // (and be collected) in between.
  std::mutex lock;
  std::condition_variable wake;
  bool stopping = false;
  lua_State *running = nullptr;  // null between runs
  uint64_t run = 0;              // counts the outermost runs
  SCRIPTCLOCK::time_point deadline;
  std::atomic<bool> ticked{false};
  std::atomic<bool> late{false};
};

// Pokes only a run it has already seen at the tick before: short runs,
// nearly all of them, are never disturbed.
static void ScriptWatchLoop(SCRIPTWATCH *watch) {
  std::unique_lock<std::mutex> hold(watch->lock);
  uint64_t seen = 0;
  while (!watch->stopping) {
    watch->wake.wait_for(hold, std::chrono::milliseconds(SCRIPT_WATCH_TICK_MS));
    if (watch->stopping || !watch->running)
      continue;
    if (watch->run != seen) {
      seen = watch->run;
      continue;
    }
    if (SCRIPTCLOCK::now() >= watch->deadline)
      watch->late = true;
    watch->ticked = true;
    lua_sethook(watch->running, watch->hook, LUA_MASKCOUNT, 1);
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

void ScriptWatchBeginRun(SCRIPTWATCH *watch, lua_State *L, int milliseconds) {
  std::lock_guard<std::mutex> guard(watch->lock);
  watch->running = L;
  watch->run++;
  watch->deadline = SCRIPTCLOCK::now() + std::chrono::milliseconds(milliseconds);
  watch->ticked = false;
  watch->late = false;
}

void ScriptWatchEndRun(SCRIPTWATCH *watch) {
  std::lock_guard<std::mutex> guard(watch->lock);
  watch->running = nullptr;
}

lua_State *ScriptWatchSwitch(SCRIPTWATCH *watch, lua_State *L) {
  std::lock_guard<std::mutex> guard(watch->lock);
  lua_State *before = watch->running;
  watch->running = L;
  return before;
}

// Asked at every hook: a plain load first, the exchange only after a tick.
bool ScriptWatchTakeTick(SCRIPTWATCH *watch) {
  return watch->ticked.load(std::memory_order_acquire) && watch->ticked.exchange(false);
}

bool ScriptWatchPastDeadline(SCRIPTWATCH *watch) { return watch->late.load(std::memory_order_acquire); }
