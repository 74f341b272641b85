// "MenuRoundDead": the hunter lost the last heart (the death was saved as
// it went). Its first frame saves the lost round again with what the
// stage's PostStage and the hunt's achievement script gave, which run once
// the screen is up. OK (also Esc and pad start) ends the
// stage: pads and players 2-4 off, the world and every menu destroyed, the
// tournament menu opened.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class MENUROUNDDEAD : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent);

  int Init(EntNode *node) override;
  int Update(float dt) override;  // 1
  int OnInput(SLEVENT *ev) override;

private:
  bool booked = false;  // the lost round is saved
};

intptr_t EcMenuRoundDead(EntNode *node, int kind, int a, void *p, int b);
