#include "platform/sys/PlatConfine.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sys/PlatSys.h"

namespace {

// A path's parts in order: empty and "." parts dropped, ".." kept. A path
// that ends with '/' or "." names a folder: its last part is then ".".
typedef std::vector<std::string> Parts;

// The folder's descriptor, held open, and what it was opened as.
struct ConfineRoot {
  int fd = -1;
  dev_t device = 0;
  ino_t inode = 0;
  Parts spelled;  // absolute, as set
  Parts real;     // with every link followed
  ~ConfineRoot() {
    if (fd >= 0)
      close(fd);
  }
};

// The folder as set: absolute with its ".." parts as given (the paths the
// engine builds begin so), and as it reads with them taken as spelled.
struct ConfineFolder {
  bool any = false;  // false: no folder, nothing is confined
  Parts spelled;
  Parts plain;
  std::string path;  // spelled, as one path
};

enum class ConfinePlace {
  Outside,
  Inside,
  // Reaching the folder by a ".." from outside it: where the system goes
  // then depends on links outside the folder, so it is refused.
  Astray,
};

const int kMaxLinks = 40;  // as the system's own limit
// Folders the walk by hand holds open at once, one a level below the root:
// far deeper than any data folder, and few enough that a hostile tree cannot
// spend the process's descriptors.
const size_t kMaxDepth = 64;
// A rename racing a ".." look-up makes the kernel's walk give up (EAGAIN);
// it is tried this many times in all before the walk by hand, which
// holds what it passed and cannot be raced so.
const int kKernelTries = 4;
const int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::mutex gConfineLock;
bool gConfineSet = false;  // until then the program folder's "Data", taken at first use
ConfineFolder gConfineFolder;
std::shared_ptr<const ConfineRoot> gConfineRoot;
std::atomic<bool> gKernelRefused{false};  // the system has no openat2 or forbids it
std::atomic<PLATCONFINEKERNELFN> gKernelHook{nullptr};
std::atomic<PLATCONFINEREFUSEDFN> gRefusedHook{nullptr};
thread_local int tChangeGrants = 0;

std::string PlatConfineAbsolute(const char *path) {
  if (path[0] == '/')
    return path;
  char cwd[PATH_MAX];
  return std::string(getcwd(cwd, sizeof cwd) ? cwd : "") + "/" + path;
}

Parts PlatConfineParts(const std::string &path) {
  Parts parts;
  size_t start = 0;
  for (size_t end; start <= path.size(); start = end + 1) {
    end = std::min(path.find('/', start), path.size());
    if (end > start && path.compare(start, end - start, ".") != 0)
      parts.emplace_back(path, start, end - start);
  }
  const size_t slash = path.rfind('/');
  const size_t last = slash == std::string::npos ? 0 : slash + 1;
  const bool namesFolder = !path.empty() && (last == path.size() || path.compare(last, std::string::npos, ".") == 0);
  if (namesFolder && !parts.empty() && parts.back() != "..")
    parts.push_back(".");
  return parts;
}

std::string PlatConfineJoin(const Parts &parts) {
  std::string path;
  for (const std::string &part : parts)
    path += (path.empty() ? "" : "/") + part;
  return path.empty() ? "." : path;
}

// Whether parts begin with folder's; then the rest.
bool PlatConfineBelow(const Parts &parts, const Parts &folder, Parts *rest) {
  if (parts.size() < folder.size() || !std::equal(folder.begin(), folder.end(), parts.begin()))
    return false;
  rest->assign(parts.begin() + (long)folder.size(), parts.end());
  return true;
}

// Whether the path, its ".." parts taken as spelled, is at the folder at
// any point of the way.
bool PlatConfinePassesThrough(const Parts &parts, const Parts &folder) {
  Parts at;
  for (const std::string &part : parts) {
    if (part == "..") {
      if (!at.empty())
        at.pop_back();
    } else if (part != ".") {
      at.push_back(part);
    }
    if (at == folder)
      return true;
  }
  return false;
}

void PlatConfineSetFolderLocked(const std::string &absolute) {
  gConfineFolder = ConfineFolder();
  gConfineSet = true;
  if (absolute.empty())
    return;
  Parts spelled = PlatConfineParts(absolute);
  if (!spelled.empty() && spelled.back() == ".")
    spelled.pop_back();
  gConfineFolder.any = true;
  for (const std::string &part : spelled) {
    gConfineFolder.path += "/" + part;
    if (part != "..")
      gConfineFolder.plain.push_back(part);
    else if (!gConfineFolder.plain.empty())
      gConfineFolder.plain.pop_back();
  }
  if (gConfineFolder.path.empty())
    gConfineFolder.path = "/";
  gConfineFolder.spelled = std::move(spelled);
}

void PlatConfineSetDefaultLocked() {
  char exe[PLATPATH_MAX];
  PlatConfineSetFolderLocked(PlatSysExeFolder(exe, sizeof exe) == 0 ? std::string(exe) + "Data" : std::string());
}

// The folder's root, opened again when its path names another folder than
// the one held (it was replaced, or has just appeared); null, with errno
// set, when there is none.
std::shared_ptr<const ConfineRoot> PlatConfineRootLocked() {
  const char *path = gConfineFolder.path.c_str();
  struct stat now;
  if (stat(path, &now) != 0)
    return nullptr;
  if (gConfineRoot && gConfineRoot->device == now.st_dev && gConfineRoot->inode == now.st_ino)
    return gConfineRoot;
  auto root = std::make_shared<ConfineRoot>();
  root->fd = open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat st;
  char real[PATH_MAX];
  if (root->fd < 0 || fstat(root->fd, &st) != 0 || !realpath(path, real))
    return nullptr;
  root->device = st.st_dev;
  root->inode = st.st_ino;
  root->spelled = gConfineFolder.spelled;
  root->real = PlatConfineParts(real);
  gConfineRoot = root;
  return root;
}

// Where a host path lies; inside the folder, its part below the folder and
// the folder's root, which is null (errno set) when the folder cannot be
// opened.
ConfinePlace PlatConfineLocate(const char *hostPath, std::string *below, std::shared_ptr<const ConfineRoot> *root) {
  const Parts parts = PlatConfineParts(PlatConfineAbsolute(hostPath));
  std::lock_guard<std::mutex> hold(gConfineLock);
  if (!gConfineSet)
    PlatConfineSetDefaultLocked();
  if (!gConfineFolder.any)
    return ConfinePlace::Outside;
  Parts rest;
  if (PlatConfineBelow(parts, gConfineFolder.spelled, &rest)) {
    *below = PlatConfineJoin(rest);
    *root = PlatConfineRootLocked();
    return ConfinePlace::Inside;
  }
  return PlatConfinePassesThrough(parts, gConfineFolder.plain) ? ConfinePlace::Astray : ConfinePlace::Outside;
}

bool PlatConfineIsLink(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISLNK(st.st_mode);
}

// Puts parts on todo so that popping follows them.
void PlatConfinePush(const Parts &parts, Parts *todo) { todo->insert(todo->end(), parts.rbegin(), parts.rend()); }

// The path followed one part at a time from the root, as the kernel follows
// it, every part opened without following a link: a link is read and
// followed by hand, a relative one from the folder it lies in, an absolute
// one only when it names a place inside the folder; ".." goes back to the
// folder the walk came from (where a link led, not where it lay) and never
// above the root.
int PlatConfineWalk(const ConfineRoot &root, const std::string &below, int flags, int mode) {
  Parts todo;
  PlatConfinePush(PlatConfineParts(below), &todo);
  std::vector<int> folders;  // followed below the root, the innermost last
  int links = 0, result = -1;
  for (;;) {
    const int at = folders.empty() ? root.fd : folders.back();
    if (todo.empty()) {  // the path names the folder reached
      result = openat(at, ".", flags, mode);
      break;
    }
    const std::string part = std::move(todo.back());
    todo.pop_back();
    if (part == ".")
      continue;
    if (part == "..") {
      if (folders.empty()) {
        errno = EXDEV;
        break;
      }
      close(folders.back());
      folders.pop_back();
      continue;
    }
    const bool last = todo.empty();
    int fd = openat(at, part.c_str(), last ? flags | O_NOFOLLOW : kFolderFlags, mode);
    if (fd >= 0 && last && (flags & O_PATH) && PlatConfineIsLink(fd)) {
      close(fd);
      fd = -1;
      errno = ELOOP;
    }
    if (fd >= 0 && last) {
      result = fd;
      break;
    }
    if (fd >= 0 && folders.size() < kMaxDepth) {
      folders.push_back(fd);
      continue;
    }
    if (fd >= 0) {
      close(fd);
      errno = ENAMETOOLONG;
      break;
    }
    const int openError = errno;
    char target[PATH_MAX];
    const ssize_t length =
        openError == ELOOP || openError == ENOTDIR ? readlinkat(at, part.c_str(), target, sizeof target - 1) : -1;
    if (length < 0) {  // not a link: the open's own failure
      errno = openError;
      break;
    }
    if (++links > kMaxLinks) {
      errno = ELOOP;
      break;
    }
    target[length] = 0;
    const Parts leads = PlatConfineParts(target);
    if (target[0] != '/') {
      PlatConfinePush(leads, &todo);
      continue;
    }
    Parts rest;
    if (!PlatConfineBelow(leads, root.real, &rest) && !PlatConfineBelow(leads, root.spelled, &rest)) {
      errno = EXDEV;
      break;
    }
    for (int folder : folders)
      close(folder);
    folders.clear();
    PlatConfinePush(rest, &todo);
  }
  for (int folder : folders)
    close(folder);
  return result;
}

int PlatConfineKernelOpen(int folder, const char *below, int flags, int mode) {
  const PLATCONFINEKERNELFN hook = gKernelHook;
  const int injected = hook ? hook(below) : 0;
  if (injected) {
    errno = injected;
    return -1;
  }
  struct open_how how = {};
  how.flags = (uint64_t)(unsigned)flags;
  how.mode = (flags & O_CREAT) ? (uint64_t)mode : 0;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  return (int)syscall(SYS_openat2, folder, below, &how, sizeof how);
}

// Whether the kernel's walk failed with error because the system refuses the
// call itself (it has none, or a filter forbids it) rather than what it was
// asked for; remembered, so no later open pays for it. An EPERM may be the
// file's own answer (an immutable file): the call is tried on the root.
bool PlatConfineKernelRefuses(const ConfineRoot &root, int error) {
  if (error == EPERM) {
    const int probe = PlatConfineKernelOpen(root.fd, ".", O_PATH | O_CLOEXEC, 0);
    if (probe >= 0) {
      close(probe);
      return false;
    }
    error = errno;
  }
  if (error != ENOSYS && error != EPERM)
    return false;
  gKernelRefused = true;
  return true;
}

// The kernel's own walk where it has one (a single call); it refuses absolute
// links, which the walk by hand lets through when they stay inside.
int PlatConfineBeneath(const ConfineRoot &root, const std::string &below, int flags, int mode) {
  for (int tries = 1; !gKernelRefused; ++tries) {
    const int fd = PlatConfineKernelOpen(root.fd, below.c_str(), flags, mode);
    if (fd >= 0)
      return fd;
    const int error = errno;
    if (error == EAGAIN && tries < kKernelTries)
      continue;
    if (error == EXDEV || error == EAGAIN || PlatConfineKernelRefuses(root, error))
      break;
    errno = error;
    return -1;
  }
  return PlatConfineWalk(root, below, flags, mode);
}

// Whether an open with these flags may change what it opens.
bool PlatConfineOpenWrites(int flags) {
  return !(flags & O_PATH) && ((flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)));
}

// The folder's root, for a path spelled outside it; null when there is none.
std::shared_ptr<const ConfineRoot> PlatConfineRootNow() {
  std::lock_guard<std::mutex> hold(gConfineLock);
  if (!gConfineSet)
    PlatConfineSetDefaultLocked();
  return gConfineFolder.any ? PlatConfineRootLocked() : nullptr;
}

// Where a path really leads: the file's own place when it is there (through
// every link), else its folder's place and its name.
std::string PlatConfineRealPlace(std::string absolute) {
  while (absolute.size() > 1 && absolute.back() == '/')
    absolute.pop_back();
  char real[PATH_MAX];
  if (realpath(absolute.c_str(), real))
    return real;
  const size_t slash = absolute.rfind('/');
  if (slash == std::string::npos)
    return std::string();
  const std::string folder = slash == 0 ? "/" : absolute.substr(0, slash);
  return realpath(folder.c_str(), real) ? std::string(real) + absolute.substr(slash) : std::string();
}

// Whether a change at a host path lands inside the folder, however spelled.
bool PlatConfineChangesInside(const char *hostPath) {
  std::string below;
  std::shared_ptr<const ConfineRoot> root;
  if (PlatConfineLocate(hostPath, &below, &root) != ConfinePlace::Outside)
    return true;
  root = PlatConfineRootNow();
  const std::string real = root ? PlatConfineRealPlace(PlatConfineAbsolute(hostPath)) : std::string();
  Parts rest;
  return !real.empty() && PlatConfineBelow(PlatConfineParts(real), root->real, &rest);
}

// -1 with errno EROFS, the refusal heard.
int PlatConfineRefuse(const char *hostPath, int why) {
  const PLATCONFINEREFUSEDFN fn = gRefusedHook;
  if (fn)
    fn(hostPath, why);
  errno = EROFS;
  return -1;
}

int PlatConfineOpenQuietly(const char *hostPath, int flags, int mode) {
  if (strlen(hostPath) >= PATH_MAX) {  // as the system's open says
    errno = ENAMETOOLONG;
    return -1;
  }
  std::string below;
  std::shared_ptr<const ConfineRoot> root;
  switch (PlatConfineLocate(hostPath, &below, &root)) {
  case ConfinePlace::Outside: return open(hostPath, flags, mode);
  case ConfinePlace::Inside: return root ? PlatConfineBeneath(*root, below, flags, mode) : -1;
  case ConfinePlace::Astray: break;
  }
  errno = EXDEV;
  return -1;
}

int PlatConfineFindQuietly(const char *hostPath, PLATCONFINEENTRY *entry) {
  std::string path = hostPath;
  const bool namesFolder = path.size() > 1 && path.back() == '/';
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == ".." || name.size() + namesFolder >= sizeof entry->name) {
    errno = EINVAL;
    return -1;
  }
  const int fd = PlatConfineOpenQuietly(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0)
    return -1;
  // The entry is acted on, never followed; a link that leads out is refused
  // as an open of it would be.
  std::string below;
  std::shared_ptr<const ConfineRoot> root;
  struct stat st;
  if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode) &&
      PlatConfineLocate(hostPath, &below, &root) == ConfinePlace::Inside) {
    const int target = root ? PlatConfineBeneath(*root, below, O_PATH | O_CLOEXEC, 0) : -1;
    if (target < 0) {
      const int error = errno;
      close(fd);
      errno = error;
      return -1;
    }
    close(target);
  }
  entry->folder = fd;
  // The trailing '/' stays, so the system's rules for it hold in the act.
  snprintf(entry->name, sizeof entry->name, "%s%s", name.c_str(), namesFolder ? "/" : "");
  return 0;
}

// result, after fn heard of a refusal; errno as it was.
int PlatConfineHeard(const char *hostPath, int result) {
  const PLATCONFINEREFUSEDFN fn = gRefusedHook;
  if (result < 0 && errno == EXDEV && fn) {
    fn(hostPath, PLATCONFINE_LEADS_OUT);
    errno = EXDEV;
  }
  return result;
}

}  // namespace

void PlatConfineSetFolder(const char *path) {
  char host[PLATPATH_MAX];
  const bool given = path && path[0];
  const std::string folder = given && PlatPathResolve(path, host, sizeof host) == 0 ? PlatConfineAbsolute(host) : "";
  std::lock_guard<std::mutex> hold(gConfineLock);
  gConfineRoot.reset();
  if (given)
    PlatConfineSetFolderLocked(folder);
  else
    PlatConfineSetDefaultLocked();
}

void PlatConfineGrantChanges(int on) {
  if (on)
    ++tChangeGrants;
  else if (tChangeGrants > 0)
    --tChangeGrants;
}

int PlatConfineMayChange(const char *hostPath) {
  if (tChangeGrants > 0 || !PlatConfineChangesInside(hostPath))
    return 1;
  PlatConfineRefuse(hostPath, PLATCONFINE_READ_ONLY);
  return 0;
}

int PlatConfineOpen(const char *hostPath, int flags, int mode) {
  if (PlatConfineOpenWrites(flags) && PlatConfineChangesInside(hostPath))
    return PlatConfineRefuse(hostPath, tChangeGrants > 0 ? PLATCONFINE_IN_PLACE : PLATCONFINE_READ_ONLY);
  return PlatConfineHeard(hostPath, PlatConfineOpenQuietly(hostPath, flags, mode));
}

int PlatConfineFind(const char *hostPath, PLATCONFINEENTRY *entry) {
  entry->folder = -1;
  if (!PlatConfineMayChange(hostPath))
    return -1;
  return PlatConfineHeard(hostPath, PlatConfineFindQuietly(hostPath, entry));
}

void PlatConfineRelease(PLATCONFINEENTRY *entry) {
  if (entry->folder >= 0)
    close(entry->folder);
  entry->folder = -1;
}

void PlatConfineSetRefusedHook(PLATCONFINEREFUSEDFN fn) { gRefusedHook = fn; }

void PlatConfineSetKernelHook(PLATCONFINEKERNELFN fn) {
  gKernelHook = fn;
  gKernelRefused = false;
}
