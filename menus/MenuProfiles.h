// "MenuProfiles": the five save slots, the first screen after press-start.
// Each slot button names what its save holds (an empty slot, the profile's
// name in capitals, or a damaged save); a pulsing bar glides to the slot
// the player chose by Enter, pad A or a click on it (the arrows, Tab and
// the pointer only light the slots they pass). Accept acts on the
// chosen slot: it creates a profile in an empty one through the on-screen
// keyboard, loads a valid one and goes on to the main menu, or shows the
// damaged-save notice; Delete asks about it first. The slot stays chosen
// on every way back from those screens, but only a load or a new profile
// makes it the game's profile slot (kept in the settings), so the profile
// in play is never saved to a slot merely chosen, and the list opens
// afresh on the slot last used. Opened while a profile is in use (from the
// main menu) it has a back button (also Esc and pad B) that returns to the
// main menu with that profile and its slot. Window thread only.
#pragma once

#include <memory>

#include "Src/FltSpring.h"
#include "game/Profile.h"
#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum {
  PROFILES_ACCEPT = 5,
  PROFILES_DELETE = 6,
  PROFILES_BACK = 7,  // only while a profile is in use
  PROFILES_SLOT_STEP = 40,    // bar travel per slot
  PROFILES_BAR_TOP = -104,    // the bar's y on slot 0
  PROFILES_LABEL_MAX = 64,
  PROFILES_NAME_CAPACITY = 10,  // characters a new name may have
};

// What a slot's record makes of it.
enum { PROFSLOT_EMPTY = 0, PROFSLOT_VALID = 1, PROFSLOT_DAMAGED = 2 };

class MENUPROFILES : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // voice line; 0
  int Start() override;              // reads the slots, builds the screen; 0
  int Update(float dt) override;     // glides and pulses the bar; 1
  int Destroy() override;            // frees the slot records
  int OnInput(SLEVENT *ev) override;  // inactive: 0

  static MENU3BASE *Open(ENTBASE *parent);
  // Empty for a missing record or one not saved; else valid or damaged.
  static int SlotState(const PROFILE *record);
  // The slot's label into out (PROFILES_LABEL_MAX units).
  static void SlotLabel(const PROFILE *record, char16_t *out);

  // Moves the bar and the delete button's state to slot; nothing for s < 0.
  void SelectSlot(int slot);
  int GetChoice() const override { return currentSlot; }
  // Back from a screen this list opened: the slot chosen there again, the
  // focus on its row unless it came back to a button.
  void TakeChoice(int slot) override;

  int currentSlot = -1;
  CTL3BASE *highlightBar = nullptr;
  CTL3BASE *acceptButton = nullptr;
  CTL3BASE *deleteButton = nullptr;
  int inUseSlot = -1;  // the slot of the profile in use when the list opened; -1 none
  std::unique_ptr<PROFILE> slotProfiles[PROFILE_SLOTS];  // null for a missing file
  FLTSPRING highlight;

private:
  int Accept();
  int OpenKeyboard();
};

intptr_t EcMenuProfiles(EntNode *node, int kind, int a, void *p, int b);
