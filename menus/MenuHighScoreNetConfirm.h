// "MenuHighScoreNetConfirm": opened by the name entry when the score beats
// the profile's best, it asks whether to send the score to the online
// leaderboard. Send (the default, also pad start) opens the submission;
// where the platform restricts online play it says so and leaves only
// continue. Skip (also Esc and pad B) records the score locally and leads
// on.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum { NETCONFIRM_SKIP = 0, NETCONFIRM_SEND = 1 };

class MENUHIGHSCORENETCONFIRM : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // builds the question; 0
  int OnInput(SLEVENT *ev) override;

  static MENU3BASE *Open(ENTBASE *parent);

  CTL3BASE *info, *sendButton, *skipButton;
};

intptr_t EcMenuHighScoreNetConfirm(EntNode *node, int kind, int a, void *p, int b);
