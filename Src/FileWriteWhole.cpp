/*
 * Writes the data to a temporary file, closes it and renames it; a failure after the open deletes
 * the temporary file.
 */
#include "Src/FileWriteWhole.h"

#include <cstdio>

#include "Src/SlFile.h"
#include "Src/SlSys.h"

static int FileWriteAll(int handle, const char *data, size_t size) {
  const size_t chunk = 1u << 30;
  while (size > 0) {
    // SlFileWrite takes an int count, so larger sizes go out in pieces of at most 1 GiB.
    int n = (int)(size < chunk ? size : chunk);
    if (SlFileWrite(handle, data, n) != n)
      return -1;
    data += n;
    size -= (size_t)n;
  }
  return 0;
}

int FileWriteWhole(const char *path, const void *data, size_t size) {
  char temp[SL_MAX_PATH];
  if (!path || snprintf(temp, sizeof temp, "%s.tmp", path) >= (int)sizeof temp)
    return -1;
  int handle = SlFileOpen(temp, 1);
  if (handle == -1)
    return -1;
  int result = FileWriteAll(handle, (const char *)data, size);
  SlFileClose(handle);
  if (result == 0 && SlFileRename(temp, path) != 0)
    result = -1;
  if (result != 0)
    SlFileDelete(temp);
  return result;
}
