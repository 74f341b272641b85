// A payer for tests (platform/sys/PlatHeap.h) while it lives: every block
// the test thread allocates is asked of it and charged; refusing, it refuses
// every ask from refuseFrom bytes on (SlMemAsk, and any block of that size),
// so an entity that asks before it builds does without.
#pragma once

#include <cstddef>

#include "platform/sys/PlatHeap.h"

struct HOLDRECORDER {
  HOLDRECORDER() : base(PlatHeapCharged()) {
    active = this;
    static const PLATHEAPPAYER payer = {
        [](size_t bytes) { return !active->refuse || bytes < active->refuseFrom; }, [] {}};
    before = PlatHeapEnter(&payer, true);
  }
  ~HOLDRECORDER() {
    PlatHeapLeave(before);
    active = nullptr;
  }
  HOLDRECORDER(const HOLDRECORDER &) = delete;
  HOLDRECORDER &operator=(const HOLDRECORDER &) = delete;

  // Bytes charged since it began.
  size_t Charged() const { return PlatHeapCharged() - base; }

  bool refuse = false;
  size_t refuseFrom = 64 * 1024;
  static inline HOLDRECORDER *active = nullptr;

private:
  size_t base;
  PLATHEAPSCOPE before;
};
