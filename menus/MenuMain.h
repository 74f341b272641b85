// The main menu "MenuMain", hub of the front end: profiles (bottom left),
// manual, play, options, and quit (bottom right), chained left and right
// with wrap-around, focus on play; the hunting lodge above play, pushed
// on the menu stack with this menu as its way back. Each button replaces
// the menu with its screen (the menu stays when that cannot be made).
// Control 5 (no button) opens the developer stage picker. Esc and pad
// start do nothing here. Opening it starts the menu music and resumes the
// game clock.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum {
  MAINMENU_PROFILES = 0,
  MAINMENU_MANUAL = 1,
  MAINMENU_PLAY = 2,
  MAINMENU_OPTIONS = 3,
  MAINMENU_QUIT = 4,
  MAINMENU_PICKER = 5,
  MAINMENU_LODGE = 6,
  MAINMENU_LODGE_STRING = 238,
};

class MENUMAIN : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // builds the screen; 0
  int Update(float) override { return 1; }
  int OnMenuEvent(SLEVENT *ev) override;
  int OnInput(SLEVENT *ev) override { return active ? OnMenuEvent(ev) : 2; }

  static MENU3BASE *Open(ENTBASE *parent);
};

intptr_t EcMenuMain(EntNode *node, int kind, int a, void *p, int b);
