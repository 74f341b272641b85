// "MenuProfileCreated": the on-screen keyboard's accept target. On start it
// makes the typed name the game's new profile, saves it to the slot the
// profile list chose (the game's current slot when none was set) and shows
// the name; OK goes on to the main menu. Window thread only.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class MENUPROFILECREATED : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Start() override;  // creates and saves the profile, builds the screen; 0
  int OnInput(SLEVENT *ev) override;  // inactive: 0

  // The name the keyboard left.
  static const char16_t *TypedName();
  // The slot the next start creates the profile in (once); -1 for the
  // game's current slot.
  static void SetSlot(int slot) { targetSlot = slot; }

private:
  static int targetSlot;
};

intptr_t EcMenuProfileCreated(EntNode *node, int kind, int a, void *p, int b);
