// The game options "MenuOptionsGame": music, effects and voice volume
// sliders, heard at once while they move (the settings are applied on every
// move) and saved on accept (also Esc and pad B), which goes back to the
// options hub.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class SETTINGS;

enum { OPTGAME_MUSIC = 0, OPTGAME_SFX = 1, OPTGAME_VOICE = 2, OPTGAME_ACCEPT = 3 };

class MENUOPTIONSGAME : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent);
  static void SetInGame(bool on) { inGame = on; }

  int Init(EntNode *node) override;  // 0
  int OnInput(SLEVENT *ev) override;

  SETTINGS *settings;  // the rules entity's; null without one

private:
  static bool inGame;
};

intptr_t EcMenuOptionsGame(EntNode *node, int kind, int a, void *p, int b);
