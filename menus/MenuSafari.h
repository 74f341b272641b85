// "MenuSafari", a smaller play-mode menu that scripts may open: career,
// single play and co-op lead on to the tournament menu, back opens
// "MenuPlay" (also Esc and pad B).
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum { SAFARI_CAREER = 0, SAFARI_SINGLE = 1, SAFARI_COOP = 2, SAFARI_BACK = 3 };

class MENUSAFARI : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // builds the screen; 0
  int Update(float) override { return 1; }
  int OnMenuEvent(SLEVENT *ev) override;
  int OnInput(SLEVENT *ev) override { return active ? OnMenuEvent(ev) : 2; }

  static MENU3BASE *Open(ENTBASE *parent);
};

intptr_t EcMenuSafari(EntNode *node, int kind, int a, void *p, int b);
