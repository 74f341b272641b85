#include "platform/sys/PlatWorkMeter.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static long long PlatWorkMeterReadNs(clockid_t clock) {
  timespec used = {};
  if (clock_gettime(clock, &used) != 0)
    return -1;
  return (long long)used.tv_sec * 1000000000 + used.tv_nsec;
}

// A small file of /proc, whole, terminated; its length, or -1.
static int PlatWorkMeterReadProc(const char *path, char *text, int size) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return -1;
  const ssize_t length = read(fd, text, (size_t)size - 1);
  close(fd);
  if (length <= 0)
    return -1;
  text[length] = 0;
  return (int)length;
}

// A thread on a run queue, running or waiting for a processor, is given
// none of its time while it waits; one blocked, stopped or gone is not on
// one.
static bool PlatWorkMeterRunnable(int tid) {
  char path[64], stat[512];
  snprintf(path, sizeof path, "/proc/self/task/%d/stat", tid);
  if (PlatWorkMeterReadProc(path, stat, sizeof stat) < 0)
    return false;
  const char *name = strrchr(stat, ')');  // the name may hold anything
  return name && name[1] == ' ' && name[2] == 'R';
}

// The kernel's account of the time in which some task was kept waiting for
// a processor ("some ... total=" microseconds); -1 without it.
static long long PlatWorkMeterStallUs() {
  char text[256];
  if (PlatWorkMeterReadProc("/proc/pressure/cpu", text, sizeof text) < 0 || strncmp(text, "some ", 5) != 0)
    return -1;
  const char *total = strstr(text, " total=");
  const char *end = strchr(text, '\n');
  if (!total || (end && total > end))
    return -1;
  return strtoll(total + 7, nullptr, 10);
}

// The time every thread of the program has spent waiting for a processor
// ("run time, run delay, slices" of each one's schedstat), summed; -1
// without it. A thread gone takes its share along, so the sum may fall.
static long long PlatWorkMeterQueuedNs() {
  DIR *tasks = opendir("/proc/self/task");
  if (!tasks)
    return -1;
  long long queued = -1;
  while (const dirent *task = readdir(tasks)) {
    if (task->d_name[0] == '.')
      continue;
    char path[320], text[128];
    snprintf(path, sizeof path, "/proc/self/task/%s/schedstat", task->d_name);
    long long ran = 0, waited = 0;
    if (PlatWorkMeterReadProc(path, text, sizeof text) >= 0 && sscanf(text, "%lld %lld", &ran, &waited) == 2)
      queued = (queued < 0 ? 0 : queued) + waited;
  }
  closedir(tasks);
  return queued;
}

// Without that account: whether as many tasks are runnable as the machine
// has processors, the reader aside ("0.50 0.40 0.30 5/345 12345").
static bool PlatWorkMeterCrowded() {
  char text[128];
  if (PlatWorkMeterReadProc("/proc/loadavg", text, sizeof text) < 0)
    return false;
  int runnable = 0, tasks = 0;
  double averages[3];
  if (sscanf(text, "%lf %lf %lf %d/%d", &averages[0], &averages[1], &averages[2], &runnable, &tasks) != 5)
    return false;
  const long processors = sysconf(_SC_NPROCESSORS_ONLN);
  return processors > 0 && runnable - 1 >= processors;
}

PLATWORKREADING PlatWorkMeterRead(PLATWORKTHREAD thread) {
  PLATWORKREADING now;
  now.cpuNs = thread.clock == -1 ? -1 : PlatWorkMeterReadNs((clockid_t)thread.clock);
  now.runnable = PlatWorkMeterRunnable(thread.tid);
  now.clockUs = PlatWorkMeterReadNs(CLOCK_MONOTONIC) / 1000;
  now.stallUs = PlatWorkMeterStallUs();
  if (now.stallUs < 0)
    now.crowded = PlatWorkMeterCrowded();
  now.queuedNs = PlatWorkMeterQueuedNs();
  return now;
}

static PLATWORKTHREAD PlatWorkMeterFind() {
  PLATWORKTHREAD thread;
  clockid_t clock;
  if (pthread_getcpuclockid(pthread_self(), &clock) == 0)
    thread.clock = (int)clock;
  thread.tid = (int)gettid();
  return thread;
}

// Asked at every script run: found once per thread.
PLATWORKTHREAD PlatWorkMeterCaller() {
  static thread_local const PLATWORKTHREAD caller = PlatWorkMeterFind();
  return caller;
}

long long PlatWorkThreadCpuUs() {
  const long long ns = PlatWorkMeterReadNs(CLOCK_THREAD_CPUTIME_ID);
  return ns < 0 ? -1 : ns / 1000;
}

void PlatWorkMeterBegin(PLATWORKMETER *meter, PLATWORKTHREAD thread, int lookMs) {
  meter->thread = thread;
  meter->lookMs = lookMs;
  meter->last = PlatWorkMeterRead(thread);
  meter->done = PLATWORK();
}

// The share of lookUs that part is of the time between the readings.
static long long PlatWorkMeterShareUs(long long part, long long between, long long lookUs) {
  part = part < 0 ? 0 : part > between ? between : part;
  return lookUs * part / between;
}

// The part of a look of lookUs in which no processor was to spare: the
// share of the time between the readings in which the kernel saw a task
// waiting for one (without that account the whole look when the machine
// was crowded at it), or in which the program's threads waited for one,
// one at a time, whichever is more.
static long long PlatWorkMeterStarvedUs(const PLATWORKREADING &last, const PLATWORKREADING &now, long long lookUs) {
  const long long between = now.clockUs - last.clockUs;
  long long machine = now.crowded ? lookUs : 0, program = 0;
  if (between > 0 && now.stallUs >= 0 && last.stallUs >= 0)
    machine = PlatWorkMeterShareUs(now.stallUs - last.stallUs, between, lookUs);
  if (between > 0 && now.queuedNs >= 0 && last.queuedNs >= 0)
    program = PlatWorkMeterShareUs((now.queuedNs - last.queuedNs) / 1000, between, lookUs);
  return machine > program ? machine : program;
}

void PlatWorkMeterCount(PLATWORKMETER *meter, const PLATWORKREADING &now) {
  const PLATWORKREADING &last = meter->last;
  PLATWORK &done = meter->done;
  const long long spentNs = now.cpuNs >= 0 && last.cpuNs >= 0 && now.cpuNs > last.cpuNs ? now.cpuNs - last.cpuNs : 0;
  const long long lookUs = meter->lookMs * 1000LL;
  const long long spareUs = lookUs - PlatWorkMeterStarvedUs(last, now, lookUs);
  done.cpuNs += spentNs;
  if (spentNs == 0 && !now.runnable) {
    done.waits += done.stillUs == 0;
    const long long leastUs = lookUs / PLAT_WORK_STILL_LEAST_SHARE;
    done.stillUs += spareUs > leastUs ? spareUs : leastUs;
  } else {
    done.stillUs = 0;
  }
  if (!now.runnable && spentNs * PLAT_WORK_IDLE_SHARE < lookUs * 1000)
    done.idleUs += spareUs;
  meter->last = now;
}

void PlatWorkMeterLook(PLATWORKMETER *meter) { PlatWorkMeterCount(meter, PlatWorkMeterRead(meter->thread)); }

void PlatWorkMeterSkip(PLATWORKMETER *meter) {
  meter->last = PlatWorkMeterRead(meter->thread);
  meter->done.stillUs = 0;
}

bool PlatWorkPast(const PLATWORK &done, const PLATWORK &mark, int cpuMs, int idleMs) {
  const long long stillUs = done.waits == mark.waits ? done.stillUs - mark.stillUs : done.stillUs;
  return done.cpuNs - mark.cpuNs >= cpuMs * 1000000LL || done.idleUs - mark.idleUs >= idleMs * 1000LL ||
         stillUs >= idleMs * 1000LL;
}

static std::atomic<int> gPlayerAwaiter{-1};  // the thread a message box holds, one at a time

void PlatWorkAwaitPlayer(bool awaiting) {
  int me = (int)gettid(), none = -1;
  if (awaiting)
    gPlayerAwaiter.compare_exchange_strong(none, me);
  else
    gPlayerAwaiter.compare_exchange_strong(me, -1);
}

bool PlatWorkAwaitsPlayer(PLATWORKTHREAD thread) { return thread.tid != -1 && gPlayerAwaiter.load() == thread.tid; }
