// The credits "MenuCredits": the project's credits (the hand-written text
// "Menu\Tmb1Credits.txt" of the data folder, one scrolling line per file
// line, tags as the scrolling text reads them) looping through a huge
// dialog; its one button goes back to the options hub, pushed again over a
// hunt when in-game; Esc and pad B press it.
#pragma once

#include "menus/MenuClass.h"
#include "menus/MenuTextLines.h"
#include "menus/Tmb1MenuBase.h"

enum { CREDITS_ACCEPT = 1 };

class MENUCREDITS : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent);
  static void SetInGame(bool on) { inGame = on; }

  int Init(EntNode *node) override;  // 0
  int Destroy() override;            // frees the lines
  int OnInput(SLEVENT *ev) override;

  MENUTEXTLINES text{nullptr, nullptr, 0};  // the scrolling text's lines, kept while it lives

private:
  static bool inGame;
};

intptr_t EcMenuCredits(EntNode *node, int kind, int a, void *p, int b);
