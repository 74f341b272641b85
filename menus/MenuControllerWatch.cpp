#include "menus/MenuControllerWatch.h"

#include "Src/SlPad.h"
#include "menus/MenuSystemError.h"

bool gControllerWatchOn;

enum { PAD_EXTENSION_WATCHED = 5 };

// Devices here report no battery level (0): only a reported low level counts.
static bool BatteryLow(int pad) {
  const SLPAD *record = SlGetPad(pad);
  return record && record->batteryLevel > 0.0f && record->batteryLevel <= 0.25f;
}

void MenuWatchControllers(ENTBASE *anyEntity) {
  if (!gControllerWatchOn || !anyEntity)
    return;
  for (int i = 0; i < 4; ++i) {
    if (SystemNoticeShowing)
      return;
    const bool connected = SlPadIsConnected(i) != 0;
    if (SlPadIsEnabled(i) && !connected)
      MENUSYSTEMERROR::Show(anyEntity, 27 + i, 0, false);
    else if (SlPadIsEnabled(i) && BatteryLow(i))
      MENUSYSTEMERROR::Show(anyEntity, 16 + i, 0, true);
    else if (connected && SlPadGetLastExtension(i) == PAD_EXTENSION_WATCHED &&
             SlPadGetExtension(i) != PAD_EXTENSION_WATCHED)
      MENUSYSTEMERROR::Show(anyEntity, 6 + i, 0, false);
  }
}
