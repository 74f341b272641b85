/*
 * Wraps the platform's file calls in an interface that uses int sizes and offsets, and adds
 * whole-file loading, copying, folder creation and tree removal. Sizes or positions that do not
 * fit an int are turned into failures. Handle and load calls report failure as -1, while most file
 * and folder operations return 1 for success and 0 for failure. Opening for mode 0 can also call
 * an error callback, which is controlled by one shared set of switches.
 */
#include "Src/SlFile.h"

#include <climits>
#include <cstring>
#include <mutex>

#include "Src/SlSys.h"
#include "platform/sys/PlatFs.h"

// Whole files

int SlLoadFile(void **data, const char *name, int addTerminator) {
  return SlLoadFileEx(data, 0, name, addTerminator);
}

// On success the caller owns *data and frees it with SlFree; on failure it is null. The result
// includes the added terminator bytes: a 10-byte file loaded with addTerminator returns 12.
int SlLoadFileEx(void **data, int heap, const char *name, int addTerminator) {
  *data = nullptr;
  int fd = SlFileOpen(name, 0);
  if (fd < 0)
    return -1;
  int64_t size = PlatFsSize(fd);
  int extra = addTerminator ? 2 : 0;
  // Leaving room for extra here keeps the returned sum within an int.
  if (size < 0 || size > INT_MAX - extra) {
    PlatFsClose(fd);
    return -1;
  }
  char *block = (char *)SlMallocEx((size_t)size + extra, heap, 0);
  if (!block) {
    PlatFsClose(fd);
    return -1;
  }
  int got = PlatFsRead(fd, block, (size_t)size);
  PlatFsClose(fd);
  if (got != (int)size) {  // shrank or failed while we read it
    SlFree(block);
    return -1;
  }
  if (addTerminator) {
    // Two zero bytes end text of 16-bit characters as well as of 8-bit ones.
    block[size] = 0;
    block[size + 1] = 0;
  }
  *data = block;
  return (int)size + extra;
}

int SlFileWriteWhole(const char *name, const void *data, int size) {
  return size < 0 ? -1 : PlatFsWriteWhole(name, data, (size_t)size);
}

// Handles

int SlFileOpen(const char *name, int mode) {
  if (mode < 0 || mode > 2)
    return -1;
  int fd = PlatFsOpen(name, mode);
  // Only a failed open in mode 0 is reported; other modes fail silently with a negative result.
  if (fd < 0 && mode == 0)
    SlReportFileError(0, 0);
  return fd;
}

void SlFileClose(int handle) { PlatFsClose(handle); }

static int SlFileSeekFrom(int handle, int offset, int whence) {
  int64_t at = PlatFsSeek(handle, offset, whence);
  // A position beyond INT_MAX is given as -1, since the int result could not hold it.
  return at < 0 || at > INT_MAX ? -1 : (int)at;
}

int SlFileSeek(int handle, int offset) { return SlFileSeekFrom(handle, offset, 0); }
int SlFileSeekCur(int handle, int offset) { return SlFileSeekFrom(handle, offset, 1); }
int SlFileSeekEnd(int handle, int offset) { return SlFileSeekFrom(handle, offset, 2); }

int SlFileRead(int handle, void *buffer, int n) {
  return n < 0 ? -1 : PlatFsRead(handle, buffer, (size_t)n);
}

// Reads from the current position without seeking first, and asks for the size of the whole file,
// so buffer must hold SlFileSize bytes.
int SlFileReadAll(int handle, void *buffer) {
  int size = SlFileSize(handle);
  return size < 0 ? -1 : PlatFsRead(handle, buffer, (size_t)size);
}

int SlFileWrite(int handle, const void *buffer, int n) {
  return n < 0 ? -1 : PlatFsWrite(handle, buffer, (size_t)n);
}

int SlFileSize(int handle) {
  int64_t size = PlatFsSize(handle);
  return size < 0 || size > INT_MAX ? -1 : (int)size;
}

// File-error report

static struct {
  // Called only while both switches below are nonzero.
  SLFILEERRORFN callback;
  int enabled;
  int on;
} gFileErrors;

void SlReportFileError(int a, int b) {
  if (gFileErrors.enabled && gFileErrors.on && gFileErrors.callback)
    gFileErrors.callback(a, b);
}

void SlSetFileErrorsEnabled(int on) { gFileErrors.enabled = on; }
void SlSetFileErrorCallback(SLFILEERRORFN fn) { gFileErrors.callback = fn; }
void SlEnableFileErrors(int on) { gFileErrors.on = on; }

// Files and folders

int SlFileDelete(const char *name) { return PlatFsDelete(name) == 0; }
// As on the engine's first platform, an existing target is not replaced.
int SlFileRename(const char *from, const char *to) { return PlatFsRenameNew(from, to); }

// The whole content passes through memory, so a file must fit an int size and the heap. With
// failIfExists a folder of that name also stops the copy.
int SlFileCopy(const char *from, const char *to, int failIfExists) {
  if (failIfExists && (PlatFsIsFile(to) || PlatFsIsFolder(to)))
    return 0;
  void *data;
  int size = SlLoadFile(&data, from, 0);
  if (size < 0)
    return 0;
  int result = PlatFsWriteWhole(to, data, (size_t)size) == 0;
  SlFree(data);
  return result;
}

int SlFileCreatePrivate(const char *name) { return PlatFsCreatePrivate(name); }
int SlDirCreate(const char *path) { return PlatFsMakeDir(path) == 0; }
int SlDirRemove(const char *path) { return PlatFsRemoveDir(path) == 0; }

static bool SlIsSeparator(char c) { return c == '\\' || c == '/'; }

// Cuts the caller's path at each separator for a moment and restores it, so path must be writable.
// "a/b/c" makes "a", "a/b" and then "a/b/c".
int SlDirCreatePath(char *path) {
  size_t length = strnlen(path, SL_MAX_PATH);
  if (length >= SL_MAX_PATH)
    return 0;
  for (size_t i = 1; i < length; ++i) {
    // The second of two adjacent separators is skipped, as the folder before it has just been
    // made. Starting at 1 keeps a leading separator from giving an empty name.
    if (!SlIsSeparator(path[i]) || SlIsSeparator(path[i - 1]))
      continue;
    char saved = path[i];
    path[i] = 0;
    PlatFsMakeDir(path);
    path[i] = saved;
  }
  PlatFsMakeDir(path);
  // The results of the single steps are ignored, as a folder may already exist; this check alone
  // decides.
  return PlatFsIsFolder(path);
}

int SlCreateFileFolders(const char *fileName) {
  char folder[SL_MAX_PATH];
  SlGetFolder(fileName, folder);
  size_t length = strlen(folder);  // a bare name has none; a bare root ends here
  size_t start = 0;
  // Skips a drive root, so that "C:/a/b/" makes "C:/a" and "C:/a/b" but never tries "C:".
  if (length >= 3 && folder[1] == ':' && SlIsSeparator(folder[2]))
    start = 3;
  for (size_t i = start + 1; i < length; ++i) {
    if (!SlIsSeparator(folder[i]) || SlIsSeparator(folder[i - 1]))
      continue;
    folder[i] = 0;
    PlatFsMakeDir(folder);
    folder[i] = '/';
  }
  return 0;
}

struct SlDirWalk {
  char folder[SL_MAX_PATH];
  bool recurse;
};

static void SlDirJoin(char *out, const char *folder, const char *name) {
  size_t length = strlen(folder);
  bool separated = length && SlIsSeparator(folder[length - 1]);
  int n = snprintf(out, SL_MAX_PATH, "%s%s%s", folder, separated ? "" : "/", name);
  if (n < 0 || n >= SL_MAX_PATH)
    out[0] = 0;  // too long to name: left alone
}

static void SlDirVisit(const char *name, int isFolder, void *context) {
  SlDirWalk *walk = (SlDirWalk *)context;
  char child[SL_MAX_PATH];
  SlDirJoin(child, walk->folder, name);
  // An empty child means the joined path was too long. It must be skipped, or a cut path could
  // name some other file.
  if (!child[0])
    return;
  if (!isFolder) {
    PlatFsDelete(child);
  } else if (walk->recurse) {
    // The child is emptied first, because a folder must be empty to be removed. This re-enters
    // SlDirVisit one level down, with path buffers on the stack for each level.
    SlDirRemoveTree(child);
    PlatFsRemoveDir(child);
  }
}

static void SlDirEmpty(const char *folder, bool recurse) {
  SlDirWalk walk;
  if (snprintf(walk.folder, sizeof walk.folder, "%s", folder) >= (int)sizeof walk.folder)
    return;
  walk.recurse = recurse;
  PlatFsListDir(folder, SlDirVisit, &walk);
}

void SlDirDeleteFiles(const char *folder) { SlDirEmpty(folder, false); }
// Empties the folder but leaves the folder itself; only the subfolders are removed.
void SlDirRemoveTree(const char *folder) { SlDirEmpty(folder, true); }

int SlFileExists(const char *name) {
  // Uses PlatFsOpen directly, so asking about a missing file does not trigger the error report
  // that SlFileOpen would make.
  int fd = PlatFsOpen(name, 0);
  if (fd < 0)
    return 0;
  PlatFsClose(fd);
  return 1;
}

int SlIsFolder(const char *path) {
  char trimmed[SL_MAX_PATH];
  if (snprintf(trimmed, sizeof trimmed, "%s", path) >= (int)sizeof trimmed)
    return 0;
  size_t length = strlen(trimmed);
  // Trailing separators are dropped from a copy, so "data//" is tested as "data"; a lone "/" is
  // kept.
  while (length > 1 && SlIsSeparator(trimmed[length - 1]))
    trimmed[--length] = 0;
  return length > 0 && PlatFsIsFolder(trimmed);
}

int SlFindCdDrive(const char * /*fileName*/) { return -1; }
