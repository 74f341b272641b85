/*
 * Starts, polls and stops the input devices as a group, and counts the users of the device service
 * they share. Each SlInitDiObject that returned 0 needs one SlReleaseDiObject; the last release
 * closes the service.
 */
#include "Src/SlInput.h"

#include "Src/SlEvent.h"
#include "Src/SlJoystick.h"
#include "Src/SlKeyboard.h"
#include "Src/SlMouse.h"
#include "Src/SlPad.h"
#include "Src/SlTimer.h"
#include "platform/input/PlatInput.h"
#include "platform/window/PlatWindow.h"

namespace {

int diUses;
bool diOpen;

}  // namespace

int SlInputStart(int /*ignored*/, int mouseMode) {
  SlKeyTableClear();
  SlSetDeadZone(0.25f);
  SlXInputStart();
  SlDiKbdStart();
  SlDiMouseStart(mouseMode);
  SlDiJoyStart();
  SlSetEventMask(0xFFFF);
  SlFlushEvents();
  return 0;
}

int SlInputStop() {
  SlDiKbdStop();
  SlDiMouseStop();
  SlDiJoyStop();
  SlXInputStop();
  return 0;
}

void SlInputPoll() {
  PlatInputNextFrame();
  // SlDiJoyUpdatePads fills just the pads still marked unconnected, so without this reset a
  // joystick would no longer be read after its first frame.
  for (int i = 0; i < SL_PAD_COUNT; i++)
    SlGetPad(i)->connected = 0;
  SlXInputPoll();
  SlDiJoyUpdatePads();
  SlPadsUpdate();
}

static bool SlIsRelease(int type) {
  switch (type) {
  case SL_KEYUP: case SL_MOUSE0UP: case SL_MOUSE1UP: case SL_MOUSE2UP: case SL_MOUSE3UP: case SL_JOYBTNUP:
    return true;
  }
  return false;
}

const SLEVENT *SlWaitForRelease(uint32_t timeoutMs) {
  // Static, so the returned pointer stays good after the return; the next call overwrites the
  // record.
  static SLEVENT event;
  SlFlushEvents();
  SlGetEvent(&event);
  uint32_t start = SlGetMilliseconds();
  while (!SlIsRelease(event.type)) {
    if (SlGetMilliseconds() - start >= timeoutMs) {
      event = SLEVENT{SL_NONE, 0, 0, SlEventGetTime()};
      break;
    }
    // Input first: the window's pump would take key and mouse events too.
    // Each look is a frame: a tap's release shows on the next.
    PlatInputNextFrame();
    PlatInputPump();
    PlatWindowPumpMessages(1);
    SlGetEvent(&event);
  }
  return &event;
}

void SlKbdAcquire(int flag) { SlDiKbdAcquire(flag); }
void SlMouseAcquire(int flag) { SlDiMouseAcquire(flag); }
void SlJoyAcquire(int index, int flag) { SlDiJoyAcquire(index, flag); }

const char *SlGetBuildName() { return "RELEASE"; }

int SlInitDiObject() {
  if (diOpen) {
    diUses++;
    return 0;
  }
  if (PlatInputOpen() != 0)
    return -1;
  // Counting starts after a successful open, so a failed one leaves nothing to release.
  diOpen = true;
  diUses = 1;
  return 0;
}

int SlReleaseDiObject() {
  // A release without a matching start returns 0 and keeps the count from going negative.
  if (diUses == 0)
    return 0;
  if (--diUses == 0 && diOpen) {
    PlatInputClose();
    diOpen = false;
  }
  return diUses;
}
