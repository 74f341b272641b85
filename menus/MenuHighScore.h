// The high-score notice "MenuHighScore": after a round whose score enters
// the local table it names the stage and shows the score (the stored team
// score in single play, else player 0's), and its accept button (also pad
// start) opens the name entry with room for nine characters.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum { HIGHSCORE_ACCEPT = 1, HIGHSCORE_NAME_CAPACITY = 10 };

class MENUHIGHSCORE : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // builds the notice; 0
  int OnInput(SLEVENT *ev) override;

  static MENU3BASE *Open(ENTBASE *parent);
};

intptr_t EcMenuHighScore(EntNode *node, int kind, int a, void *p, int b);
