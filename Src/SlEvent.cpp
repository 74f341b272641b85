/*
 * A fixed ring buffer of input events. Posting writes at one index and taking reads at the other;
 * both wrap to 0, and count tells a full ring from an empty one, as the indices are equal in both
 * cases. The event mask is only stored here.
 */
#include "Src/SlEvent.h"

#include "Src/SlKeyboard.h"
#include "Src/SlMouse.h"
#include "Src/SlTimer.h"

namespace {

struct EventQueue {
  SLEVENT entries[SL_EVENT_QUEUE];
  int write, read, count;
};

EventQueue queue;
uint32_t eventMask;

int QueueNext(int index) { return index == SL_EVENT_QUEUE - 1 ? 0 : index + 1; }

}  // namespace

uint32_t SlEventGetTime() { return SlGetMilliseconds(); }

int SlAddEvent(int type, int data0, int data1) {
  if (queue.count == SL_EVENT_QUEUE)
    return queue.count;
  queue.entries[queue.write] = {type, data0, data1, SlEventGetTime()};
  queue.write = QueueNext(queue.write);
  return ++queue.count;
}

int SlGetEvent(SLEVENT *out) {
  // Devices are read before the count is tested, so fresh input can be returned by this same call.
  SlDiKbdAddEvents();
  SlDiMouseAddEvents();
  if (queue.count == 0) {
    out->type = SL_NONE;
    return -1;
  }
  queue.count--;
  *out = queue.entries[queue.read];
  queue.read = QueueNext(queue.read);
  return 0;
}

void SlFlushEvents() { queue.write = queue.read = queue.count = 0; }

int SlGetEventCount() { return queue.count; }

uint32_t SlSetEventMask(uint32_t mask) {
  uint32_t previous = eventMask;
  eventMask = mask;
  return previous;
}

uint32_t SlGetEventMask() { return eventMask; }
