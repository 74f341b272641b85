// "MenuProfileCorrupt": tells that the chosen save is damaged and removes it
// from its slot when it starts; the file is kept as "save0N.sav.bad" beside
// it, so nothing a misjudged check refused is lost. OK returns to the
// profiles. Window thread only.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class MENUPROFILECORRUPT : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Start() override;  // builds the notice, deletes the current slot's save; 0
  int OnInput(SLEVENT *ev) override;  // inactive: 0

  static MENU3BASE *Open(ENTBASE *parent);
};

intptr_t EcMenuProfileCorrupt(EntNode *node, int kind, int a, void *p, int b);
