/*
 * Builds resource paths from a remembered folder and a file name. The folder is kept apart from
 * the buffer that MakePath returns, so repeated calls start from the same folder instead of adding
 * to the last result.
 */
#include "Src/SlDataPath.h"

#include <cstdio>
#include <cstring>

#include "Src/SlDataFolder.h"
#include "Src/SlFile.h"

DATAPATH gDp;

void DATAPATH::SetFolder(const char *text, size_t length) {
  // Callers pass SL_MAX_PATH as the length to report a text that did not fit, which ends here as
  // an empty folder.
  if (length >= SL_MAX_PATH)
    length = 0;
  memmove(path, text, length);
  path[length] = 0;
  memcpy(folder, path, length + 1);
  end = path + length;
}

void DATAPATH::SetPath(const char *newPath) {
  char buffer[SL_MAX_PATH];
  if (newPath) {
    SlGetFolder(newPath, buffer);
    SetFolder(buffer, strlen(newPath) >= SL_MAX_PATH ? SL_MAX_PATH : strlen(buffer));
  } else {
    SetBaseFolder("Data\\");
  }
}

void DATAPATH::SetBaseFolder(const char *subFolder) {
  char buffer[SL_MAX_PATH];
  int n = snprintf(buffer, sizeof buffer, "%s%s", SlGetBasePath(), subFolder);
  SetFolder(buffer, n < 0 ? SL_MAX_PATH : (size_t)n);
}

const char *DATAPATH::MakePath(const char *fileName) {
  if (MakePathTo(fileName, path) != 0)
    path[0] = 0;
  return path;
}

int DATAPATH::MakePathTo(const char *fileName, char *out) const {
  // out may be this object's own buffer, which the folder never is.
  char joined[SL_MAX_PATH];
  int result = SlPathJoin(folder, fileName, joined);
  memcpy(out, joined, strlen(joined) + 1);
  return result;
}
