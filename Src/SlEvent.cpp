#include "Src/SlEvent.h"

#include <chrono>

#include "Src/SlKeyboard.h"
#include "Src/SlMouse.h"

namespace {

struct EventQueue {
  SLEVENT entries[SL_EVENT_QUEUE];
  int write, read, count;
};

EventQueue queue;
uint32_t eventMask;

int QueueNext(int index) { return index == SL_EVENT_QUEUE - 1 ? 0 : index + 1; }

}  // namespace

// Own clock until the timer module offers SlGetMilliseconds.
uint32_t SlEventGetTime() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return uint32_t(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

int SlAddEvent(int type, int data0, int data1) {
  if (queue.count == SL_EVENT_QUEUE)
    return queue.count;
  queue.entries[queue.write] = {type, data0, data1, SlEventGetTime()};
  queue.write = QueueNext(queue.write);
  return ++queue.count;
}

int SlGetEvent(SLEVENT *out) {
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
