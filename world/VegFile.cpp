/*
 * Moves whole files between memory and the engine's file layer, which counts bytes in int where
 * callers use size_t.
 */
#include "world/VegFile.h"

#include <climits>

#include "Src/SlFile.h"
#include "Src/SlSys.h"

int VegFileParse(const char *path, const std::function<void(const unsigned char *, size_t)> &parse) {
  void *data = nullptr;
  const int size = SlLoadFile(&data, path, 0);
  // Only a negative size is a failure: a size of 0 still reaches parse, with a count of 0.
  if (size < 0)
    return -1;
  parse(static_cast<const unsigned char *>(data), static_cast<size_t>(size));
  SlFree(data);
  return 0;
}

int VegFileWrite(const char *path, const void *data, size_t bytes) {
  // Refused before anything is written, since the cast below could not hold a larger count.
  if (bytes > INT_MAX)
    return -1;
  return SlFileWriteWhole(path, data, static_cast<int>(bytes));
}
