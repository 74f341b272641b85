#include "platform/sys/PlatFs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sys/PlatConfine.h"
#include "platform/sys/PlatPath.h"

static std::atomic<PLATFSWRITEFN> gWriteHook{nullptr};

void PlatFsSetWriteHook(PLATFSWRITEFN fn) { gWriteHook = fn; }

static std::atomic<PLATFSOPENFN> gOpenHook{nullptr};

void PlatFsSetOpenHook(PLATFSOPENFN fn) { gOpenHook = fn; }

static long PlatFsRawWrite(int fd, const void *buffer, size_t n) {
  PLATFSWRITEFN hook = gWriteHook;
  if (hook)
    return hook(fd, buffer, n);
  return (long)write(fd, buffer, n);
}

// Resolved host path; -1 when the engine path does not fit.
#define PLATFS_RESOLVE(var, path) \
  char var[PLATPATH_MAX];         \
  if (PlatPathResolve(path, var, sizeof var) != 0 || !var[0]) \
    return -1

// The held folder: its host path as the key (no trailing '/', "." for the
// current folder) and the layer's own descriptor of it.
static std::mutex gHeldLock;
static char gHeldPath[PLATPATH_MAX];
static size_t gHeldLength = 0;
static int gHeldFolder = -1;

// Length of a host path without its trailing '/' (a lone "/" stays).
static size_t PlatFsTrimmedLength(const char *host) {
  size_t n = strlen(host);
  while (n > 1 && host[n - 1] == '/')
    --n;
  return n;
}

static bool PlatFsIsHeldKey(const char *text, size_t n) {
  return gHeldLength == n && memcmp(gHeldPath, text, n) == 0;
}

// A host path naming the held folder itself or an entry directly in it: a
// copy of the folder's descriptor and the entry's name there ("." for the
// folder; a trailing '/' kept, as PlatConfineFind keeps it). -1 for any
// other path, also when nothing is held.
static int PlatFsHeldEntry(const char *host, char *name, size_t size) {
  const size_t n = PlatFsTrimmedLength(host);
  const char *slash = (const char *)memrchr(host, '/', n);
  const char *leaf = slash ? slash + 1 : host;
  const size_t leafLength = (size_t)(host + n - leaf);
  std::lock_guard<std::mutex> hold(gHeldLock);
  if (gHeldFolder < 0)
    return -1;
  if (PlatFsIsHeldKey(host, n)) {
    snprintf(name, size, ".");
  } else {
    const bool inside = slash ? PlatFsIsHeldKey(host, slash == host ? 1 : (size_t)(slash - host))
                              : PlatFsIsHeldKey(".", 1);
    // A name of dots alone ("." or "..") is left to the path.
    if (!inside || strspn(leaf, ".") >= leafLength ||
        (size_t)snprintf(name, size, "%s", leaf) >= size)
      return -1;
  }
  return fcntl(gHeldFolder, F_DUPFD_CLOEXEC, 0);
}

int PlatFsHoldFolder(const char *path, int fd) {
  char host[PLATPATH_MAX];
  const bool named = path && fd >= 0 && PlatPathResolve(path, host, sizeof host) == 0 && host[0];
  const int copy = named ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
  std::lock_guard<std::mutex> hold(gHeldLock);
  if (gHeldFolder >= 0)
    close(gHeldFolder);
  gHeldFolder = copy;
  gHeldLength = copy >= 0 ? PlatFsTrimmedLength(host) : 0;
  memcpy(gHeldPath, host, gHeldLength);
  return copy >= 0 || !path || fd < 0 ? 0 : -1;
}

// open(2) of a host path: through the held folder when the path lies in it,
// else as PlatConfineOpen opens.
static int PlatFsOpenHost(const char *host, int flags, int mode) {
  char name[PLATPATH_MAX];
  const int folder = PlatFsHeldEntry(host, name, sizeof name);
  if (folder < 0)
    return PlatConfineOpen(host, flags, mode);
  const int fd = openat(folder, name, flags, mode);
  const int error = errno;
  close(folder);
  errno = error;
  return fd;
}

// The entry a host path names, by the same rule (see PlatConfineFind).
static int PlatFsFindHost(const char *host, PLATCONFINEENTRY *entry) {
  entry->folder = PlatFsHeldEntry(host, entry->name, sizeof entry->name);
  return entry->folder >= 0 ? 0 : PlatConfineFind(host, entry);
}

// The entry a path names, for an act on the entry itself.
template <typename Act>
static int PlatFsOnEntry(const char *path, Act act) {
  PLATFS_RESOLVE(host, path);
  PLATCONFINEENTRY entry;
  if (PlatFsFindHost(host, &entry) != 0)
    return -1;
  const bool done = act(entry);
  PlatConfineRelease(&entry);
  return done ? 0 : -1;
}

int PlatFsOpen(const char *path, int mode) {
  int flags;
  switch (mode) {
  case PLATFS_READ: flags = O_RDONLY; break;
  case PLATFS_WRITE: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
  case PLATFS_WRITEKEEP: flags = O_WRONLY | O_CREAT; break;
  case PLATFS_APPEND: flags = O_WRONLY | O_CREAT | O_APPEND; break;
  default: return -1;
  }
  PLATFS_RESOLVE(host, path);
  // Non-blocking while we look: a FIFO would wait for its other end for
  // ever. Only regular files are data; folders, FIFOs and devices are not.
  int fd;
  do
    fd = PlatFsOpenHost(host, flags | O_CLOEXEC | O_NONBLOCK, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0)
    return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return -1;
  }
  PLATFSOPENFN hook = gOpenHook;
  if (hook && mode == PLATFS_READ)
    hook(host);
  return fd;
}

void PlatFsClose(int fd) {
  if (fd >= 0)
    close(fd);
}

int PlatFsRead(int fd, void *buffer, size_t n) {
  size_t done = 0;
  while (done < n) {
    ssize_t got = read(fd, (char *)buffer + done, n - done);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return -1;
    if (got == 0)
      break;
    done += (size_t)got;
  }
  return (int)done;
}

int PlatFsWrite(int fd, const void *buffer, size_t n) {
  size_t done = 0;
  while (done < n) {
    long put = PlatFsRawWrite(fd, (const char *)buffer + done, n - done);
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0)
      return -1;
    done += (size_t)put;
  }
  return (int)done;
}

int64_t PlatFsSeek(int fd, int64_t offset, int whence) {
  static const int kWhence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (whence < 0 || whence > 2)
    return -1;
  return lseek(fd, (off_t)offset, kWhence[whence]);
}

int64_t PlatFsSize(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0)
    return -1;
  return st.st_size;
}

int PlatFsDelete(const char *path) {
  return PlatFsOnEntry(path, [](const PLATCONFINEENTRY &entry) {
    struct stat st;
    return fstatat(entry.folder, entry.name, &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode) &&
           unlinkat(entry.folder, entry.name, 0) == 0;
  });
}

int PlatFsRename(const char *from, const char *to) {
  return PlatFsOnEntry(from, [to](const PLATCONFINEENTRY &source) {
    return PlatFsOnEntry(to, [&source](const PLATCONFINEENTRY &target) {
             return renameat(source.folder, source.name, target.folder, target.name) == 0;
           }) == 0;
  });
}

// renameat2's no-replace rename; where the file system lacks it, a second
// name made by link (which never replaces either) and the first removed.
static bool PlatFsRenameNoReplace(const PLATCONFINEENTRY &source, const PLATCONFINEENTRY &target) {
  if (renameat2(source.folder, source.name, target.folder, target.name, RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS)
    return false;
  if (linkat(source.folder, source.name, target.folder, target.name, 0) != 0)
    return false;
  unlinkat(source.folder, source.name, 0);
  return true;
}

int PlatFsRenameNew(const char *from, const char *to) {
  return PlatFsOnEntry(from, [to](const PLATCONFINEENTRY &source) {
    return PlatFsOnEntry(to, [&source](const PLATCONFINEENTRY &target) {
             return PlatFsRenameNoReplace(source, target);
           }) == 0;
  });
}

int PlatFsPinName(const char *path, char *out, size_t size) {
  PLATFS_RESOLVE(host, path);
  PLATCONFINEENTRY entry;
  if (PlatFsFindHost(host, &entry) != 0)
    return -1;
  if ((size_t)snprintf(out, size, "/proc/self/fd/%d/%s", entry.folder, entry.name) >= size) {
    PlatConfineRelease(&entry);
    return -1;
  }
  return entry.folder;
}

int PlatFsMakeDir(const char *path) {
  return PlatFsOnEntry(path,
                       [](const PLATCONFINEENTRY &entry) { return mkdirat(entry.folder, entry.name, 0777) == 0; });
}

int PlatFsRemoveDir(const char *path) {
  return PlatFsOnEntry(
      path, [](const PLATCONFINEENTRY &entry) { return unlinkat(entry.folder, entry.name, AT_REMOVEDIR) == 0; });
}

static int PlatFsStat(const char *path, struct stat *st) {
  PLATFS_RESOLVE(host, path);
  int fd = PlatFsOpenHost(host, O_PATH | O_CLOEXEC, 0);
  if (fd < 0)
    return -1;
  int result = fstat(fd, st);
  close(fd);
  return result;
}

int PlatFsIsFolder(const char *path) {
  struct stat st;
  return PlatFsStat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

int PlatFsIsFile(const char *path) {
  struct stat st;
  return PlatFsStat(path, &st) == 0 && !S_ISDIR(st.st_mode);
}

// Temporary files are named one of these and 12 lower-case hex digits.
static const char *const kTempPrefixes[] = {".tmbsave.", ".tmbprobe."};
enum { PLATFS_TEMP_DIGITS = 12 };

static bool PlatFsIsTempName(const char *name) {
  for (const char *prefix : kTempPrefixes) {
    const size_t n = strlen(prefix);
    if (strncmp(name, prefix, n) != 0 || strlen(name + n) != PLATFS_TEMP_DIGITS)
      continue;
    return strspn(name + n, "0123456789abcdef") == PLATFS_TEMP_DIGITS;
  }
  return false;
}

// A new file of this process's own in the folder, named prefix and a random
// tail (into name): its descriptor, or -1.
static int PlatFsCreateTemp(int folder, const char *prefix, char *name, size_t size) {
  static std::atomic<uint64_t> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    uint64_t bits = ((uint64_t)now.tv_nsec << 20) ^ (uint64_t)now.tv_sec ^ ((uint64_t)getpid() << 40) ^
                    (++counter * 0x9E3779B97F4A7C15ull);
    snprintf(name, size, "%s%0*llx", prefix, (int)PLATFS_TEMP_DIGITS, (unsigned long long)(bits & 0xFFFFFFFFFFFFull));
    int fd = openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST)
      return fd;
  }
  return -1;
}

int PlatFsIsWritableFolder(const char *path) {
  char host[PLATPATH_MAX];
  if (PlatPathResolve(path, host, sizeof host) != 0 || !host[0] || !PlatConfineMayChange(host))
    return 0;
  int folder = PlatFsOpenHost(host, O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
  if (folder < 0)
    return 0;
  // Tried for real: permission bits say nothing for root or read-only mounts.
  char probe[32];
  int fd = PlatFsCreateTemp(folder, kTempPrefixes[1], probe, sizeof probe);
  if (fd >= 0) {
    close(fd);
    unlinkat(folder, probe, 0);
  }
  close(folder);
  return fd >= 0;
}

int PlatFsListDir(const char *path, PLATFSLISTFN fn, void *context) {
  PLATFS_RESOLVE(host, path);
  int fd = PlatFsOpenHost(host, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0)
    return -1;
  DIR *dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return -1;
  }
  while (struct dirent *entry = readdir(dir)) {
    if (!strcmp(entry->d_name, ".") || !strcmp(entry->d_name, ".."))
      continue;
    struct stat st;
    int isFolder = fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
    fn(entry->d_name, isFolder, context);
  }
  closedir(dir);
  return 0;
}

// The entry replaced by a temporary file written beside it; mode 0 keeps
// the permissions the file has.
static bool PlatFsReplace(const PLATCONFINEENTRY &entry, const void *data, size_t size, mode_t mode) {
  struct stat old;
  const bool exists = fstatat(entry.folder, entry.name, &old, 0) == 0;
  if (exists && S_ISDIR(old.st_mode))
    return false;
  // A rewrite keeps the permissions the file has (a user's 0600 stays), but
  // never its set-user, set-group or sticky bits.
  if (mode == 0)
    mode = exists ? (old.st_mode & 0777) : 0644;
  char temp[32];
  int fd = PlatFsCreateTemp(entry.folder, kTempPrefixes[0], temp, sizeof temp);
  if (fd < 0)
    return false;
  bool ok = fchmod(fd, mode) == 0 && PlatFsWrite(fd, data, size) == (int)size && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok)
    ok = renameat(entry.folder, temp, entry.folder, entry.name) == 0;
  if (!ok) {
    unlinkat(entry.folder, temp, 0);
    return false;
  }
  int folder = openat(entry.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);  // the rename itself reaches the disk
    close(folder);
  }
  return true;
}

static int PlatFsWriteWholeAs(const char *path, const void *data, size_t size, mode_t mode) {
  if (size > (size_t)INT32_MAX)
    return -1;
  return PlatFsOnEntry(path, [=](const PLATCONFINEENTRY &entry) { return PlatFsReplace(entry, data, size, mode); });
}

int PlatFsWriteWhole(const char *path, const void *data, size_t size) {
  return PlatFsWriteWholeAs(path, data, size, 0);
}

int PlatFsWriteWholePrivate(const char *path, const void *data, size_t size) {
  return PlatFsWriteWholeAs(path, data, size, 0600);
}

int PlatFsCreatePrivate(const char *path) {
  PLATFS_RESOLVE(host, path);
  int fd = PlatFsOpenHost(host, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0)
    return close(fd) == 0 ? 0 : -1;
  return errno == EEXIST && PlatFsIsFile(path) ? 0 : -1;
}

int PlatFsSweepTemps(const char *path) {
  PLATFS_RESOLVE(host, path);
  if (!PlatConfineMayChange(host))
    return -1;
  const int fd = PlatFsOpenHost(host, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  DIR *dir = fd >= 0 ? fdopendir(fd) : nullptr;
  if (!dir) {
    if (fd >= 0)
      close(fd);
    return -1;
  }
  std::vector<std::string> temps;
  while (struct dirent *entry = readdir(dir))
    if (PlatFsIsTempName(entry->d_name))
      temps.push_back(entry->d_name);
  int swept = 0;
  for (const std::string &name : temps) {
    struct stat st;
    if (fstatat(dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        unlinkat(dirfd(dir), name.c_str(), 0) == 0)
      ++swept;
  }
  closedir(dir);
  return swept;
}
