// The post-stage caption "MenuPostStage": three seconds of game time after
// the stage countdown ran out, then (after the update walk, through the
// rules entity) the stage script's post-stage function and the results
// screen of the game mode: "MenuMultiCoopTotals" in the
// one-player arcade mode, "MenuMultiVsWinner" in co-op and versus,
// "MenuRoundOver" in the profile mode (each falling to the next when it
// cannot be made; when none can, the hand-over alone is tried again the
// next frame: the post-stage function runs once).
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum { POSTSTAGE_SECONDS = 3 };

class MENUPOSTSTAGE : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent);
  // The results screens to try in order for a game mode and the number of
  // hunters who played (null-terminated).
  static const char *const *ResultsFor(int mode, int players);

  int Init(EntNode *node) override;
  int Update(float dt) override;  // 0 once replaced

  float timeLeft;
  bool stageEndAsked;  // the post-stage function has been asked for
};

intptr_t EcMenuPostStage(EntNode *node, int kind, int a, void *p, int b);
