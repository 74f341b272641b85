#include "platform/sys/PlatLastResort.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <thread>

#include "platform/sys/PlatSys.h"
#include "platform/sys/PlatWorkMeter.h"

namespace {
enum PLATLASTPHASE { PHASE_RUNNING, PHASE_ASKED, PHASE_ENDING, PHASE_DONE };

struct PLATLASTRESORT {
  PLATLASTWORDS lastWords = nullptr;
  int wake[2] = {-1, -1};  // written by the signal handler and the game thread
  std::thread thread;
  std::atomic<int> phase{PHASE_RUNNING};
  PLATWORKTHREAD game;  // the thread that started the last resort
  PLATWORKMETER meter;  // the game thread's work in the phase, on the last resort's thread
};
}  // namespace

static PLATLASTRESORT gLast;
static std::atomic<int> gSignalled{0};  // once asked, for good; read by every thread
static_assert(std::atomic<int>::is_always_lock_free, "stored by a signal handler");

enum { PLAT_LAST_RESORT_LOOK_MS = 20 };

static void PlatLastResortWake() {
  const char byte = 1;
  if (gLast.wake[1] >= 0)
    (void)!write(gLast.wake[1], &byte, 1);  // a full pipe is awake already
}

// Only the first signal wakes the thread: a flood of them must not keep
// it from ever finishing a look.
static void PlatLastResortOnSignal(int) {
  if (gSignalled.exchange(1) != 0)
    return;
  const int interrupted = errno;  // of the code the signal came into
  PlatLastResortWake();
  errno = interrupted;
}

bool PlatLastResortSignalled() { return gSignalled.load() != 0; }

void PlatLastResortEnd(const char *message) {
  signal(SIGPIPE, SIG_IGN);  // a reader gone is no reason to end otherwise
  char line[512];
  const int length = snprintf(line, sizeof line, "%s\n", message);
  PlatSysWriteNow(STDERR_FILENO, line, length < 0 ? 0 : length < (int)sizeof line ? (size_t)length : sizeof line - 1);
  if (gLast.lastWords)
    gLast.lastWords(line);
  _exit(PLAT_EXIT_LAST_RESORT);
}

static bool PlatLastResortWatching(int phase) { return phase == PHASE_ASKED || phase == PHASE_ENDING; }

// Waits for news, or for one look's length while a phase is watched: true
// when the look's whole length passed.
static bool PlatLastResortWait(int phase) {
  pollfd wake = {gLast.wake[0], POLLIN, 0};
  const int woken = poll(&wake, 1, PlatLastResortWatching(phase) ? PLAT_LAST_RESORT_LOOK_MS : -1);
  if (woken > 0) {
    char drained[64];
    while (read(gLast.wake[0], drained, sizeof drained) > 0) {
    }
  }
  return woken == 0;
}

// Moves on from the phase seen last to the one the others set, counting
// the game thread's work in it from now.
static void PlatLastResortTake(int *seen) {
  if (gSignalled) {
    int running = PHASE_RUNNING;
    gLast.phase.compare_exchange_strong(running, PHASE_ASKED);
  }
  const int phase = gLast.phase.load();
  if (phase != *seen) {
    *seen = phase;
    PlatWorkMeterBegin(&gLast.meter, gLast.game, PLAT_LAST_RESORT_LOOK_MS);
  }
}

static void PlatLastResortLook(int phase) {
  PlatWorkMeterLook(&gLast.meter);
  const bool asked = phase == PHASE_ASKED;
  if (PlatWorkPast(gLast.meter.done, PLATWORK(), asked ? PLAT_QUIT_TAKE_UP_CPU_MS : PLAT_QUIT_END_CPU_MS,
                   asked ? PLAT_QUIT_TAKE_UP_IDLE_MS : PLAT_QUIT_END_IDLE_MS))
    PlatLastResortEnd(asked ? "The program was asked to end and did not in time: ending it now."
                            : "The program did not finish ending in time: ending it now.");
}

static void PlatLastResortLoop() {
  int seen = PHASE_RUNNING;
  bool looked = false;  // the last wait ran a whole look
  for (;;) {
    const int before = seen;
    PlatLastResortTake(&seen);
    if (seen == PHASE_DONE)
      return;
    if (looked && seen == before && PlatLastResortWatching(seen))
      PlatLastResortLook(seen);
    looked = PlatLastResortWait(seen);
  }
}

// The terminal's hang-up asks for the end as SIGTERM does. A reader gone
// and a file grown past the size limit fail the write that met them and
// end nothing.
static int PlatLastResortTakeSignals() {
  struct sigaction action = {};
  action.sa_handler = PlatLastResortOnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  int result = 0;
  for (int quit : {SIGTERM, SIGINT, SIGHUP})
    result |= sigaction(quit, &action, nullptr);
  for (int ignored : {SIGPIPE, SIGXFSZ})
    result |= signal(ignored, SIG_IGN) == SIG_ERR ? -1 : 0;
  return result == 0 ? 0 : -1;
}

int PlatLastResortStart(PLATLASTWORDS lastWords) {
  if (gLast.wake[0] >= 0)
    return 0;
  const int signals = PlatLastResortTakeSignals();  // before the thread: a signal now is kept
  if (pipe2(gLast.wake, O_CLOEXEC | O_NONBLOCK) != 0)
    return -1;
  gLast.lastWords = lastWords;
  gLast.game = PlatWorkMeterCaller();
  try {
    gLast.thread = std::thread(PlatLastResortLoop);
  } catch (const std::system_error &) {
    return -1;
  }
  gLast.thread.detach();  // it may have to outlive every static destructor
  return signals;
}

static void PlatLastResortMoveTo(int from, int to) {
  if (gLast.phase.compare_exchange_strong(from, to))
    PlatLastResortWake();
}

void PlatLastResortQuitAsked() { PlatLastResortMoveTo(PHASE_RUNNING, PHASE_ASKED); }

void PlatLastResortQuitTakenUp() {
  PlatLastResortMoveTo(PHASE_RUNNING, PHASE_ENDING);
  PlatLastResortMoveTo(PHASE_ASKED, PHASE_ENDING);
}

void PlatLastResortStop() {
  gLast.phase.store(PHASE_DONE);
  PlatLastResortWake();
}
