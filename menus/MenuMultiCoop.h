// The results of a shared hunt scored as a team: "MenuMultiCoopTotals" (each
// active player's score and the combined total, grouped by thousands), then
// "MenuMultiCoopRoundOver" (the statistics grid; player 1's coins and the
// team best were booked into the profile as the time ran out), then
// "MenuHighScore" when the combined score enters the stage's co-op table,
// else "MenuFinalStage". Leaving the round-over screen switches pads and
// players 2-4 off.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class DS2SAMPLE;

class MENUMULTICOOPTOTALS : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()
  static MENU3BASE *Open(ENTBASE *parent);
  int Init(EntNode *node) override;  // books and saves the round
  int Start() override;              // builds the screen; 1
  int OnInput(SLEVENT *ev) override;
};

class MENUMULTICOOPROUNDOVER : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()
  static MENU3BASE *Open(ENTBASE *parent);
  int Init(EntNode *node) override;
  int Destroy() override;
  int OnInput(SLEVENT *ev) override;

  DS2SAMPLE *tickSample = nullptr;
  bool highScore;
};

intptr_t EcMenuMultiCoopTotals(EntNode *node, int kind, int a, void *p, int b);
intptr_t EcMenuMultiCoopRoundOver(EntNode *node, int kind, int a, void *p, int b);
