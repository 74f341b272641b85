/*
 * Gives each block a mapping of its own, pushed up against a trailing PROT_NONE page; freeing
 * recomputes that mapping from the size, since nothing is stored.
 */
#include "platform/sys/PlatGuard.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

size_t PlatGuardPageSize() {
  static const size_t page = size_t(sysconf(_SC_PAGESIZE));
  return page;
}

// Readable pages that hold size bytes, then one unreadable page.
size_t PlatGuardSpan(size_t size) {
  size_t page = PlatGuardPageSize();
  // With 4096-byte pages, 5000 gives 8192 + 4096 = 12288; 0 gives the guard page alone.
  return (size + page - 1) / page * page + page;
}

}  // namespace

void *PlatGuardAlloc(size_t size) {
  size_t span = PlatGuardSpan(size);
  void *base = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED)
    return nullptr;
  uint8_t *guard = static_cast<uint8_t *>(base) + span - PlatGuardPageSize();
  if (mprotect(guard, PlatGuardPageSize(), PROT_NONE) != 0) {
    munmap(base, span);
    return nullptr;
  }
  // Ending exactly at the guard leaves the start only as aligned as size is.
  return guard - size;
}

void PlatGuardFree(void *block, size_t size) {
  if (!block)
    return;
  size_t span = PlatGuardSpan(size);
  uint8_t *guard = static_cast<uint8_t *>(block) + size;
  // One page past the guard's start is the mapping's end; span back from there is its base.
  munmap(guard + PlatGuardPageSize() - span, span);
}
