/*
 * Counts down injected test faults: PlatOnlineFaultTake answers 1 and uses up one occasion, while
 * a negative setting, stored as -1, never runs down.
 */
#include "platform/online/PlatOnlineCore.h"

namespace {
int gFaultTimes[PLATONLINE_FAULT_COUNT];
}

void PlatOnlineFaultSet(int fault, int times) {
  if (fault >= 0 && fault < PLATONLINE_FAULT_COUNT)
    gFaultTimes[fault] = times < 0 ? -1 : times;
}

void PlatOnlineFaultClearAll(void) {
  for (int &times : gFaultTimes)
    times = 0;
}

int PlatOnlineFaultTake(int fault) {
  int &times = gFaultTimes[fault];
  if (times == 0)
    return 0;
  if (times > 0)
    --times;
  return 1;
}
