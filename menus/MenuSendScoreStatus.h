// "MenuSendScoreStatus": a registered screen that builds nothing and that
// nothing in the program opens; scripts may. Pad start activates its
// control 0, whose activation it consumes.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class MENUSENDSCORESTATUS : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // 0
  int OnInput(SLEVENT *ev) override;
};

intptr_t EcMenuSendScoreStatus(EntNode *node, int kind, int a, void *p, int b);
