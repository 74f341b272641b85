// The play-mode menu "MenuPlay": career, single play, co-op, the lodge and
// back to the main menu, chained vertically with focus on career. A mode
// leads on to the tournament menu; the lodge is pushed on the menu stack
// and returns here. The first opening in a run greets the player with a
// voice line. Esc and pad B press back; pad start does nothing here.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum { PLAY_CAREER = 0, PLAY_SINGLE = 1, PLAY_COOP = 2, PLAY_LODGE = 3, PLAY_BACK = 4 };

class MENUPLAY : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // builds the screen; 0
  int Update(float) override { return 1; }
  int OnMenuEvent(SLEVENT *ev) override;
  int OnInput(SLEVENT *ev) override { return active ? OnMenuEvent(ev) : 2; }

  static MENU3BASE *Open(ENTBASE *parent);
  static bool greeted;  // the greeting played in this run

private:
  int OpenLodge();
};

intptr_t EcMenuPlay(EntNode *node, int kind, int a, void *p, int b);
