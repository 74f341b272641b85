// "MenuFinalStage": the closing screen of a stage, saving the profile and
// the settings when it opens. In the profile mode it shows the medal
// reached on a turning model that reflects a cube map and offers the next
// stage; then play again, the lodge and the main menu. Only a button
// activation counts (Esc and pad start do nothing); a next-stage or
// play-again screen that cannot be made falls to the next choice.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum { FINAL_NEXT = 0, FINAL_AGAIN = 1, FINAL_LODGE = 2, FINAL_MAIN = 3 };

class MENUFINALSTAGE : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent);

  int Init(EntNode *node) override;
  int Destroy() override;  // the cube map given back
  int OnInput(SLEVENT *ev) override;

  CTL3BASE *medalView;
  int32_t cubeMap;  // -1 none
};

intptr_t EcMenuFinalStage(EntNode *node, int kind, int a, void *p, int b);
