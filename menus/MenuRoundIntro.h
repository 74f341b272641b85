// The round intro "MenuRoundIntro": a card with the stage's short name and
// description that a stage script pushes at the start of a round;
// confirming it (the button or Esc) hands the round over like the loading
// screen, pops the card and plays a greeting.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class MENUROUNDINTRO : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent, int arg);

  int Init(EntNode *node) override;
  int OnInput(SLEVENT *ev) override;

  char16_t description[256];
};

intptr_t EcMenuRoundIntro(EntNode *node, int kind, int a, void *p, int b);
