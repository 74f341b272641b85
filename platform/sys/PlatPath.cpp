#include "platform/sys/PlatPath.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>

#include "platform/sys/PlatHeap.h"

static bool PlatPathExists(const char *path) {
  struct stat st;
  return lstat(path, &st) == 0;
}

// Entry of folder equal to name without regard to case; the smallest such
// name when several differ only in case, so the choice does not depend on
// the order the folder lists them in. False when there is none.
static bool PlatPathFindEntry(const char *folder, const char *name, char *found) {
  DIR *dir = opendir(folder[0] ? folder : ".");
  if (!dir)
    return false;
  bool any = false;
  while (struct dirent *entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, name) != 0 || strlen(entry->d_name) != strlen(name))
      continue;
    if (!any || strcmp(entry->d_name, found) < 0) {
      strcpy(found, entry->d_name);
      any = true;
    }
  }
  closedir(dir);
  return any;
}

namespace {

// A look-up that matched no entry of folder: its result is the same while
// that folder is unchanged. A load asks for the same missing companion
// files over and over, and each miss otherwise costs a stat per component
// and a listing of the folder.
struct PlatPathMiss {
  std::string out;     // the result: the matched part and the rest as spelled
  std::string folder;  // the folder that had no match
  struct stat seen;    // its identity and change times then
};

const size_t kMaxMisses = 1024;
// A folder whose entries changed this recently may change again within the
// file system's time step, leaving its times as they were: misses in it are
// not kept. Any later change of an older folder gives it a new time.
const time_t kSettledSeconds = 2;

std::mutex gMissLock;
std::unordered_map<std::string, PlatPathMiss> gMisses;

bool PlatPathSameTime(const struct timespec &a, const struct timespec &b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool PlatPathSameFolder(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && PlatPathSameTime(a.st_mtim, b.st_mtim) &&
         PlatPathSameTime(a.st_ctim, b.st_ctim);
}

const char *PlatPathFolderName(const std::string &folder) { return folder.empty() ? "." : folder.c_str(); }

// The remembered result for path into out, while its folder is unchanged.
bool PlatPathRecall(const char *path, char *out) {
  std::lock_guard<std::mutex> hold(gMissLock);
  auto found = gMisses.find(path);
  if (found == gMisses.end())
    return false;
  struct stat now;
  if (stat(PlatPathFolderName(found->second.folder), &now) != 0 || !PlatPathSameFolder(now, found->second.seen)) {
    gMisses.erase(found);
    return false;
  }
  memcpy(out, found->second.out.c_str(), found->second.out.size() + 1);
  return true;
}

// The memo is the file layer's, bounded and kept across callers: charged
// to nobody, so no caller's account keeps what it remembers for all.
void PlatPathRememberMiss(const char *path, const char *out, const char *folder) {
  PlatPathMiss miss{out, folder, {}};
  struct timespec now;
  if (stat(PlatPathFolderName(miss.folder), &miss.seen) != 0 || clock_gettime(CLOCK_REALTIME, &now) != 0 ||
      miss.seen.st_mtim.tv_sec > now.tv_sec - kSettledSeconds)
    return;
  std::lock_guard<std::mutex> hold(gMissLock);
  if (gMisses.size() >= kMaxMisses)
    gMisses.clear();
  gMisses[path] = std::move(miss);
}

void PlatPathRemember(const char *path, const char *out, const char *folder) {
  const PLATHEAPNOBODY nobody;
  try {
    PlatPathRememberMiss(path, out, folder);
  } catch (const std::bad_alloc &) {
    // not remembered: the next look-up lists the folder again
  }
}

}  // namespace

int PlatPathResolve(const char *path, char *out, size_t outSize) {
  if (!path || !out || outSize == 0)
    return -1;
  size_t length = strnlen(path, outSize);
  if (length >= outSize || length >= PLATPATH_MAX) {
    out[0] = 0;
    return -1;
  }
  for (size_t i = 0; i <= length; ++i)
    out[i] = path[i] == '\\' ? '/' : path[i];
  if (length == 0 || PlatPathExists(out))
    return 0;
  char spelled[PLATPATH_MAX];
  memcpy(spelled, out, length + 1);
  if (PlatPathRecall(spelled, out))
    return 0;

  char folder[PLATPATH_MAX];
  char name[PLATPATH_MAX];
  char found[PLATPATH_MAX];
  size_t start = 0;
  while (start < length) {
    size_t end = start;
    while (end < length && out[end] != '/')
      ++end;
    size_t nameLength = end - start;
    bool special = nameLength == 0 || (nameLength == 1 && out[start] == '.') ||
                   (nameLength == 2 && out[start] == '.' && out[start + 1] == '.');
    if (!special) {
      memcpy(folder, out, start);
      folder[start] = 0;
      memcpy(name, out + start, nameLength);
      name[nameLength] = 0;
      char saved = out[end];
      out[end] = 0;
      bool exists = PlatPathExists(out);
      out[end] = saved;
      if (!exists) {
        if (!PlatPathFindEntry(folder, name, found)) {
          PlatPathRemember(spelled, out, folder);
          return 0;  // the rest does not exist: keep it as spelled
        }
        memcpy(out + start, found, nameLength);
      }
    }
    start = end + 1;
  }
  return 0;
}
