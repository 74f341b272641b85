/*
 * Keeps a button's waiting changes as a bare count, which is enough because each change flips the
 * level before it.
 */
#include "platform/input/PlatLatch.h"

namespace {

const uint8_t kMaxPending = 3;

void LatchShowNext(PLATLATCH *latch) {
  latch->shown ^= 1;
  latch->pending--;
  latch->seen = 0;
  latch->holding = 1;
}

// The level after every waiting change: the device's last level.
uint8_t LatchLast(const PLATLATCH *latch) { return latch->shown ^ (latch->pending & 1); }

}  // namespace

void PlatLatchSet(PLATLATCH *latch, int down) {
  const uint8_t level = down ? 1 : 0;
  if (level == LatchLast(latch))
    return;
  latch->pending++;
  // A fourth waiting change cuts the count from 4 to 2; removing a pair keeps its parity, and so
  // the last level.
  if (latch->pending > kMaxPending)
    latch->pending -= 2;
  if (!latch->holding)
    LatchShowNext(latch);
}

int PlatLatchRead(PLATLATCH *latch) {
  latch->seen = 1;
  return latch->shown;
}

void PlatLatchNextFrame(PLATLATCH *latch) {
  if (latch->seen)
    latch->holding = 0;
  if (!latch->holding && latch->pending)
    LatchShowNext(latch);
}

void PlatLatchDrop(PLATLATCH *latch) {
  *latch = PLATLATCH{LatchLast(latch), 0, 0, 0};
}
