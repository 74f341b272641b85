// The tournament menu "MenuTournaments": pages through the five tournaments
// (arrows 0 and 1), each with its icon and the medal of each of its seven
// stages (locked stages show the lock row). Accept (2) stores the
// tournament as the stage group and opens the stage menu, when any stage of
// it is unlocked; back (3) opens "MenuPlay". It opens on the last
// tournament of the unbroken run whose first stage is unlocked. Esc and pad
// B press back; pad start does nothing here.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class PROFILE;

enum { TOURNEY_PREV = 0, TOURNEY_NEXT = 1, TOURNEY_ACCEPT = 2, TOURNEY_BACK = 3 };

class MENUTOURNAMENTS : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent);

  int Init(EntNode *node) override;  // builds the screen; 0
  int Start() override { return 0; }  // no menu music file
  int Update(float) override { return 1; }
  int OnMenuEvent(SLEVENT *ev) override;
  int OnInput(SLEVENT *ev) override { return active ? OnMenuEvent(ev) : 2; }
  void ShowTournament(int t);

  PROFILE *profile;  // the rules entity's, not owned
  int current;
  CTL3BASE *title, *icon, *prev, *next, *back, *accept;
  CTL3BASE *medals[7];
};

intptr_t EcMenuTournaments(EntNode *node, int kind, int a, void *p, int b);
