// Memory wrappers of the system layer: the engine's heap (charged to the
// thread's payer, platform/sys/PlatHeap.h) and plain fills and copies.
// Copies are overlap-safe, as the engine's callers rely on.
#include <cstring>

#include "Src/SlSys.h"
#include "platform/sys/PlatHeap.h"

void SlMemStart() {}
void SlMemStop() {}

void *SlMalloc(size_t size) { return SlMallocEx(size, 0, 0); }
void *SlMallocEx(size_t size, int, int) { return PlatHeapAlloc(size ? size : 1); }
void *SlRealloc(void *block, size_t size) { return PlatHeapRealloc(block, size ? size : 1); }
void *SlCalloc(size_t size) { return PlatHeapAllocZeroed(size ? size : 1); }
void SlFree(void *block) { PlatHeapFree(block); }
bool SlMemAsk(size_t size) { return PlatHeapAsk(size); }

void SlMemSet8(void *dst, int value, size_t n) { memset(dst, value & 0xFF, n); }

void SlMemSet16(void *dst, int value, size_t n) {
  uint16_t word = (uint16_t)value;
  for (size_t i = 0; i < n; ++i)
    memcpy((char *)dst + i * 2, &word, 2);
}

void SlMemSet32(void *dst, uint32_t value, size_t n) {
  for (size_t i = 0; i < n; ++i)
    memcpy((char *)dst + i * 4, &value, 4);
}

void SlMemZero(void *dst, size_t n) { memset(dst, 0, n); }
void SlMemZero16(void *dst, size_t n) { memset(dst, 0, n * 2); }
void SlMemZero32(void *dst, size_t n) { memset(dst, 0, n * 4); }
void SlMemCopy(void *dst, const void *src, size_t n) { memmove(dst, src, n); }
void SlMemCopy16(void *dst, const void *src, size_t n) { memmove(dst, src, n * 2); }
void SlMemCopy32(void *dst, const void *src, size_t n) { memmove(dst, src, n * 4); }
void SlMemMove(void *dst, const void *src, size_t n) { memmove(dst, src, n); }
