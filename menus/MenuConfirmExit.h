#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

// The quit question "MenuConfirmExit": yes (0) ends the program through
// the application host, no (1; also Esc and pad B) goes back to the main menu.
class MENUCONFIRMEXIT : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // builds the screen, asks aloud; 0
  int OnInput(SLEVENT *ev) override;

  static MENU3BASE *Open(ENTBASE *parent);
};

intptr_t EcMenuConfirmExit(EntNode *node, int kind, int a, void *p, int b);
