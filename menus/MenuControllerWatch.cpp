#include "menus/MenuControllerWatch.h"

#include "Src/SlPad.h"
#include "menus/MenuSystemError.h"

enum { PAD_EXTENSION_WATCHED = 5 };

// Pads seen connected since their last disconnection notice.
static bool gPadSeen[SL_PAD_COUNT];

// A level the device reported (above 0) that is low; 0 means none reported.
static bool BatteryLow(int pad) {
  const SLPAD *record = SlGetPad(pad);
  return record && record->batteryLevel > 0.0f && record->batteryLevel <= 0.25f;
}

void MenuWatchControllersForget() {
  for (bool &seen : gPadSeen)
    seen = false;
}

void MenuWatchControllers(ENTBASE *anyEntity) {
  if (!anyEntity)
    return;
  for (int i = 0; i < SL_PAD_COUNT; ++i) {
    const bool connected = SlPadIsConnected(i) != 0;
    gPadSeen[i] = gPadSeen[i] || connected;
    if (SystemNoticeShowing)
      continue;  // the others wait for this notice to close
    if (SlPadIsEnabled(i) && !connected && gPadSeen[i]) {
      gPadSeen[i] = false;
      MENUSYSTEMERROR::Show(anyEntity, 27 + i, 0, false);
    } else if (SlPadIsEnabled(i) && connected && BatteryLow(i)) {
      MENUSYSTEMERROR::Show(anyEntity, 16 + i, 0, true);
    } else if (connected && SlPadGetLastExtension(i) == PAD_EXTENSION_WATCHED &&
               SlPadGetExtension(i) != PAD_EXTENSION_WATCHED) {
      MENUSYSTEMERROR::Show(anyEntity, 6 + i, 0, false);
    }
  }
}
