// "MenuTrophyRoom": every achievement of the fixed table by its identifier,
// in four columns of at most 13 rows, those the profile has earned
// highlighted, and a back button that opens the back class. The lodge
// pushes it over itself, and then back pops it; scripts may create it by
// class name, and Open sets where its back button leads. The back targets
// are class settings: Open replaces only those it is given, so they last
// from one opening to the next.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class PROFILE;

enum {
  TROPHYROOM_ENTRIES = 40,
  TROPHYROOM_ROWS = 13,
  TROPHYROOM_BACK = 0,
  TROPHYROOM_SECOND = 1,
};

enum : uint32_t { TROPHYROOM_EARNED_COLOR = 0xFF00FFFF };

// The identifier of achievement id 0..39, else null.
const char16_t *TrophyRoomName(int id);

class MENUTROPHYROOM : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // the list; 0
  int Update(float) override { return 1; }
  int Draw() override { return 1; }  // drawn while hidden too
  int OnInput(SLEVENT *ev) override;

  // Creates the room under parent; each class name given (not null)
  // replaces the stored one. The room, or null.
  static MENU3BASE *Open(const char *backClass, const char *secondClass, ENTBASE *parent);
  static void ClearTargets();  // both back targets forgotten

  PROFILE *profile;
  CTL3BASE *entries[TROPHYROOM_ENTRIES];
};

intptr_t EcMenuTrophyRoom(EntNode *node, int kind, int a, void *p, int b);
