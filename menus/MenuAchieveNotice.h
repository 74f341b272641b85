// "MenuAchieveNotice": the achievement the profile earned last, its name
// and description over its trophy model. Player control goes off when it
// starts; OK or Esc (not pad start) sets GF_READYTOSTART, so a script
// waiting for it goes on, and pops the notice. Without a record it shows
// its frame, title and OK alone.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class CTL3MODEL2;

class MENUACHIEVENOTICE : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent);

  int Init(EntNode *node) override;
  int Start() override;
  int Refresh() override;  // the model's other light dimmed; 0
  int OnInput(SLEVENT *ev) override;

  CTL3MODEL2 *model;
};

intptr_t EcMenuAchieveNotice(EntNode *node, int kind, int a, void *p, int b);

// What the two announcing notices share: OK or Esc sets GF_READYTOSTART
// and pops; pad start is ignored.
int MenuAnnounceInput(TMB1MENUBASE *menu, SLEVENT *ev);
// Player control off, the pointer shown, the voice line.
void MenuAnnounceStart(TMB1MENUBASE *menu, int first, int last);
