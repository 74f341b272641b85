#include "platform/sys/PlatHeap.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

namespace {
// Before every block: its size and what of it is charged. Sixteen bytes
// keep the block aligned as malloc's are.
struct alignas(16) PLATHEAPHEAD {
  size_t bytes;
  size_t charged;
};
}  // namespace

static_assert(sizeof(PLATHEAPHEAD) == 16, "a block's head keeps malloc's alignment");

static thread_local PLATHEAPSCOPE tScope = {nullptr, false};
static std::atomic<size_t> gCharged{0};

PLATHEAPSCOPE PlatHeapEnter(const PLATHEAPPAYER *payer, bool asks) {
  const PLATHEAPSCOPE before = tScope;
  tScope = PLATHEAPSCOPE{payer, payer && asks};
  return before;
}

void PlatHeapLeave(PLATHEAPSCOPE before) { tScope = before; }

PLATHEAPSCOPE PlatHeapScope() { return tScope; }

PLATHEAPSCOPE PlatHeapStopAsking() { return PlatHeapEnter(tScope.payer, false); }

size_t PlatHeapCharged() { return gCharged.load(std::memory_order_relaxed); }

bool PlatHeapAsk(size_t bytes) {
  const PLATHEAPSCOPE scope = tScope;
  if (!scope.asks || scope.payer->afford(bytes))
    return true;
  scope.payer->refused();
  return false;
}

// The charge of bytes more for the thread's payer: false when refused.
// Nothing is refused while an exception unwinds: what runs then (a
// destructor taking back what a call made) could not take a refusal.
static bool PlatHeapCharge(size_t bytes, size_t *charged) {
  const PLATHEAPSCOPE scope = tScope;
  *charged = 0;
  if (!scope.payer)
    return true;
  if (scope.asks && std::uncaught_exceptions() == 0 && !scope.payer->afford(bytes)) {
    scope.payer->refused();
    return false;
  }
  gCharged.fetch_add(bytes, std::memory_order_relaxed);
  *charged = bytes;
  return true;
}

int PlatHeapHold(size_t bytes, size_t *charged) { return PlatHeapCharge(bytes, charged) ? 0 : -1; }

void PlatHeapUnhold(size_t charged) {
  if (charged)
    gCharged.fetch_sub(charged, std::memory_order_relaxed);
}

// A block of bytes after a head of its own, at align (16 or more) from
// where the runtime's block starts; null when the payer refused it (and
// *refused set) or the runtime has no memory.
static void *PlatHeapTake(size_t bytes, size_t align, bool zeroed, bool *refused = nullptr) {
  if (bytes > SIZE_MAX - 2 * align)
    return nullptr;
  size_t charged = 0;
  if (!PlatHeapCharge(bytes + align, &charged)) {
    if (refused)
      *refused = true;
    return nullptr;
  }
  const size_t whole = (bytes + 2 * align - 1) / align * align;
  void *raw = align == sizeof(PLATHEAPHEAD) ? (zeroed ? calloc(1, whole) : malloc(whole)) : aligned_alloc(align, whole);
  if (!raw) {
    PlatHeapUnhold(charged);
    return nullptr;
  }
  char *block = static_cast<char *>(raw) + align;
  PLATHEAPHEAD *head = reinterpret_cast<PLATHEAPHEAD *>(block) - 1;
  head->bytes = bytes;
  head->charged = charged;
  return block;
}

static void PlatHeapGive(void *block, size_t align) {
  if (!block)
    return;
  const PLATHEAPHEAD *head = static_cast<const PLATHEAPHEAD *>(block) - 1;
  PlatHeapUnhold(head->charged);
  free(static_cast<char *>(block) - align);
}

void *PlatHeapAlloc(size_t bytes) { return PlatHeapTake(bytes, sizeof(PLATHEAPHEAD), false); }

void *PlatHeapAllocZeroed(size_t bytes) { return PlatHeapTake(bytes, sizeof(PLATHEAPHEAD), true); }

void PlatHeapFree(void *block) { PlatHeapGive(block, sizeof(PLATHEAPHEAD)); }

void *PlatHeapRealloc(void *block, size_t bytes) {
  void *moved = PlatHeapAlloc(bytes);
  if (!moved || !block)
    return moved;
  const size_t old = (static_cast<const PLATHEAPHEAD *>(block) - 1)->bytes;
  memcpy(moved, block, old < bytes ? old : bytes);
  PlatHeapFree(block);
  return moved;
}

// operator new and delete, every form: each block comes from here, so each
// delete finds its head.

static size_t PlatHeapAlign(std::align_val_t align) {
  const size_t wanted = static_cast<size_t>(align);
  return wanted > sizeof(PLATHEAPHEAD) ? wanted : sizeof(PLATHEAPHEAD);
}

// Throws as operator new must; a refusal is no lack the new handler could mend.
static void *PlatHeapNew(size_t bytes, size_t align) {
  for (;;) {
    bool refused = false;
    if (void *block = PlatHeapTake(bytes, align, false, &refused))
      return block;
    std::new_handler handler = std::get_new_handler();
    if (refused || !handler)
      throw std::bad_alloc();
    handler();
  }
}

static void *PlatHeapNewNothrow(size_t bytes, size_t align) noexcept {
  try {
    return PlatHeapNew(bytes, align);
  } catch (...) {
    return nullptr;
  }
}

void *operator new(size_t bytes) { return PlatHeapNew(bytes, sizeof(PLATHEAPHEAD)); }
void *operator new[](size_t bytes) { return PlatHeapNew(bytes, sizeof(PLATHEAPHEAD)); }
void *operator new(size_t bytes, const std::nothrow_t &) noexcept {
  return PlatHeapNewNothrow(bytes, sizeof(PLATHEAPHEAD));
}
void *operator new[](size_t bytes, const std::nothrow_t &) noexcept {
  return PlatHeapNewNothrow(bytes, sizeof(PLATHEAPHEAD));
}
void *operator new(size_t bytes, std::align_val_t align) { return PlatHeapNew(bytes, PlatHeapAlign(align)); }
void *operator new[](size_t bytes, std::align_val_t align) { return PlatHeapNew(bytes, PlatHeapAlign(align)); }
void *operator new(size_t bytes, std::align_val_t align, const std::nothrow_t &) noexcept {
  return PlatHeapNewNothrow(bytes, PlatHeapAlign(align));
}
void *operator new[](size_t bytes, std::align_val_t align, const std::nothrow_t &) noexcept {
  return PlatHeapNewNothrow(bytes, PlatHeapAlign(align));
}

void operator delete(void *block) noexcept { PlatHeapGive(block, sizeof(PLATHEAPHEAD)); }
void operator delete[](void *block) noexcept { PlatHeapGive(block, sizeof(PLATHEAPHEAD)); }
void operator delete(void *block, size_t) noexcept { PlatHeapGive(block, sizeof(PLATHEAPHEAD)); }
void operator delete[](void *block, size_t) noexcept { PlatHeapGive(block, sizeof(PLATHEAPHEAD)); }
void operator delete(void *block, const std::nothrow_t &) noexcept { PlatHeapGive(block, sizeof(PLATHEAPHEAD)); }
void operator delete[](void *block, const std::nothrow_t &) noexcept { PlatHeapGive(block, sizeof(PLATHEAPHEAD)); }
void operator delete(void *block, std::align_val_t align) noexcept { PlatHeapGive(block, PlatHeapAlign(align)); }
void operator delete[](void *block, std::align_val_t align) noexcept { PlatHeapGive(block, PlatHeapAlign(align)); }
void operator delete(void *block, size_t, std::align_val_t align) noexcept {
  PlatHeapGive(block, PlatHeapAlign(align));
}
void operator delete[](void *block, size_t, std::align_val_t align) noexcept {
  PlatHeapGive(block, PlatHeapAlign(align));
}
void operator delete(void *block, std::align_val_t align, const std::nothrow_t &) noexcept {
  PlatHeapGive(block, PlatHeapAlign(align));
}
void operator delete[](void *block, std::align_val_t align, const std::nothrow_t &) noexcept {
  PlatHeapGive(block, PlatHeapAlign(align));
}
