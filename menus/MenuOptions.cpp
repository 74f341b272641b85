/*
 * Runs the options hub and supplies the helpers its sub-screens use to reach the settings, build
 * their common look and read sliders. The screens edit the rules entity's settings object
 * directly, so a change is in memory at once and a save is a separate step. Whether a hunt is
 * running is kept in a static on each class; the hub copies its own into the next class before
 * swapping to it.
 */
#include "menus/MenuOptions.h"

#include "Src/Rumble.h"
#include "game/EntTmb1Game.h"
#include "gui/Ctl3Slider.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuCredits.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuInGame.h"
#include "menus/MenuMain.h"
#include "menus/MenuOptionsControls.h"
#include "menus/MenuOptionsGame.h"

const EntClassInfo MENUOPTIONS::classInfo("MENUOPTIONS", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUOPTIONS::statics("MenuOptions");
// Static, so the choice is known before an instance exists: Init already needs it for the
// background and the music.
bool MENUOPTIONS::inGame = false;

intptr_t EcMenuOptions(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUOPTIONS::statics, EntMake<MENUOPTIONS>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUOPTIONS::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

SETTINGS *MenuSettings(const TMB1MENUBASE *menu) {
  ENTTMB1GAME *rules = MenuRules(menu);
  return rules ? rules->GetSettings() : nullptr;
}

SETTINGS *MenuOptionsBegin(TMB1MENUBASE *menu, bool inGame, int titleString) {
  if (!inGame)
    MenuAddBackground("Menu\\Tmb1Background.dds", menu);
  MenuAddDialogBig(menu);
  MenuAddTitle(GameGetString(titleString), 0, -190, CTL3AL_CENTER, menu);
  return MenuSettings(menu);
}

void MenuSaveSettings(const TMB1MENUBASE *menu) {
  if (ENTTMB1GAME *rules = MenuRules(menu))
    rules->SaveSettings();
}

// The kind test comes before the cast because an id may belong to another sort of control. Callers
// pass the current setting as keep, so writing the result back then changes nothing.
float MenuSliderValue(const MENU3BASE *menu, int id, float keep) {
  CTL3BASE *control = menu->FindControl(id);
  return EntIsKindOf(&CTL3SLIDER::classInfo, control) ? static_cast<CTL3SLIDER *>(control)->value : keep;
}

enum { MENU_MUSIC_ROW = 189 };

int MENUOPTIONS::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  RumbleStopAll();
  // May be null; the screen is built all the same and the code below tests the pointer before each
  // use.
  settings = MenuOptionsBegin(this, inGame, 157);
  MenuAddTextButton(OPTIONS_GAME, GameGetString(19), 0, -130, this);
  MenuAddTextButton(OPTIONS_CONTROLS, GameGetString(39), 0, -70, this);
  MenuAddTextButton(OPTIONS_CREDITS, GameGetString(44), 0, -10, this);
  // -1 (never chosen) counts as on, as the launcher reads it.
  const bool launcher = !settings || settings->runHwConfig != 0;
  MenuAddCheckBox(OPTIONS_LAUNCHER, GameGetString(203), -160, 50, launcher, 3, this);
  MenuAddAcceptButton(OPTIONS_ACCEPT, 0, 80, this);
  SetBackControl(OPTIONS_ACCEPT);
  LinkVertical(OPTIONS_GAME, OPTIONS_ACCEPT);
  SetDefaultFocus(OPTIONS_GAME);
  MouseCursorSetShape(0);
  // In a hunt the song that is playing is left alone.
  if (!inGame)
    PlaySongRow(MENU_MUSIC_ROW);
  return 0;
}

int MENUOPTIONS::OnInput(SLEVENT *ev) {
  if (!active)
    return 2;
  int id = 0;
  if (!MenuActivated(ev, &id))
    return 1;
  switch (id) {
  case OPTIONS_GAME:
    // The flag must be set before the swap, since the next screen's Init reads it to decide on its
    // background.
    MENUOPTIONSGAME::SetInGame(inGame);
    return MenuSwap(this, inGame, MENUOPTIONSGAME::ClassName());
  case OPTIONS_CONTROLS:
    MENUOPTIONSCONTROLS::SetInGame(inGame);
    return MenuSwap(this, inGame, MENUOPTIONSCONTROLS::ClassName());
  case OPTIONS_CREDITS:
    MENUCREDITS::SetInGame(inGame);
    return MenuSwap(this, inGame, MENUCREDITS::ClassName());
  case OPTIONS_LAUNCHER:
    if (settings) {
      // Any nonzero value turns to 0, and 0 turns to 1. A first press on -1 therefore gives 0,
      // which agrees with the box having been shown checked.
      settings->runHwConfig = settings->runHwConfig != 0 ? 0 : 1;
      if (CTL3BASE *box = FindControl(OPTIONS_LAUNCHER))
        box->SetChecked(settings->runHwConfig != 0);
    }
    MenuSaveSettings(this);
    return 1;
  case OPTIONS_ACCEPT:
    // Saved before the swap, while this menu is still there to lead to the rules entity.
    MenuSaveSettings(this);
    MenuSwap(this, inGame, inGame ? MENUINGAME::ClassName() : MENUMAIN::ClassName());
    return 0;
  default:
    return 1;
  }
}
