// "MenuHunterSetup": the loadout screen of the trade-show stage picker:
// player 0's weapons and accessories as thumbnails with their short names
// (an empty type names itself empty), start (0), back (1; also Esc and pad B) and the lodge
// (2), whose exit opens this screen again. Its controls are drawn even
// while it is hidden. Window thread only.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class PROFILE;

enum { SETUP_START = 0, SETUP_BACK = 1, SETUP_LODGE = 2 };

class MENUHUNTERSETUP : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // builds the screen; 0
  int Update(float) override { return 1; }
  int Draw() override { return 1; }
  int OnInput(SLEVENT *ev) override;  // inactive: 2

  static MENU3BASE *Open(ENTBASE *parent);

  PROFILE *profile = nullptr;  // the game's, not owned
};

intptr_t EcMenuHunterSetup(EntNode *node, int kind, int a, void *p, int b);
