// "MenuProfileSummary": the current profile with its portrait and links to
// the profiles (0), delete (1), the main menu (2, the focus; also Esc and pad B) and the lodge
// (4), which returns here. Controls 5-11 (no button carries them; scripts
// and tests post them) change the profile for testing and save it.
// Window thread only.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class PROFILE;

enum {
  PROFSUM_PROFILES = 0,
  PROFSUM_DELETE = 1,
  PROFSUM_MAIN = 2,
  PROFSUM_LODGE = 4,
  PROFSUM_TEST_ALL = 5,
  PROFSUM_TEST_STAGES = 6,
  PROFSUM_TEST_WEAPONS = 7,
  PROFSUM_TEST_ACHIEVEMENTS = 8,
  PROFSUM_TEST_ITEMS = 9,
  PROFSUM_TEST_TREASURES = 10,
  PROFSUM_TEST_CREDITS = 11,
};

class MENUPROFILESUMMARY : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // takes the profile; 0
  int Start() override;              // builds the screen; 0
  int OnInput(SLEVENT *ev) override;  // inactive: 0

  static MENU3BASE *Open(ENTBASE *parent);
  // The test action of control id on record; false for another id.
  static bool ApplyTestAction(int id, PROFILE *record);

  PROFILE *profile = nullptr;  // the game's, not owned
  CTL3BASE *portrait = nullptr;
};

intptr_t EcMenuProfileSummary(EntNode *node, int kind, int a, void *p, int b);
