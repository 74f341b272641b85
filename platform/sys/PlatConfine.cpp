#include "platform/sys/PlatConfine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sys/PlatPath.h"

static std::mutex gConfineLock;
static std::string gConfineFolder;  // host path, absolute and plain; empty: none

static std::string PlatConfineAbsolute(const char *path) {
  if (path[0] == '/')
    return path;
  char cwd[PATH_MAX];
  return std::string(getcwd(cwd, sizeof cwd) ? cwd : "") + "/" + path;
}

// Absolute, without empty or "." parts, ".." taken as spelled (the folder
// before it is dropped): how the path reads, before any link is followed.
static std::string PlatConfinePlain(const char *path) {
  const std::string whole = PlatConfineAbsolute(path);
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= whole.size()) {
    size_t end = whole.find('/', start);
    if (end == std::string::npos)
      end = whole.size();
    std::string part = whole.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty())
        parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string plain;
  for (const std::string &part : parts)
    plain += "/" + part;
  return plain.empty() ? "/" : plain;
}

static bool PlatConfineIsUnder(const std::string &path, const std::string &folder) {
  if (folder == "/")
    return true;
  return path.compare(0, folder.size(), folder) == 0 && (path.size() == folder.size() || path[folder.size()] == '/');
}

// Where an absolute path really is: its longest existing head with every
// link followed, and the rest as spelled. False when a part of the rest
// exists yet cannot be followed (a dangling link, which a write would
// follow) or is "..", which only the system can take.
static bool PlatConfineReal(const std::string &path, std::string *real) {
  std::string head = path, tail;
  for (;;) {
    char resolved[PATH_MAX];
    if (realpath(head.c_str(), resolved)) {
      *real = std::string(resolved) + tail;
      return true;
    }
    struct stat st;
    if (errno != ENOENT || lstat(head.c_str(), &st) == 0)
      return false;
    size_t slash = head.rfind('/');
    if (slash == std::string::npos || head == "/")
      return false;
    if (head.compare(slash, std::string::npos, "/..") == 0)
      return false;
    tail = head.substr(slash) + tail;
    head = slash == 0 ? "/" : head.substr(0, slash);
  }
}

void PlatConfineSetFolder(const char *path) {
  char host[PLATPATH_MAX];
  std::string folder;
  if (path && path[0] && PlatPathResolve(path, host, sizeof host) == 0)
    folder = PlatConfinePlain(host);
  std::lock_guard<std::mutex> hold(gConfineLock);
  gConfineFolder = folder;
}

int PlatConfineLeadsOut(const char *hostPath) {
  std::string folder;
  {
    std::lock_guard<std::mutex> hold(gConfineLock);
    folder = gConfineFolder;
  }
  if (folder.empty())
    return 0;
  const std::string plain = PlatConfinePlain(hostPath);
  if (!PlatConfineIsUnder(plain, folder))
    return 0;
  std::string realPath, realFolder;
  if (!PlatConfineReal(PlatConfineAbsolute(hostPath), &realPath) || !PlatConfineReal(folder, &realFolder))
    return 1;
  return PlatConfineIsUnder(realPath, realFolder) ? 0 : 1;
}
