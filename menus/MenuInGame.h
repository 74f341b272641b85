// The pause menu "MenuInGame", pushed by the in-hunt screen (which pauses
// while covered): options, manual, quit the event, and back to the hunt
// (also Esc and pad start; pad B is the hunt's weapon switch). Each choice
// pops it first; options, manual and quit then push their own menu.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum { INGAME_OPTIONS = 1, INGAME_MANUAL = 2, INGAME_QUIT = 3, INGAME_BACK = 4 };

class MENUINGAME : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent, int arg);

  int Init(EntNode *node) override;
  int OnInput(SLEVENT *ev) override;
};

intptr_t EcMenuInGame(EntNode *node, int kind, int a, void *p, int b);
