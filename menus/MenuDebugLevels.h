// The developer stage picker "MenuDebugLevels": a 5 x 7 grid of stage
// buttons (tournament by column, stage by row), "Animal Lineup",
// "Leaderboards" and a back button. A stage button starts that stage in the
// one-player profile mode through the loading screen, without the
// tournament flow (the picker stays when the stage's script is missing);
// a stage whose record lacks the "debug" flag is disabled, the others are
// green when "complete", else yellow, and gold while focused. Control ids
// 44-50 run profile test actions (unlock all, credits) and save the
// profile. The back button (also Esc and pad B) opens the class given to
// Open, the main menu when none was given. As the developer's start screen
// it loads the shared resources the press-start screen loads otherwise.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class PROFILE;

enum {
  PICKER_STAGES = 35,
  PICKER_LINEUP = 35,
  PICKER_LODGE = 36,
  PICKER_LEADERBOARDS = 37,
  PICKER_BACK = 41,
  PICKER_ACHIEVE = 43,
  PICKER_UNLOCK_ALL = 44,
  PICKER_CREDITS = 50,
};

class MENUDEBUGLEVELS : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  // Creates and starts the picker under parent, keeping backClass (when
  // not null) as the class that the back button opens.
  static MENU3BASE *Open(const char *name, const char *backClass, ENTBASE *parent);
  // The stage script of entry id (0-36); null outside.
  static const char *StageScript(int id);

  int Init(EntNode *node) override;
  int OnInput(SLEVENT *ev) override;

  PROFILE *profile;  // the rules entity's, not owned

private:
  int StartStage(int id);
  void RunProfileAction(int id);
};

intptr_t EcMenuDebugLevels(EntNode *node, int kind, int a, void *p, int b);
