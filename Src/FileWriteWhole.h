// Writes a whole file so that a failure never leaves a damaged one behind:
// the bytes go to name + ".tmp", are checked, and the temporary file is then
// renamed over the old file. On any failure the old file stays as it was.
#pragma once

#include <cstddef>

// 0, or -1 when the file could not be written completely or renamed.
int FileWriteWhole(const char *path, const void *data, size_t size);
