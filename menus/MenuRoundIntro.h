// The round intro "MenuRoundIntro": a card with the stage's short name that
// a stage script pushes at the start of a round, after the loading screen;
// it tells what the loading screen did not show last: what the round asks
// (in the career the medal targets, then the mode's aim and the hunt's
// rule), or the stage's description when the loading screen had turned
// past it to the round's aim. Confirming it (the button or Esc) hands the
// round over like the loading screen, pops the card and plays a greeting.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class MENUROUNDINTRO : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent, int arg);

  int Init(EntNode *node) override;
  int OnInput(SLEVENT *ev) override;

  enum { ROUNDINTRO_TEXT_MAX = 256 };
  char16_t text[ROUNDINTRO_TEXT_MAX];  // the card's
};

intptr_t EcMenuRoundIntro(EntNode *node, int kind, int a, void *p, int b);
