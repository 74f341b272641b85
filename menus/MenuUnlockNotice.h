// "MenuUnlockNotice": the weapon or accessory the profile unlocked last,
// turning on a stand, with its name. Building it consumes the profile's
// pending unlocks (an unlocked weapon wins over an accessory; both are
// cleared; index 0 is never announced), so each is announced once. Player
// control goes off when it starts; OK or Esc (not pad start) sets
// GF_READYTOSTART and pops the notice.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class CTL3MODEL2;
class PROFILE;

struct UNLOCKSHOWN {
  const char *model;  // null: nothing pending
  const char16_t *name;
  float viewDist, yaw;
};

class MENUUNLOCKNOTICE : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  // What profile's pending unlocks show, consuming them.
  static UNLOCKSHOWN TakePending(PROFILE *profile);
  // Gear handed over that no notice showed yet (the stage's end hands over
  // what a bronze reached after the hunt's last announcement): the notice
  // is pushed over screen, itself put on the menu stack so that it takes
  // the keys back once the notice is confirmed. Whether it was.
  static bool AnnounceOver(MENU3BASE *screen);

  int Init(EntNode *node) override;
  int Start() override;
  int Refresh() override;  // 0
  int OnInput(SLEVENT *ev) override;

  CTL3MODEL2 *model;
};

intptr_t EcMenuUnlockNotice(EntNode *node, int kind, int a, void *p, int b);
