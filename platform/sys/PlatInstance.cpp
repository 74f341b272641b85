#include "platform/sys/PlatInstance.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/sys/PlatFs.h"

static volatile sig_atomic_t gRaiseRequested = 0;
static char gLastError[128];
static int gHeldHandle = -1;
static PLATINSTANCEHOOK gLockedHook = nullptr;

static void PlatInstanceOnRaise(int) { gRaiseRequested = 1; }

// The process holding the lock on what fd is open on, from the kernel's own
// list of locks ("1: FLOCK  ADVISORY  WRITE 4693 fe:00:10953528 0 EOF", a
// waiter marked "->"): no file that anyone could write names it. 0 when
// none is found.
static long PlatInstanceHolder(int fd) {
  struct stat st;
  FILE *locks = fstat(fd, &st) == 0 ? fopen("/proc/locks", "re") : nullptr;
  if (!locks)
    return 0;
  char line[256];
  long holder = 0;
  while (!holder && fgets(line, sizeof line, locks)) {
    char kind[16];
    long pid = 0;
    unsigned int devMajor = 0, devMinor = 0;
    unsigned long long inode = 0;
    if (sscanf(line, "%*d: %15s %*s %*s %ld %x:%x:%llu", kind, &pid, &devMajor, &devMinor, &inode) == 5 &&
        strcmp(kind, "FLOCK") == 0 && devMajor == major(st.st_dev) &&
        devMinor == minor(st.st_dev) && inode == st.st_ino)
      holder = pid;
  }
  fclose(locks);
  return holder;
}

static void PlatInstanceAskHolder(int fd) {
  const long pid = PlatInstanceHolder(fd);
  if (pid > 1 && pid != (long)getpid())
    kill((pid_t)pid, SIGUSR1);
}

static int PlatInstanceFail(const char *what, int error) {
  snprintf(gLastError, sizeof gLastError, "%s: %s", what, strerror(error));
  return -1;
}

void PlatInstanceSetLockedHook(PLATINSTANCEHOOK fn) { gLockedHook = fn; }

int PlatInstanceLock(const char *folder, int *held) {
  *held = 0;
  gLastError[0] = 0;
  // A second copy asks the moment the lock is taken, and the signal's
  // default action would end this copy: it is heard before then.
  struct sigaction action = {}, previous;
  action.sa_handler = PlatInstanceOnRaise;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &action, &previous);
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    sigaction(SIGUSR1, &previous, nullptr);
    return PlatInstanceFail("it cannot be opened", error);
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      *held = 1;
      PlatInstanceAskHolder(fd);
    }
    close(fd);
    sigaction(SIGUSR1, &previous, nullptr);
    return error == EWOULDBLOCK ? -1 : PlatInstanceFail("it cannot be locked", error);
  }
  if (gLockedHook)
    gLockedHook();
  // The saves go where the lock is, whatever the path leads to later; what
  // a copy killed mid-save left there is swept, no other copy writing now.
  PlatFsHoldFolder(folder, fd);
  PlatFsSweepTemps(folder);
  gHeldHandle = fd;
  return fd;
}

void PlatInstanceUnlock(int handle) {
  if (handle < 0)
    return;
  if (handle == gHeldHandle) {
    PlatFsHoldFolder(nullptr, -1);
    gHeldHandle = -1;
  }
  close(handle);
}

int PlatInstanceTakeRaiseRequest() {
  if (!gRaiseRequested)
    return 0;
  gRaiseRequested = 0;
  return 1;
}

const char *PlatInstanceLastError() { return gLastError; }
