#include "platform/sys/PlatLastResort.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>

typedef std::chrono::steady_clock PLATCLOCK;

namespace {
enum PLATLASTPHASE { PHASE_RUNNING, PHASE_ASKED, PHASE_ENDING, PHASE_DONE };

struct PLATLASTRESORT {
  PLATLASTWORDS lastWords = nullptr;
  PLATQUITPOST postQuit = nullptr;
  int wake[2] = {-1, -1};  // written by the signal handler and the window thread
  std::thread thread;
  std::atomic<int> phase{PHASE_RUNNING};
  PLATCLOCK::time_point since;  // the thread's own, as cpuSince
  long long cpuSince = 0;       // the process's CPU time, in ms
};
}  // namespace

static PLATLASTRESORT gLast;
static volatile sig_atomic_t gSignalled = 0;

static void PlatLastResortWake() {
  const char byte = 1;
  if (gLast.wake[1] >= 0)
    (void)!write(gLast.wake[1], &byte, 1);  // a full pipe is awake already
}

static void PlatLastResortOnSignal(int) {
  const int saved = errno;
  gSignalled = 1;
  PlatLastResortWake();
  errno = saved;
}

void PlatLastResortEnd(const char *message) {
  char line[512];
  const int length = snprintf(line, sizeof line, "%s\n", message);
  (void)!write(STDERR_FILENO, line, length > 0 && length < (int)sizeof line ? (size_t)length : strlen(line));
  if (gLast.lastWords)
    gLast.lastWords(line);
  _exit(PLAT_EXIT_LAST_RESORT);
}

enum { PLAT_LAST_RESORT_LOOK_MS = 20 };  // between looks at the CPU time

static long long PlatLastResortCpuMs() {
  timespec used = {};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return (long long)used.tv_sec * 1000 + used.tv_nsec / 1000000;
}

// How long to wait for news before looking again: -1 while nothing is
// watched, 0 once the phase's time is up.
static int PlatLastResortTimeout(int phase) {
  if (phase != PHASE_ASKED && phase != PHASE_ENDING)
    return -1;
  const bool asked = phase == PHASE_ASKED;
  const long long cpuLeft =
      (asked ? PLAT_QUIT_TAKE_UP_CPU_MS : PLAT_QUIT_END_CPU_MS) - (PlatLastResortCpuMs() - gLast.cpuSince);
  const long long clockLeft =
      (asked ? PLAT_QUIT_TAKE_UP_CLOCK_MS : PLAT_QUIT_END_CLOCK_MS) -
      std::chrono::duration_cast<std::chrono::milliseconds>(PLATCLOCK::now() - gLast.since).count();
  if (cpuLeft <= 0 || clockLeft <= 0)
    return 0;
  return (int)std::min<long long>({clockLeft, cpuLeft, PLAT_LAST_RESORT_LOOK_MS});
}

// Moves on from the phase seen last to the one the others set, starting
// its clock.
static void PlatLastResortTake(int *seen) {
  if (gSignalled) {
    gSignalled = 0;
    int running = PHASE_RUNNING;
    gLast.phase.compare_exchange_strong(running, PHASE_ASKED);
    if (gLast.postQuit)
      gLast.postQuit();
  }
  const int phase = gLast.phase.load();
  if (phase != *seen) {
    *seen = phase;
    gLast.since = PLATCLOCK::now();
    gLast.cpuSince = PlatLastResortCpuMs();
  }
}

static void PlatLastResortLoop() {
  int seen = PHASE_RUNNING;
  for (;;) {
    PlatLastResortTake(&seen);
    if (seen == PHASE_DONE)
      return;
    const int timeout = PlatLastResortTimeout(seen);
    if (timeout == 0)
      PlatLastResortEnd(seen == PHASE_ASKED
                            ? "The program was asked to end and did not in time: ending it now."
                            : "The program did not finish ending in time: ending it now.");
    pollfd wake = {gLast.wake[0], POLLIN, 0};
    if (poll(&wake, 1, timeout) > 0) {
      char drained[64];
      while (read(gLast.wake[0], drained, sizeof drained) > 0) {
      }
    }
  }
}

static int PlatLastResortTakeSignals() {
  struct sigaction action = {};
  action.sa_handler = PlatLastResortOnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGINT, &action, nullptr) == 0 ? 0 : -1;
}

int PlatLastResortStart(PLATLASTWORDS lastWords, PLATQUITPOST postQuit) {
  if (gLast.wake[0] >= 0)
    return 0;
  if (pipe2(gLast.wake, O_CLOEXEC | O_NONBLOCK) != 0)
    return -1;
  gLast.lastWords = lastWords;
  gLast.postQuit = postQuit;
  try {
    gLast.thread = std::thread(PlatLastResortLoop);
  } catch (const std::system_error &) {
    return -1;
  }
  gLast.thread.detach();  // it may have to outlive every static destructor
  return PlatLastResortTakeSignals();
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
