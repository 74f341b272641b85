#include "Src/SlInput.h"

#include "Src/SlEvent.h"
#include "Src/SlJoystick.h"
#include "Src/SlKeyboard.h"
#include "Src/SlMouse.h"
#include "Src/SlPad.h"
#include "platform/input/PlatInput.h"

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
  for (int i = 0; i < SL_PAD_COUNT; i++)
    SlGetPad(i)->connected = 0;
  SlXInputPoll();
  SlDiJoyUpdatePads();
  SlPadsUpdate();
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
  diOpen = true;
  diUses = 1;
  return 0;
}

int SlReleaseDiObject() {
  if (diUses == 0)
    return 0;
  if (--diUses == 0 && diOpen) {
    PlatInputClose();
    diOpen = false;
  }
  return diUses;
}
