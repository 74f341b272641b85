// The control options "MenuOptionsControls": for each of four players' game
// pads a sensitivity slider and an invert check box (the rows are named by
// pad: the mouse takes neither). A box turns its player's
// inversion at once; the sensitivities change nothing until accept (also
// Esc and pad B), which stores every player's values, saves the settings,
// sends each player its new sensitivity and goes back to the options hub.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class SETTINGS;

enum {
  OPTCTL_SLIDER0 = 0,  // players 0-3: sliders 0-3
  OPTCTL_INVERT0 = 4,  // players 0-3: check boxes 4-7
  OPTCTL_ACCEPT = 8,
  OPTCTL_PLAYERS = 4
};

class MENUOPTIONSCONTROLS : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent);
  static void SetInGame(bool on) { inGame = on; }

  int Init(EntNode *node) override;  // 0
  int OnInput(SLEVENT *ev) override;

  SETTINGS *settings;  // the rules entity's; null without one

private:
  void Accept();
  static bool inGame;
};

intptr_t EcMenuOptionsControls(EntNode *node, int kind, int a, void *p, int b);
