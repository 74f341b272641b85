#include "platform/sys/PlatConfine.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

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

// The folder's descriptor, held open, and what it was opened as.
struct ConfineRoot {
  int fd = -1;
  dev_t device = 0;
  ino_t inode = 0;
  std::string spelled;  // absolute and plain, as set
  std::string real;     // with every link followed
  ~ConfineRoot() {
    if (fd >= 0)
      close(fd);
  }
};

const int kMaxLinks = 40;  // as the system's own limit

std::mutex gConfineLock;
bool gConfineSet = false;  // until then the program folder's "Data", taken at first use
std::string gConfineFolder;  // absolute and plain; empty: none
std::shared_ptr<const ConfineRoot> gConfineRoot;
std::atomic<bool> gNoOpenat2{false};

std::string PlatConfineAbsolute(const char *path) {
  if (path[0] == '/')
    return path;
  char cwd[PATH_MAX];
  return std::string(getcwd(cwd, sizeof cwd) ? cwd : "") + "/" + path;
}

// Appends the parts of a path to todo, the first part last, so that popping
// follows the path; empty and "." parts are dropped.
void PlatConfinePushParts(const char *path, std::vector<std::string> *todo) {
  std::vector<std::string> parts;
  for (const char *part = path; *part;) {
    size_t length = strcspn(part, "/");
    if (length > 0 && !(length == 1 && part[0] == '.'))
      parts.emplace_back(part, length);
    part += length;
    if (*part)
      ++part;
  }
  todo->insert(todo->end(), parts.rbegin(), parts.rend());
}

// Absolute, without empty or "." parts, ".." taken as spelled (the folder
// before it is dropped): how the path reads, before any link is followed.
std::string PlatConfinePlain(const char *path) {
  std::vector<std::string> todo;
  PlatConfinePushParts(PlatConfineAbsolute(path).c_str(), &todo);
  std::vector<std::string> parts;
  for (; !todo.empty(); todo.pop_back()) {
    if (todo.back() != "..")
      parts.push_back(todo.back());
    else if (!parts.empty())
      parts.pop_back();
  }
  std::string plain;
  for (const std::string &part : parts)
    plain += "/" + part;
  return plain.empty() ? "/" : plain;
}

// Where path goes on below folder: the offset of the rest, or 0 when path
// does not lie inside it.
size_t PlatConfineBelow(const std::string &path, const std::string &folder) {
  if (folder == "/")
    return path[0] == '/' ? 1 : 0;
  if (path.compare(0, folder.size(), folder) != 0)
    return 0;
  if (path.size() == folder.size())
    return folder.size();
  return path[folder.size()] == '/' ? folder.size() + 1 : 0;
}

void PlatConfineSetDefaultLocked() {
  char exe[PLATPATH_MAX];
  gConfineFolder = PlatSysExeFolder(exe, sizeof exe) == 0 ? PlatConfinePlain((std::string(exe) + "Data").c_str())
                                                          : std::string();
  gConfineSet = true;
}

// The folder's root, opened again when its path names another folder than
// the one held (it was replaced, or has just appeared); null, with errno
// set, when there is none.
std::shared_ptr<const ConfineRoot> PlatConfineRootLocked() {
  struct stat now;
  if (stat(gConfineFolder.c_str(), &now) != 0)
    return nullptr;
  if (gConfineRoot && gConfineRoot->device == now.st_dev && gConfineRoot->inode == now.st_ino)
    return gConfineRoot;
  auto root = std::make_shared<ConfineRoot>();
  root->fd = open(gConfineFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat st;
  char real[PATH_MAX];
  if (root->fd < 0 || fstat(root->fd, &st) != 0 || !realpath(gConfineFolder.c_str(), real))
    return nullptr;
  root->device = st.st_dev;
  root->inode = st.st_ino;
  root->spelled = gConfineFolder;
  root->real = real;
  gConfineRoot = root;
  return root;
}

// True when the host path lies inside the folder as spelled; then its part
// below the folder ("." for the folder itself) and the folder's root, which
// is null (errno set) when the folder cannot be opened.
bool PlatConfineInside(const char *hostPath, std::string *below, std::shared_ptr<const ConfineRoot> *root) {
  const std::string plain = PlatConfinePlain(hostPath);
  std::lock_guard<std::mutex> hold(gConfineLock);
  if (!gConfineSet)
    PlatConfineSetDefaultLocked();
  if (gConfineFolder.empty())
    return false;
  const size_t rest = PlatConfineBelow(plain, gConfineFolder);
  if (rest == 0)
    return false;
  *below = rest < plain.size() ? plain.substr(rest) : ".";
  *root = PlatConfineRootLocked();
  return true;
}

bool PlatConfineIsLink(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISLNK(st.st_mode);
}

// The path followed one part at a time from the root, every part opened
// without following a link: a link is read and followed by hand, a relative
// one from the folder it lies in, an absolute one only when it names a place
// inside the folder; ".." never climbs above the root.
int PlatConfineWalk(const ConfineRoot &root, const std::string &below, int flags, int mode) {
  std::vector<std::string> todo;
  PlatConfinePushParts(below.c_str(), &todo);
  std::vector<int> folders;  // followed below the root, the innermost last
  int links = 0, result = -1;
  for (;;) {
    const int at = folders.empty() ? root.fd : folders.back();
    if (todo.empty()) {  // a path that ends with ".." names the folder reached
      result = openat(at, ".", flags, mode);
      break;
    }
    const std::string part = todo.back();
    todo.pop_back();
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
    int fd = openat(at, part.c_str(), last ? flags | O_NOFOLLOW : O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 && last && (flags & O_PATH) && PlatConfineIsLink(fd)) {
      close(fd);
      fd = -1;
      errno = ELOOP;
    }
    if (fd >= 0 && last) {
      result = fd;
      break;
    }
    if (fd >= 0) {
      folders.push_back(fd);
      continue;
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
    if (target[0] == '/') {
      size_t rest = PlatConfineBelow(target, root.real);
      if (rest == 0)
        rest = PlatConfineBelow(target, root.spelled);
      if (rest == 0) {
        errno = EXDEV;
        break;
      }
      for (int folder : folders)
        close(folder);
      folders.clear();
      PlatConfinePushParts(target + rest, &todo);
    } else {
      PlatConfinePushParts(target, &todo);
    }
  }
  for (int folder : folders)
    close(folder);
  return result;
}

// The kernel's own walk where it has one (a single call); it refuses absolute
// links, which the walk by hand lets through when they stay inside.
int PlatConfineBeneath(const ConfineRoot &root, const std::string &below, int flags, int mode) {
  if (!gNoOpenat2) {
    struct open_how how = {};
    how.flags = (uint64_t)(unsigned)flags;
    how.mode = (flags & O_CREAT) ? (uint64_t)mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const int fd = (int)syscall(SYS_openat2, root.fd, below.c_str(), &how, sizeof how);
    if (fd >= 0 || (errno != EXDEV && errno != ENOSYS && errno != EPERM))
      return fd;
    if (errno == ENOSYS)
      gNoOpenat2 = true;
  }
  return PlatConfineWalk(root, below, flags, mode);
}

}  // namespace

void PlatConfineSetFolder(const char *path) {
  char host[PLATPATH_MAX];
  const bool given = path && path[0];
  std::string folder;
  if (given && PlatPathResolve(path, host, sizeof host) == 0)
    folder = PlatConfinePlain(host);
  std::lock_guard<std::mutex> hold(gConfineLock);
  gConfineRoot.reset();
  if (!given) {
    PlatConfineSetDefaultLocked();
    return;
  }
  gConfineFolder = folder;
  gConfineSet = true;
}

int PlatConfineOpen(const char *hostPath, int flags, int mode) {
  std::string below;
  std::shared_ptr<const ConfineRoot> root;
  if (!PlatConfineInside(hostPath, &below, &root))
    return open(hostPath, flags, mode);
  return root ? PlatConfineBeneath(*root, below, flags, mode) : -1;
}

int PlatConfineFind(const char *hostPath, PLATCONFINEENTRY *entry) {
  entry->folder = -1;
  std::string path = hostPath;
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == ".." || name.size() >= sizeof entry->name) {
    errno = EINVAL;
    return -1;
  }
  const int fd = PlatConfineOpen(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0)
    return -1;
  // The entry is acted on, never followed; a link that leads out is refused
  // as an open of it would be.
  std::string below;
  std::shared_ptr<const ConfineRoot> root;
  struct stat st;
  if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode) &&
      PlatConfineInside(hostPath, &below, &root)) {
    const int target = root ? PlatConfineBeneath(*root, below, O_PATH | O_CLOEXEC, 0) : -1;
    if (target < 0) {
      close(fd);
      return -1;
    }
    close(target);
  }
  entry->folder = fd;
  memcpy(entry->name, name.c_str(), name.size() + 1);
  return 0;
}

void PlatConfineRelease(PLATCONFINEENTRY *entry) {
  if (entry->folder >= 0)
    close(entry->folder);
  entry->folder = -1;
}
