/*
 * Reads the mouse's state and turns it into motion, wheel and button events. Button events come
 * from comparing the new state with the one remembered from the previous read, which starting
 * clears. Starting takes the device service and then the mouse, and stopping gives them back in
 * reverse order.
 */
#include "Src/SlMouse.h"

#include <cstdint>

#include "Src/SlEvent.h"
#include "Src/SlInput.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "platform/input/PlatInput.h"
#include "platform/input/PlatMouse.h"
#include "platform/window/PlatWindow.h"

namespace {

bool mouseStarted;
uint8_t mouseButtons[4];  // last seen state

const int kButtonUp[4] = {SL_MOUSE0UP, SL_MOUSE1UP, SL_MOUSE2UP, SL_MOUSE3UP};
const int kButtonDown[4] = {SL_MOUSE0DOWN, SL_MOUSE1DOWN, SL_MOUSE2DOWN, SL_MOUSE3DOWN};

void MouseLogReadError(int result) {
  switch (result) {
  case PLATINPUT_NOTACQUIRED:
    SlLog(SLLOG_INFO, "SlDiMouseAddEvents(): not acquired!\n");
    break;
  case PLATINPUT_INPUTLOST:
    SlLog(SLLOG_INFO, "SlDiMouseAddEvents(): input lost!\n");
    break;
  case PLATINPUT_INVALIDARG:
    SlLog(SLLOG_INFO, "SlDiMouseAddEvents(): invalid parameter!\n");
    break;
  }
}

}  // namespace

int SlDiMouseStart(int /*mode*/) {
  if (SlInitDiObject() != 0) {
    SlLog(SLLOG_INFO, "SlDiMouseStart()::SlInitDiObject FAILED!\n");
    return -1;
  }
  if (PlatMouseOpen() != PLATINPUT_OK) {
    SlLog(SLLOG_INFO, "SlDiMouseStart()::CreateDevice FAILED!\n");
    SlReleaseDiObject();
    return -1;
  }
  PlatMouseAcquire(1);
  // All buttons count as up at the start, so one already held at the first read posts a down
  // event.
  for (uint8_t &b : mouseButtons)
    b = 0;
  mouseStarted = true;
  return 0;
}

void SlDiMouseStop() {
  if (!mouseStarted)
    return;
  PlatMouseAcquire(0);
  PlatMouseClose();
  SlReleaseDiObject();
  mouseStarted = false;
}

void SlDiMouseAcquire(int flag) {
  if (mouseStarted)
    PlatMouseAcquire(flag == 1);
}

void SlMouseCapture(int exclusive) {
  if (!mouseStarted)
    return;
  PlatMouseAcquire(0);
  if (PlatWindowHoldMouse(SlGetWindow(), exclusive ? 1 : 0) != 0)
    SlLog(SLLOG_INFO, "SlMouseCapture():SetCooperativeLevel FAILED!\n");
  PlatMouseAcquire(1);
}

void SlDiMouseAddEvents() {
  // With mouse events masked the device is not read and the remembered buttons stay as they were.
  // A button pressed meanwhile and still held when the mask opens posts its down event then.
  if (!mouseStarted || !(SlGetEventMask() & 2))
    return;
  PLATMOUSESTATE state;
  int result = PlatMouseRead(&state);
  // Lost input gets one new acquire and a second read within the same call. If the acquire fails,
  // the call ends without a log line.
  if (result == PLATINPUT_INPUTLOST) {
    if (PlatMouseAcquire(1) != PLATINPUT_OK)
      return;
    result = PlatMouseRead(&state);
  }
  if (result != PLATINPUT_OK) {
    MouseLogReadError(result);
    return;
  }
  if (state.x || state.y)
    SlAddEvent(SL_MOUSEMOVE, state.x, state.y);
  if (state.wheel)
    SlAddEvent(SL_MOUSEWHEEL, state.wheel, 0);
  for (int b = 0; b < 4; b++) {
    if (state.buttons[b] == mouseButtons[b])
      continue;
    SlAddEvent(state.buttons[b] ? kButtonDown[b] : kButtonUp[b], 0, 0);
    mouseButtons[b] = state.buttons[b];
  }
}
