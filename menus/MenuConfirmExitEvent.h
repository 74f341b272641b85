// The quit-event confirmation "MenuConfirmExitEvent", pushed by the pause
// menu with "MenuInGame" as its return class. No (focused first) pops it
// and pushes the return class again; yes ends the stage: pads 2-4 off, then
// after the update walk the stage's post-stage function, the world and every
// menu destroyed, the main menu opened and GE_EXITEVENT broadcast. Esc and pad B
// press no.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class MENUCONFIRMEXITEVENT : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent, int arg);

  int Init(EntNode *node) override;
  int OnInput(SLEVENT *ev) override;
};

intptr_t EcMenuConfirmExitEvent(EntNode *node, int kind, int a, void *p, int b);
