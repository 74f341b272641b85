// "MenuProfileCorrupt": tells that the chosen save is damaged and removes it
// from its slot when it starts; the file is kept as "save0N.sav.bad" beside
// it, so nothing a misjudged check refused is lost. OK (also Esc and pad B)
// returns to the profiles. Window thread only.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum { CORRUPT_OK = 0 };

class MENUPROFILECORRUPT : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Start() override;  // builds the notice, deletes the current slot's save; 0
  int OnInput(SLEVENT *ev) override;  // inactive: 0

  static MENU3BASE *Open(ENTBASE *parent);
  // The slot the next start removes the save of (once); -1 for the game's
  // profile slot.
  static void SetSlot(int slot) { targetSlot = slot; }

private:
  static int targetSlot;
};

intptr_t EcMenuProfileCorrupt(EntNode *node, int kind, int a, void *p, int b);
