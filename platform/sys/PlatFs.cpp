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

// Resolved host path; -1 when the engine path does not fit or a link takes
// it out of the data folder.
#define PLATFS_RESOLVE(var, path)   \
  char var[PLATPATH_MAX];           \
  if (PlatPathResolve(path, var, sizeof var) != 0 || !var[0] || PlatConfineLeadsOut(var)) \
    return -1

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
    fd = open(host, flags | O_CLOEXEC | O_NONBLOCK, 0666);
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
  PLATFS_RESOLVE(host, path);
  struct stat st;
  if (lstat(host, &st) != 0 || S_ISDIR(st.st_mode))
    return -1;
  return unlink(host) == 0 ? 0 : -1;
}

int PlatFsRename(const char *from, const char *to) {
  PLATFS_RESOLVE(hostFrom, from);
  PLATFS_RESOLVE(hostTo, to);
  return rename(hostFrom, hostTo) == 0 ? 0 : -1;
}

int PlatFsMakeDir(const char *path) {
  PLATFS_RESOLVE(host, path);
  return mkdir(host, 0777) == 0 ? 0 : -1;
}

int PlatFsRemoveDir(const char *path) {
  PLATFS_RESOLVE(host, path);
  return rmdir(host) == 0 ? 0 : -1;
}

static int PlatFsStat(const char *path, struct stat *st) {
  PLATFS_RESOLVE(host, path);
  return stat(host, st);
}

int PlatFsIsFolder(const char *path) {
  struct stat st;
  return PlatFsStat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

int PlatFsIsFile(const char *path) {
  struct stat st;
  return PlatFsStat(path, &st) == 0 && !S_ISDIR(st.st_mode);
}

int PlatFsIsWritableFolder(const char *path) {
  char host[PLATPATH_MAX];
  if (PlatPathResolve(path, host, sizeof host) != 0 || !host[0] || PlatConfineLeadsOut(host))
    return 0;
  struct stat st;
  if (stat(host, &st) != 0 || !S_ISDIR(st.st_mode))
    return 0;
  // Tried for real: permission bits say nothing for root or read-only mounts.
  char probe[PLATPATH_MAX + 32];
  snprintf(probe, sizeof probe, "%s/.tmbprobe.XXXXXX", host);
  int fd = mkstemp(probe);
  if (fd < 0)
    return 0;
  close(fd);
  unlink(probe);
  return 1;
}

int PlatFsListDir(const char *path, PLATFSLISTFN fn, void *context) {
  PLATFS_RESOLVE(host, path);
  DIR *dir = opendir(host);
  if (!dir)
    return -1;
  while (struct dirent *entry = readdir(dir)) {
    if (!strcmp(entry->d_name, ".") || !strcmp(entry->d_name, ".."))
      continue;
    char child[PLATPATH_MAX * 2];
    snprintf(child, sizeof child, "%s/%s", host, entry->d_name);
    struct stat st;
    int isFolder = lstat(child, &st) == 0 && S_ISDIR(st.st_mode);
    fn(entry->d_name, isFolder, context);
  }
  closedir(dir);
  return 0;
}

// mode 0 keeps the permissions the file has.
static int PlatFsWriteWholeAs(const char *path, const void *data, size_t size, mode_t mode) {
  if (size > (size_t)INT32_MAX)
    return -1;
  PLATFS_RESOLVE(host, path);
  const char *slash = strrchr(host, '/');
  size_t folderLength = slash ? (size_t)(slash - host) + 1 : 0;
  if (PlatFsIsFolder(path))
    return -1;
  char temp[PLATPATH_MAX + 16];
  snprintf(temp, sizeof temp, "%.*s.tmbsave.XXXXXX", (int)folderLength, host);
  // A rewrite keeps the permissions the file has (a user's 0600 stays), but
  // never its set-user, set-group or sticky bits.
  struct stat old;
  if (mode == 0)
    mode = stat(host, &old) == 0 ? (old.st_mode & 0777) : 0644;
  int fd = mkstemp(temp);
  if (fd < 0)
    return -1;
  bool ok = fchmod(fd, mode) == 0 && PlatFsWrite(fd, data, size) == (int)size && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok)
    ok = rename(temp, host) == 0;
  if (!ok) {
    unlink(temp);
    return -1;
  }
  char folder[PLATPATH_MAX];
  snprintf(folder, sizeof folder, "%.*s", (int)(folderLength ? folderLength : 1), folderLength ? host : ".");
  int dirFd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);  // the rename itself reaches the disk
    close(dirFd);
  }
  return 0;
}

int PlatFsWriteWhole(const char *path, const void *data, size_t size) {
  return PlatFsWriteWholeAs(path, data, size, 0);
}

int PlatFsWriteWholePrivate(const char *path, const void *data, size_t size) {
  return PlatFsWriteWholeAs(path, data, size, 0600);
}

int PlatFsCreatePrivate(const char *path) {
  PLATFS_RESOLVE(host, path);
  int fd = open(host, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0)
    return close(fd) == 0 ? 0 : -1;
  return errno == EEXIST && PlatFsIsFile(path) ? 0 : -1;
}
