// "MenuNoSaveSpace": the press-start screen's notice that the save area
// could not be set up. Its button calls the platform's save manager (a hook
// that returns at once here) and, like Esc and pad B, goes on to the profile menu, so
// the notice is never a dead end. Window thread only.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class MENUNOSAVESPACE : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  // value 1 picks the second text; the notice or null.
  static MENU3BASE *Open(ENTBASE *parent, int value);

  int Init(EntNode *node) override;
  int OnInput(SLEVENT *ev) override;

  static int openValue;
};

intptr_t EcMenuNoSaveSpace(EntNode *node, int kind, int a, void *p, int b);
