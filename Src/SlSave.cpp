// Save files: one record per file in the save folder, written whole through
// a temporary file so a failed save never destroys the previous one. The
// console-era steps around saving are hooks that report success.
#include <cerrno>
#include <cstdio>

#include "Src/SlDataPath.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"
#include "platform/sys/PlatFs.h"

static DATAPATH gSaveDp;
static char gRefusedFolder[SL_MAX_PATH];

int SlSaveSetFolder(const char *name, const char *fallbackName) {
  char folder[SL_MAX_PATH];
  gSaveDp.SetPath(SlMakeUserFolderEx(folder, name, fallbackName, gRefusedFolder));
  return 0;
}

const char *SlSaveGetFolder() { return gSaveDp.GetFolder(); }
const char *SlSaveGetRefusedFolder() { return gRefusedFolder; }

int SlSaveWrite(const char *name, const void *data, int size) {
  char path[SL_MAX_PATH];
  if (size < 0 || gSaveDp.MakePathTo(name, path) != 0)
    return -1;
  return PlatFsWriteWhole(path, data, (size_t)size);
}

int SlSaveRead(const char *name, void *buffer, int size) {
  char path[SL_MAX_PATH];
  if (gSaveDp.MakePathTo(name, path) != 0)
    return -1;
  int fd = SlFileOpen(path, 0);
  if (fd < 0)
    return -1;
  int result = -1;
  if (SlFileSize(fd) == size && SlFileRead(fd, buffer, size) == size)
    result = 0;
  SlFileClose(fd);
  return result;
}

int SlSaveGetSize(const char *name) {
  char path[SL_MAX_PATH];
  if (gSaveDp.MakePathTo(name, path) != 0)
    return 0;
  int fd = PlatFsOpen(path, PLATFS_READ);
  if (fd < 0)
    return 0;
  int size = SlFileSize(fd);
  SlFileClose(fd);
  return size < 0 ? 0 : size;
}

int SlSaveExists(const char *name) {
  char path[SL_MAX_PATH];
  return gSaveDp.MakePathTo(name, path) == 0 && SlFileExists(path);
}

int SlSaveDelete(const char *name) {
  char path[SL_MAX_PATH];
  if (gSaveDp.MakePathTo(name, path) == 0)
    SlFileDelete(path);
  return 0;
}

// Tried in turn: a folder holding this many kept copies of one file refuses
// to keep another.
enum { SLSAVE_KEEP_NAMES = 1000 };

int SlSaveKeep(const char *name, char *kept, int keptSize) {
  char from[SL_MAX_PATH], to[SL_MAX_PATH];
  if (!name || gSaveDp.MakePathTo(name, from) != 0)
    return -1;
  for (int n = 1; n <= SLSAVE_KEEP_NAMES; ++n) {
    char suffix[16] = ".bad";
    if (n > 1)
      snprintf(suffix, sizeof suffix, ".bad%d", n);
    if (snprintf(to, sizeof to, "%s%s", from, suffix) >= (int)sizeof to)
      return -1;
    if (PlatFsRenameNew(from, to) == 0) {
      if (kept && keptSize > 0)
        snprintf(kept, (size_t)keptSize, "%s%s", name, suffix);
      return 0;
    }
    if (errno != EEXIST)
      return -1;
  }
  return -1;
}

int SlSaveMount() { return 0; }
int SlSaveUnmount() { return 0; }
int SlSaveCheckSpace(int, int) { return 0; }
int SlSaveSetBanner(const void *, const void *, const char *, const char *) { return 0; }
int SlSaveSetAttribute(const char *) { return 0; }
