/*
 * Shows the lost-round card, saves the profile from the first update, and on acceptance replaces
 * the whole menu tree. The booked flag carries the state between updates, while OnInput depends on
 * a strict teardown order.
 */
#include "menus/MenuRoundDead.h"

#include "Src/Rumble.h"
#include "game/EntTmb1Game.h"
#include "game/VoiceLines.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"

const EntClassInfo MENUROUNDDEAD::classInfo("MENUROUNDDEAD", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUROUNDDEAD::statics("MenuRoundDead");

intptr_t EcMenuRoundDead(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUROUNDDEAD::statics, EntMake<MENUROUNDDEAD>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUROUNDDEAD::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

int MENUROUNDDEAD::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  MenuEnablePlayerControl(MenuRules(this), false);
  RumbleStopAll();
  MenuAddDialogBig(this);
  MenuAddTitle(GameGetString(228), 0, -190, CTL3AL_CENTER, this);
  MenuAddText(GameGetString(15), 0, -100, CTL3AL_CENTER, this);
  MenuAddAcceptButton(0, 0, 80, this);
  LinkVertical(0, 0);
  SetDefaultFocus(0);
  MouseCursorSetShape(0);
  PlaySongRow(VOX_MUSIC_FIRST + 1);
  return 0;
}

int MENUROUNDDEAD::Update(float) {
  // The flag is set before the rules are looked up, so there is one attempt even when none are
  // found.
  if (!booked) {
    booked = true;
    if (ENTTMB1GAME *rules = MenuRules(this))
      rules->SaveProfile();
  }
  return 1;
}

int MENUROUNDDEAD::OnInput(SLEVENT *ev) {
  int result = 0;
  if (!MenuAcceptInput(active, ev, true, &result))
    return result;
  // Parent and rules are fetched while this menu still exists: DestroyChildren takes it down with
  // its siblings, and only locals are used after that.
  ENTBASE *parent = GetParent();
  ENTTMB1GAME *rules = MenuRules(this);
  MenuLeaveRound(this);
  if (rules)
    rules->DestroyWorld();
  parent->DestroyChildren();
  // Opened last, since a menu added before DestroyChildren would be destroyed too.
  MenuOpen("MenuTournaments", parent);
  return 0;
}
