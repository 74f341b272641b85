// "MenuVersus", a smaller play-mode menu that scripts may open: co-op and
// versus lead on to the tournament menu, back (also Esc and pad B) opens
// "MenuPlay".
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum { VERSUS_COOP = 0, VERSUS_VERSUS = 1, VERSUS_BACK = 2 };

class MENUVERSUS : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // builds the screen; 0
  int Update(float) override { return 1; }
  int OnMenuEvent(SLEVENT *ev) override;
  int OnInput(SLEVENT *ev) override { return active ? OnMenuEvent(ev) : 2; }

  static MENU3BASE *Open(ENTBASE *parent);
};

intptr_t EcMenuVersus(EntNode *node, int kind, int a, void *p, int b);
