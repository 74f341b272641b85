// A payer for tests (platform/sys/PlatHeap.h) while it lives: the test
// thread's blocks and holdings are asked of it and charged, and it refuses
// the k-th ask (0: none) and counts them all, so a test can refuse each
// allocation of a making in turn.
#pragma once

#include <cstddef>

#include "platform/sys/PlatHeap.h"

class KTHREFUSAL {
public:
  explicit KTHREFUSAL(size_t k) {
    refuseAt = k;
    asks = 0;
    static const PLATHEAPPAYER payer = {[](size_t) { return ++asks != refuseAt; }, [] {}};
    before = PlatHeapEnter(&payer, true);
  }
  ~KTHREFUSAL() { PlatHeapLeave(before); }
  KTHREFUSAL(const KTHREFUSAL &) = delete;
  KTHREFUSAL &operator=(const KTHREFUSAL &) = delete;

  static size_t Asks() { return asks; }

private:
  static inline size_t asks = 0, refuseAt = 0;
  PLATHEAPSCOPE before;
};
