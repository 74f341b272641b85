// "MenuProfileDelete": asks whether a slot's profile (the profile list's
// pointed one, else the one in play) is to be deleted, with the focus on
// back. Yes writes a blank over the slot, which from then on lists as empty
// (the profile in play is reset with it when it is that slot's), and tells
// so on "MenuProfileDelNote"; back (also Esc and pad B) returns to the
// profiles with the profile in play as it was. Window thread only.
#pragma once

#include "game/Profile.h"
#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum { PROFDEL_YES = 0, PROFDEL_BACK = 1 };

class MENUPROFILEDELETE : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Start() override;  // builds the screen, asks aloud; 0
  int OnInput(SLEVENT *ev) override;  // inactive: 0

  static MENU3BASE *Open(ENTBASE *parent);
  // The slot the next start asks about (once); -1 for the profile in play.
  static void SetSlot(int slot) { targetSlot = slot; }

private:
  static int targetSlot;
  int slot = -1;
  char16_t name[PROFILE_NAME_LEN] = {};
};

intptr_t EcMenuProfileDelete(EntNode *node, int kind, int a, void *p, int b);
