#include "Src/SlTextBuf.h"

#include <climits>
#include <cstring>

#include "Src/SlLog.h"
#include "Src/SlSys.h"

SLTEXTBUF::SLTEXTBUF(int capacity) : text(nullptr), length(0), capacity(0) {
  Grow(capacity > 0 ? capacity : 1);
}

SLTEXTBUF::~SLTEXTBUF() { Free(); }

int SLTEXTBUF::Append(const char *add) {
  size_t addLength = strlen(add);
  if (addLength > (size_t)INT_MAX / 2 - (size_t)length)
    return -1;
  int needed = length + (int)addLength + 2;
  if (needed >= capacity) {
    // Half the capacity each step, but never a step of nothing: from a
    // capacity of 0 or 1 the plain rule would never reach the size needed.
    int grown = capacity;
    while (needed >= grown)
      grown += grown / 2 > 16 ? grown / 2 : 16;
    if (Grow(grown) != 0)
      return -1;
  }
  memcpy(text + length, add, addLength + 1);
  length += (int)addLength;
  return 0;
}

int SLTEXTBUF::Grow(int newCapacity) {
  if (newCapacity <= length)
    return -1;
  SlLog(SLLOG_INFO, "newSize=%i in...", newCapacity);
  char *block = (char *)SlMalloc((size_t)newCapacity);
  if (!block)
    return -1;
  if (text)
    memcpy(block, text, (size_t)length);
  block[length] = 0;
  SlFree(text);
  text = block;
  capacity = newCapacity;
  SlLog(SLLOG_INFO, "out...\n");
  return 0;
}

void SLTEXTBUF::Free() {
  SlFree(text);
  text = nullptr;
  length = 0;
  capacity = 0;
}
