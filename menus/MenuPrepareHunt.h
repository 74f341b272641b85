// "MenuPrepareHunt": the screen before a tournament stage. It names the
// stage, shows player 0's weapons and accessories as thumbnails, and offers
// start (0), back to the stage menu (1; also Esc and pad B), the stage's leaderboard (2) and the
// lodge (3), whose exit opens this screen again. Its controls are drawn
// even while it is hidden. Window thread only.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class PROFILE;

enum { PREPARE_START = 0, PREPARE_BACK = 1, PREPARE_LEADERBOARD = 2, PREPARE_LODGE = 3, PREPARE_LINE_MAX = 64 };

class MENUPREPAREHUNT : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // builds the screen; 0
  int Update(float) override { return 1; }
  int Draw() override { return 1; }
  int OnInput(SLEVENT *ev) override;  // inactive: 2

  static MENU3BASE *Open(ENTBASE *parent);
  // "<string 227 with group + 1, number + 1>: <stage name>" into out
  // (PREPARE_LINE_MAX units, cut when longer); a missing record gives no name.
  static void StageLine(int group, int number, char16_t *out);

  int stageGroup = 0, stageNumber = 0;
  PROFILE *profile = nullptr;  // the game's, not owned
};

intptr_t EcMenuPrepareHunt(EntNode *node, int kind, int a, void *p, int b);
