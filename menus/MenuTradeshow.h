// The trade-show stage picker "MenuTradeshow": a reduced stage menu for
// demonstration builds offering five fixed stages in career mode, without
// locks, medals or scores. Arrows 0 and 1 page through them, accept (2)
// starts the shown stage through the hunter-setup menu, back (3) opens the
// main menu. The rules entity opens it in place of the stage menu when its
// trade-show switch is on (never, in this build). Esc and pad B press
// back; pad start does nothing here.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum { TRADESHOW_PREV = 0, TRADESHOW_NEXT = 1, TRADESHOW_ACCEPT = 2, TRADESHOW_BACK = 3, TRADESHOW_ENTRIES = 5 };

class MENUTRADESHOW : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent);
  // Stage index of entry 0-4.
  static int EntryStage(int entry);

  int Init(EntNode *node) override;  // builds the screen on entry 0; 0
  int Start() override { return 0; }  // no menu music file
  int Update(float) override { return 1; }
  int OnMenuEvent(SLEVENT *ev) override;
  int OnInput(SLEVENT *ev) override { return active ? OnMenuEvent(ev) : 2; }
  void ShowEntry(int e);

  static int current;  // the entry shown
  CTL3BASE *title, *preview, *stageName, *prev, *next;

private:
  int StartEntry();
};

intptr_t EcMenuTradeshow(EntNode *node, int kind, int a, void *p, int b);
