// "MenuSaveError": the notice that saving failed, a dialog with its title
// and text over the screen beneath, dimmed. The rules entity pushes it over
// whatever shows when a save fails or the save folder had to be left (each
// told once); it says which folder, holds the input while it is up, and its
// OK (Esc and pad B too) closes it, so the screen beneath goes on with its
// focus. Window thread only.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum {
  SAVEERROR_OK = 0,
  SAVEERROR_STR_TITLE = 206,   // "... %d"
  SAVEERROR_STR_FAILED = 350,  // "... %S ...": the save folder
  SAVEERROR_STR_FOLDER = 351,  // "... %S ... %S ...": the folder refused, the one in use
  SAVEERROR_TEXT_MAX = 1024,
};

class MENUSAVEERROR : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  // Creates the notice under parent with value stored, starts it; or null.
  static MENUSAVEERROR *Open(ENTBASE *parent, int value);
  // The notice's text for the rules' fault bits (SAVEFAULT_*; none reads as
  // a failed save) into out (SAVEERROR_TEXT_MAX units).
  static void FormatText(int faults, char16_t *out);

  int Init(EntNode *node) override;
  // A screen opened after it (a title card's timer, a script's notice)
  // would be drawn over it: it moves behind them, to be drawn last, and
  // keeps the focus on its OK. 1.
  int Update(float dt) override;
  int Destroy() override;
  int OnInput(SLEVENT *ev) override;

  int32_t value;

private:
  ENTBASE *focusBeneath = nullptr;  // the control focused when it opened
};

intptr_t EcMenuSaveError(EntNode *node, int kind, int a, void *p, int b);
