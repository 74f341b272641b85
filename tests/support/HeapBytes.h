// The bytes the heap holds now, for tests and the play-through driver that
// watch a program's memory. The sanitizers' allocator replaces malloc's, and
// with it its statistics; its count includes the frees it holds back (up to
// the quarantine's size), which are recycled first, so that the figure is
// what the program holds.
#pragma once

#include <malloc.h>

#include <cstddef>

extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
extern "C" void __sanitizer_purge_allocator() __attribute__((weak));

inline size_t TmbHeapBytes() {
  if (__sanitizer_purge_allocator)
    __sanitizer_purge_allocator();
  if (__sanitizer_get_current_allocated_bytes)
    return __sanitizer_get_current_allocated_bytes();
  return mallinfo2().uordblks;
}
