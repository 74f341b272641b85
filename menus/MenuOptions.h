// The options hub "MenuOptions": game options, control options and credits
// (each opened with the hub's in-game flag copied into its class), the
// launcher check box ("runHwConfig": whether the hardware-configuration
// launcher runs at the next start) and accept (also Esc and pad B). From the main
// menu every change is a replacement and the hub's accept opens the main
// menu; inside a hunt (in-game flag set by the pause menu) every change
// pops the menu and pushes the next, and accept pushes the pause menu
// again. The settings are saved when the check box changes and on accept.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class SETTINGS;

enum {
  OPTIONS_GAME = 0,
  OPTIONS_CONTROLS = 1,
  OPTIONS_CREDITS = 2,
  OPTIONS_LAUNCHER = 3,
  OPTIONS_ACCEPT = 4
};

class MENUOPTIONS : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent);
  static void SetInGame(bool on) { inGame = on; }
  static bool IsInGame() { return inGame; }

  int Init(EntNode *node) override;  // 0
  int OnInput(SLEVENT *ev) override;

  SETTINGS *settings;  // the rules entity's; null without one

private:
  static bool inGame;
};

// The rules entity's settings behind the menu, or null.
SETTINGS *MenuSettings(const TMB1MENUBASE *menu);
// The options menus' common look: the menu background unless in-game (the
// hunt shows behind), the big dialog and its title string; the settings.
SETTINGS *MenuOptionsBegin(TMB1MENUBASE *menu, bool inGame, int titleString);
// Saves them through the rules entity (nothing without one).
void MenuSaveSettings(const TMB1MENUBASE *menu);
// The value of the menu's slider id, or keep when it has no such slider.
float MenuSliderValue(const MENU3BASE *menu, int id, float keep);

intptr_t EcMenuOptions(EntNode *node, int kind, int a, void *p, int b);
