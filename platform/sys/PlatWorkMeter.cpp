#include "platform/sys/PlatWorkMeter.h"

#include <fcntl.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

static long long PlatWorkMeterReadUs(int clock) {
  timespec used = {};
  if (clock == -1 || clock_gettime((clockid_t)clock, &used) != 0)
    return -1;
  return (long long)used.tv_sec * 1000000 + used.tv_nsec / 1000;
}

// A thread on a run queue, running or waiting for a processor, is given
// none of its time while it waits; one blocked, stopped or gone is not on
// one.
static bool PlatWorkMeterRunnable(int tid) {
  char path[64], stat[512];
  snprintf(path, sizeof path, "/proc/self/task/%d/stat", tid);
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const ssize_t length = read(fd, stat, sizeof stat - 1);
  close(fd);
  if (length <= 0)
    return false;
  stat[length] = 0;
  const char *name = strrchr(stat, ')');  // the name may hold anything
  return name && name[1] == ' ' && name[2] == 'R';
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

void PlatWorkMeterBegin(PLATWORKMETER *meter, PLATWORKTHREAD thread) {
  meter->thread = thread;
  meter->lastCpuUs = PlatWorkMeterReadUs(thread.clock);
  meter->done = PLATWORK();
}

void PlatWorkMeterLook(PLATWORKMETER *meter) {
  const long long now = PlatWorkMeterReadUs(meter->thread.clock);
  if (now >= 0 && meter->lastCpuUs >= 0 && now > meter->lastCpuUs)
    meter->done.cpuUs += now - meter->lastCpuUs;
  else if (!PlatWorkMeterRunnable(meter->thread.tid))
    meter->done.idleLooks++;
  if (now >= 0)
    meter->lastCpuUs = now;
}

bool PlatWorkPast(const PLATWORK &done, const PLATWORK &mark, int cpuMs, int idleMs, int lookMs) {
  return done.cpuUs - mark.cpuUs >= (long long)cpuMs * 1000 ||
         (done.idleLooks - mark.idleLooks) * lookMs >= (long long)idleMs;
}
