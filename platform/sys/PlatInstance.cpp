#include "platform/sys/PlatInstance.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

static volatile sig_atomic_t gRaiseRequested = 0;

static void PlatInstanceOnRaise(int) { gRaiseRequested = 1; }

static void PlatInstanceAskHolder(int fd) {
  char text[32] = {};
  ssize_t n = pread(fd, text, sizeof text - 1, 0);
  if (n <= 0)
    return;
  long pid = strtol(text, nullptr, 10);
  if (pid > 1 && pid != (long)getpid())
    kill((pid_t)pid, SIGUSR1);
}

// The lock is truncated and written: only a plain file of its own will do,
// never a link (symbolic or hard) to some other file, nor a FIFO or device.
static int PlatInstanceOpen(const char *path) {
  int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0)
    return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
    close(fd);
    return -1;
  }
  return fd;
}

int PlatInstanceLock(const char *path, int *held) {
  *held = 0;
  int fd = PlatInstanceOpen(path);
  if (fd < 0)
    return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    *held = 1;
    PlatInstanceAskHolder(fd);
    close(fd);
    return -1;
  }
  struct sigaction action = {};
  action.sa_handler = PlatInstanceOnRaise;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &action, nullptr);
  char text[32];
  int length = snprintf(text, sizeof text, "%ld\n", (long)getpid());
  // Without the number the lock still holds; only raise requests miss us.
  bool written = ftruncate(fd, 0) == 0 && pwrite(fd, text, (size_t)length, 0) == length;
  (void)written;
  return fd;
}

void PlatInstanceUnlock(int handle) {
  if (handle >= 0)
    close(handle);
}

int PlatInstanceTakeRaiseRequest() {
  if (!gRaiseRequested)
    return 0;
  gRaiseRequested = 0;
  return 1;
}
