// "MenuRoundDead": the hunter lost the last heart. OK (also Esc and pad
// start) ends the stage: pads and players 2-4 off, the world and every menu
// destroyed, the tournament menu opened.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class MENUROUNDDEAD : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent);

  int Init(EntNode *node) override;
  int OnInput(SLEVENT *ev) override;
};

intptr_t EcMenuRoundDead(EntNode *node, int kind, int a, void *p, int b);
