#include "world/VegFile.h"

#include <climits>
#include <cstring>

#include "Src/SlFile.h"
#include "Src/SlSys.h"

int VegFileLoad(const char *path, std::vector<unsigned char> *out) {
  void *data = nullptr;
  const int size = SlLoadFile(&data, path, 0);
  out->clear();
  if (size < 0)
    return -1;
  out->resize(static_cast<size_t>(size));
  if (size)
    std::memcpy(out->data(), data, static_cast<size_t>(size));
  SlFree(data);
  return 0;
}

int VegFileWrite(const char *path, const void *data, size_t bytes) {
  if (bytes > INT_MAX)
    return -1;
  const int handle = SlFileOpen(path, 1);
  if (handle == -1)
    return -1;
  const int n = static_cast<int>(bytes);
  const int written = n ? SlFileWrite(handle, data, n) : 0;
  SlFileClose(handle);
  return written == n ? 0 : -1;
}
