/*
 * Builds and closes two one-button notices shown over a hunt. Both share the base class's Build
 * and OnInput and differ only in the string ids their Init passes on. Only the two leaf classes
 * have a class procedure, so the base is never created by name.
 */
#include "menus/MenuChangeNotice.h"

#include "game/EntTmb1Game.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuStack.h"

// Each class information points to its parent's, which is how a kind check against
// MENUCHANGENOTICE or TMB1MENUBASE also accepts the two leaves.
const EntClassInfo MENUCHANGENOTICE::classInfo("MENUCHANGENOTICE", &TMB1MENUBASE::classInfo);
const EntClassInfo MENUACCESSORYCHANGE::classInfo("MENUACCESSORYCHANGE", &MENUCHANGENOTICE::classInfo);
ENTCLASSSTATICS MENUACCESSORYCHANGE::statics("MenuAccessoryChange");
const EntClassInfo MENUSCOPECHANGE::classInfo("MENUSCOPECHANGE", &MENUCHANGENOTICE::classInfo);
ENTCLASSSTATICS MENUSCOPECHANGE::statics("MenuScopeChange");

intptr_t EcMenuAccessoryChange(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUACCESSORYCHANGE::statics, EntMake<MENUACCESSORYCHANGE>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

intptr_t EcMenuScopeChange(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUSCOPECHANGE::statics, EntMake<MENUSCOPECHANGE>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

void MENUCHANGENOTICE::Build(int titleId, int bodyId) {
  MenuEnablePlayerControl(MenuRules(this), false);
  MenuAddDialogBig(this);
  MenuAddTitle(GameGetString(titleId), 0, -185, CTL3AL_CENTER, this);
  MenuAddInfoBox(-1, GameGetString(bodyId), 0, -110, 300, 88, CTL3AL_CENTER, this);
  // OK inside the frame's foot (at 110 it stood over the frame's border).
  MenuAddAcceptButton(0, 0, 80, this);
  // OK is the one button here, so the focus chain starts and ends at id 0.
  LinkVertical(0, 0);
  SetDefaultFocus(0);
  MouseCursorSetShape(0);
}

int MENUACCESSORYCHANGE::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  Build(12, 30);
  return 0;
}

int MENUSCOPECHANGE::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  Build(208, 31);
  return 0;
}

int MENUCHANGENOTICE::OnInput(SLEVENT *ev) {
  int result = 0;
  // On false, result holds the walk code for an event that does not close the notice, and it is
  // passed on unchanged.
  if (!MenuAcceptInput(active, ev, true, &result))
    return result;
  // The pop can end this object's life, so no member is used after it, and 0 ends the event walk.
  MenuPop();
  return 0;
}
