/*
 * Holds the player still while the pause menu is up and gives control back on return to the hunt.
 * Init switches player control off, and only the back choice switches it on again; options, manual
 * and quit leave it off for the menu that follows. Esc and pad start are turned into an activation
 * of the back button, so there is one way of resuming.
 */
#include "menus/MenuInGame.h"

#include "Src/SlEvent.h"
#include "Src/SlPad.h"
#include "game/EntTmb1Game.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuConfirmExitEvent.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuManual.h"
#include "menus/MenuOptions.h"
#include "menus/MenuStack.h"

const EntClassInfo MENUINGAME::classInfo("MENUINGAME", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUINGAME::statics("MenuInGame");

intptr_t EcMenuInGame(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUINGAME::statics, EntMake<MENUINGAME>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUINGAME::Open(ENTBASE *parent, int arg) {
  MENU3BASE *menu = MenuOpen(statics.name, parent);
  if (menu)
    menu->SetOpenArg(arg);
  return menu;
}

int MENUINGAME::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  MenuEnablePlayerControl(MenuRules(this), false);
  // Stops the motors of all four pads, so a rumble begun in the hunt does not run on behind the
  // menu.
  for (int pad = 0; pad < 4; ++pad)
    SlPadRumble(pad, 0.0f, 0.0f);
  MenuAddDialogBig(this);
  MenuAddTitle(GameGetString(158), 0, -190, CTL3AL_CENTER, this);
  MenuAddTextButton(INGAME_OPTIONS, GameGetString(157), 0, -106, this);
  MenuAddTextButton(INGAME_MANUAL, GameGetString(106), 0, -51, this);
  MenuAddTextButton(INGAME_QUIT, GameGetString(192), 0, 4, this);
  // Not the back control of the back key: pad B switches the weapon in
  // the hunt, and the hunt resumed by it would take the same press.
  MenuAddBackButton(INGAME_BACK, 0, 75, this);
  LinkVertical(INGAME_OPTIONS, INGAME_BACK);
  SetDefaultFocus(INGAME_OPTIONS);
  MouseCursorSetShape(0);
  return 0;
}

int MENUINGAME::OnInput(SLEVENT *ev) {
  if (!active)
    return 2;
  if (ev->type == SL_MENUSTART || MenuIsEsc(ev)) {
    MenuPostControl(INGAME_BACK);
    return 1;
  }
  int id = 0;
  if (!MenuActivated(ev, &id))
    return 1;
  // Fetched before the switch because quit and back pop this menu, and what they need afterwards
  // must not be read from it.
  ENTBASE *parent = GetParent();
  ENTTMB1GAME *rules = MenuRules(this);
  switch (id) {
  case INGAME_OPTIONS:
    // The options and the manual come back with "MenuInGame" by themselves.
    MENUOPTIONS::SetInGame(true);
    return MenuSwap(this, true, MENUOPTIONS::ClassName());
  case INGAME_MANUAL:
    MENUMANUAL::SetInGame(true);
    return MenuSwap(this, true, MENUMANUAL::ClassName());
  case INGAME_QUIT:
    MenuPop();
    // The confirmation gets this class's name as its return class, so that declining can lead back
    // here.
    if (MENU3BASE *confirm = MenuPush(parent, MENUCONFIRMEXITEVENT::ClassName()))
      confirm->SetReturnClass(ClassName());
    return 0;
  case INGAME_BACK:
    // Empties the queue before control returns, so input left over from the menu does not reach
    // the hunt.
    SlFlushEvents();
    MouseCursorSetShape(-1);
    MenuEnablePlayerControl(rules, true);
    MenuPop();
    return 0;
  default:
    return 1;
  }
}
