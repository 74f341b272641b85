// "MenuProfileDelNote": tells that the named profile was deleted; OK (or
// Esc, pad B) returns to the profiles. Window thread only.
#pragma once

#include "game/Profile.h"
#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum { DELNOTE_OK = 0 };

class MENUPROFILEDELNOTE : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // clears the name; 0
  int Start() override;              // builds the screen; 0
  int OnInput(SLEVENT *ev) override;

  // Creates the note, copies at most 15 units of name into it, starts it;
  // the note or null.
  static MENU3BASE *Open(ENTBASE *parent, const char16_t *name);

  char16_t deletedName[PROFILE_NAME_LEN] = {};
};

intptr_t EcMenuProfileDelNote(EntNode *node, int kind, int a, void *p, int b);
