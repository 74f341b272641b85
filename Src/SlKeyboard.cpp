/*
 * Turns waiting key records from the platform keyboard into a table of keys held down and, when
 * the event mask lets them through, into queued key events. Starting takes the shared device
 * service first and the keyboard second; stopping gives both back in reverse order. Reading,
 * acquiring, grabbing and stopping have no effect until a start has succeeded.
 */
#include "Src/SlKeyboard.h"

#include <cstring>

#include "Src/SlEvent.h"
#include "Src/SlInput.h"
#include "Src/SlLog.h"
#include "platform/input/PlatInput.h"
#include "platform/input/PlatKeys.h"
#include "platform/window/PlatWindow.h"

namespace {

const int kKeyRecordsPerRead = 8;
// A record carrying exactly this value is a press; any other value is taken as a release.
const uint8_t kKeyPressed = 0x80;

uint8_t keyTable[256];
bool kbdStarted;

}  // namespace

int SlDiKbdStart() {
  if (SlInitDiObject() != 0) {
    SlLog(SLLOG_INFO, "SlDiKbdStart()::SlInitDiObject FAILED\n");
    return -1;
  }
  if (PlatKbdOpen() != PLATINPUT_OK) {
    // Gives back the device service taken above, so a failed start leaves nothing held.
    SlReleaseDiObject();
    return -1;
  }
  PlatKbdAcquire(1);
  kbdStarted = true;
  return 0;
}

void SlDiKbdStop() {
  if (!kbdStarted)
    return;
  PlatKbdAcquire(0);
  PlatKbdClose();
  SlReleaseDiObject();
  kbdStarted = false;
}

void SlDiKbdAcquire(int flag) {
  if (kbdStarted)
    PlatKbdAcquire(flag == 1);
}

int SlDiKbdGrab(SLWINDOW window) {
  if (!kbdStarted)
    return -1;
  PlatKbdAcquire(0);
  if (PlatWindowGrabKeyboard(window, 0) != 0) {
    SlLog(SLLOG_INFO, "SlDiKbdGrab()::SetCooperativeLevel() FAILED!\n");
    // The keyboard stays released here; SlDiKbdAddEvents acquires it again once a read answers
    // that it is not acquired.
    return -1;
  }
  PlatKbdAcquire(1);
  return 0;
}

void SlDiKbdAddEvents() {
  if (!kbdStarted)
    return;
  PLATKEYRECORD records[kKeyRecordsPerRead];
  int overflowed = 0;
  int n = PlatKbdRead(records, kKeyRecordsPerRead, &overflowed);
  // n is either one of these error codes or the number of records filled in. After a lost or
  // missing acquire this call posts nothing, and reading resumes with the next call.
  switch (n) {
  case PLATINPUT_NOTACQUIRED:
    SlLog(SLLOG_INFO, "SlDiKbdAddEvents(): not acquired!\n");
    PlatKbdAcquire(1);
    return;
  case PLATINPUT_INPUTLOST:
    SlLog(SLLOG_INFO, "SlDiKbdAddEvents(): input lost!\n");
    PlatKbdAcquire(1);
    return;
  case PLATINPUT_INVALIDARG:
    SlLog(SLLOG_INFO, "SlDiKbdAddEvents(): invalid parameter!\n");
    return;
  }
  if (overflowed)
    SlLog(SLLOG_INFO, "SlDiKbdAddEvents(): buffer overflow!\n");
  for (int i = 0; i < n; i++) {
    bool down = records[i].data == kKeyPressed;
    keyTable[records[i].scanCode] = down ? 1 : 0;
    if (SlGetEventMask() & 1)
      SlAddEvent(down ? SL_KEYDOWN : SL_KEYUP, records[i].scanCode, 0);
  }
}

void SlKeyTableClear() { std::memset(keyTable, 0, sizeof keyTable); }

int SlKeyIsDown(int scanCode) {
  return scanCode >= 0 && scanCode < 256 ? keyTable[scanCode] : 0;
}

const uint8_t *SlGetKeyTable() { return keyTable; }
