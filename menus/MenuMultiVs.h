// The results of a shared hunt scored player against player:
// "MenuMultiVsWinner" (the winner or the tie, with the top score and a
// voice line), then "MenuMultiVsRoundOver" (the statistics grid), then
// "MenuFinalStage". Leaving the round-over screen switches pads and players
// 2-4 off.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class DS2SAMPLE;

class MENUMULTIVSWINNER : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()
  static MENU3BASE *Open(ENTBASE *parent);
  int Start() override;  // builds the screen; 1
  int OnInput(SLEVENT *ev) override;
};

class MENUMULTIVSROUNDOVER : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()
  static MENU3BASE *Open(ENTBASE *parent);
  int Init(EntNode *node) override;
  int Destroy() override;
  int OnInput(SLEVENT *ev) override;

  DS2SAMPLE *tickSample = nullptr;
};

intptr_t EcMenuMultiVsWinner(EntNode *node, int kind, int a, void *p, int b);
intptr_t EcMenuMultiVsRoundOver(EntNode *node, int kind, int a, void *p, int b);
