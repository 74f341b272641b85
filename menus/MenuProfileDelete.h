// "MenuProfileDelete": asks whether the current profile (loaded by the
// caller) is to be deleted, with the focus on back. Yes resets the profile
// and writes it over its slot, which from then on lists as empty, and tells
// so on "MenuProfileDelNote"; back (also Esc and pad B) returns to the profiles.
// Window thread only.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum { PROFDEL_YES = 0, PROFDEL_BACK = 1 };

class MENUPROFILEDELETE : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Start() override;  // builds the screen, asks aloud; 0
  int OnInput(SLEVENT *ev) override;  // inactive: 0

  static MENU3BASE *Open(ENTBASE *parent);
};

intptr_t EcMenuProfileDelete(EntNode *node, int kind, int a, void *p, int b);
