/*
 * Keeps the data folder's path behind a mutex and checks, as text alone, that paths stay inside
 * it. SlDataConfine copies the current folder, strips it from the front of a full path, tests the
 * remainder with SlPathIsBelow and joins the two again. The folder is also handed to the file
 * layer, whose refusals come back through a hook that is registered during static initialisation
 * and logs them.
 */
#include "Src/SlDataFolder.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "Src/SlLog.h"
#include "platform/sys/PlatConfine.h"

static std::mutex gDataFolderLock;
static char gDataFolder[SL_MAX_PATH];
static bool gDataFolderSet = false;

static bool SlDataIsSeparator(char c) { return c == '\\' || c == '/'; }

// What the file layer refused: a link, or a ".." after one, that leads out
// of the folder; a change in it outside the editor's saves; a write in
// place there.
static void SlDataLogRefused(const char *hostPath, int why) {
  char folder[SL_MAX_PATH];
  SlDataGetFolder(folder);
  if (why == PLATCONFINE_LEADS_OUT)
    SlLog(SLLOG_ERROR | SLLOG_LOAD, "Path refused: \"%s\" leads out of the data folder %s\n", hostPath, folder);
  else if (why == PLATCONFINE_IN_PLACE)
    SlLog(SLLOG_ERROR, "Write refused: \"%s\" is in the data folder %s, where a file is only replaced whole\n",
          hostPath, folder);
  else
    SlLog(SLLOG_ERROR, "Write refused: \"%s\" is in the data folder %s, which only the developer editor's "
          "saves change\n", hostPath, folder);
}

// Heard from the first open on, the launcher's included.
static struct SlDataRefusalsLogged {
  SlDataRefusalsLogged() { PlatConfineSetRefusedHook(SlDataLogRefused); }
} gDataRefusalsLogged;

void SlDataSetFolder(const char *folder) {
  {
    std::lock_guard<std::mutex> hold(gDataFolderLock);
    snprintf(gDataFolder, sizeof gDataFolder, "%s", folder ? folder : "");
    // Null brings back the default folder, while an empty text counts as a folder that was set.
    gDataFolderSet = folder != nullptr;
  }
  // Called after the lock is released: the refusal hook takes the same mutex through
  // SlDataGetFolder, and a std::mutex cannot be locked twice by one thread.
  PlatConfineSetFolder(folder);
}

void SlDataBeginWrites() { PlatConfineGrantChanges(1); }
void SlDataEndWrites() { PlatConfineGrantChanges(0); }

char *SlDataGetFolder(char *out) {
  std::lock_guard<std::mutex> hold(gDataFolderLock);
  if (gDataFolderSet)
    snprintf(out, SL_MAX_PATH, "%s", gDataFolder);
  else
    SlMakeExePath(out, "Data\\");
  return out;
}

int SlPathIsBelow(const char *name) {
  if (!name)
    return 0;
  if (SlDataIsSeparator(name[0]) || (isalpha((unsigned char)name[0]) && name[1] == ':'))
    return 0;
  // Only a part that is exactly ".." is refused, so "a..b" passes, but "a\..\b" fails even though
  // it would end up inside the folder.
  for (const char *part = name; *part;) {
    size_t length = strcspn(part, "\\/");
    if (length == 2 && part[0] == '.' && part[1] == '.')
      return 0;
    part += length;
    if (*part)
      ++part;
  }
  return 1;
}

int SlPathJoin(const char *folder, const char *name, char *out) {
  // Emptied before the inputs are read, so out must not share memory with folder or name. No
  // separator is added in the join: folder has to bring its own.
  out[0] = 0;
  if (!SlPathIsBelow(name)) {
    SlLog(SLLOG_ERROR | SLLOG_LOAD, "Path refused: \"%s\" would leave the folder %s\n", name ? name : "",
          folder);
    return -1;
  }
  int n = snprintf(out, SL_MAX_PATH, "%s%s", folder, name);
  if (n < 0 || n >= SL_MAX_PATH) {
    out[0] = 0;
    return -1;
  }
  return 0;
}

// Length of folder's spelling at the start of path (separators alike, case
// ignored, ending at a separator or the end); 0 when path does not start so.
static size_t SlDataFolderPrefix(const char *path, const char *folder) {
  // With folder "D:\Data\" the compared length is 7, so "d:/data/maps/a.txt" returns 8 and leaves
  // "maps/a.txt". "D:\Database\x" has a "b" at index 7 and returns 0; SlDataConfine then tests the
  // whole path and refuses it for its drive.
  size_t length = strlen(folder);
  while (length > 0 && SlDataIsSeparator(folder[length - 1]))
    --length;
  if (length == 0)
    return 0;
  for (size_t i = 0; i < length; ++i) {
    const char a = path[i], b = folder[i];
    if (!a)
      return 0;
    const bool same = SlDataIsSeparator(a) ? SlDataIsSeparator(b) : tolower((unsigned char)a) == tolower((unsigned char)b);
    if (!same)
      return 0;
  }
  if (path[length] == 0)
    return length;
  return SlDataIsSeparator(path[length]) ? length + 1 : 0;
}

int SlDataConfine(const char *path, char *out) {
  char folder[SL_MAX_PATH];
  SlDataGetFolder(folder);
  out[0] = 0;
  if (!path)
    return -1;
  const size_t prefix = SlDataFolderPrefix(path, folder);
  const char *rest = path + prefix;
  if (!SlPathIsBelow(rest)) {
    SlLog(SLLOG_ERROR | SLLOG_LOAD, "Path refused: \"%s\" is not inside the data folder %s\n", path, folder);
    return -1;
  }
  size_t length = strlen(folder);
  // An empty folder gets no separator, since a leading one would turn a relative path into one
  // from the drive's root.
  const char *separator = length == 0 || SlDataIsSeparator(folder[length - 1]) ? "" : "\\";
  int n = snprintf(out, SL_MAX_PATH, "%s%s%s", folder, separator, rest);
  if (n < 0 || n >= SL_MAX_PATH) {
    out[0] = 0;
    return -1;
  }
  return 0;
}
