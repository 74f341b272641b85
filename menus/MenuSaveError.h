// "MenuSaveError": the notice that saving failed, a framed title over the
// menu background. Its OK (Esc too) goes on to the profile menu. Nothing
// opens it yet. Window thread only.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class MENUSAVEERROR : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  // Creates the notice under parent with value stored, starts it; or null.
  static MENUSAVEERROR *Open(ENTBASE *parent, int value);

  int Init(EntNode *node) override;
  int OnInput(SLEVENT *ev) override;

  int32_t value;
};

intptr_t EcMenuSaveError(EntNode *node, int kind, int a, void *p, int b);
