// The stage menu "MenuStages": pages through the seven stages of the
// chosen tournament (arrows 0 and 1) with the preview picture, the stage
// name, a lock icon (5) over locked stages, and in career mode the medal
// and best score. Accept (2) stores the stage and opens the loadout menu
// (career) or the join screen (other modes); in single play a leaderboard
// button (4) shows the stage's table; back (3) opens the tournament menu.
// Esc and pad B press back; pad start does nothing here.
//
// Which stage it opens on: after RequestNextStage the one after the stage
// last chosen, when that is unlocked; after KeepSelection the stage last
// chosen; else the last stage of the unbroken unlocked run from stage 1.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class PROFILE;

enum {
  STAGES_PREV = 0,
  STAGES_NEXT = 1,
  STAGES_ACCEPT = 2,
  STAGES_BACK = 3,
  STAGES_LEADERBOARD = 4,
  STAGES_LOCK = 5
};

class MENUSTAGES : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  // Creates the stage menu as the parent's last child and starts it; null
  // when it cannot be created.
  static MENU3BASE *Open(ENTBASE *parent);
  // The next stage menu opens on the stage after the one last chosen.
  static void RequestNextStage() { nextRequested = true; }
  // The next stage menu opens on the stage last chosen (returning from the
  // loadout, hunter setup or leaderboard).
  static void KeepSelection() { freshOpen = false; }

  int Init(EntNode *node) override;  // builds the screen; 0
  int Start() override { return 0; }  // no menu music file
  int Update(float) override { return 1; }
  int OnMenuEvent(SLEVENT *ev) override;
  int OnInput(SLEVENT *ev) override { return active ? OnMenuEvent(ev) : 2; }
  void ShowStage(int n);

  static bool nextRequested, freshOpen;  // kept for the whole run

  PROFILE *profile;  // the rules entity's, not owned
  int group, number;
  CTL3BASE *title, *preview, *lock, *stageName, *prev, *next, *back, *accept, *medal, *best;

private:
  void ChooseOpeningStage();
  int OpenLeaderboard();
};

intptr_t EcMenuStages(EntNode *node, int kind, int a, void *p, int b);
