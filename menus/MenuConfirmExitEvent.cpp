/*
 * Asks whether to leave a running event, and on yes takes the hunt down to the main menu. With a
 * rules entity the teardown is handed over as a callback and this screen lives on until it runs;
 * without one it happens inside the input handler. No goes back to the menu named by returnClass,
 * which must be set before the answer.
 */
#include "menus/MenuConfirmExitEvent.h"

#include <cstdio>

#include "Src/SlPad.h"
#include "entity/GameEvents.h"
#include "game/EntTmb1Game.h"
#include "game/VoiceLines.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuStack.h"

const EntClassInfo MENUCONFIRMEXITEVENT::classInfo("MENUCONFIRMEXITEVENT", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUCONFIRMEXITEVENT::statics("MenuConfirmExitEvent");

intptr_t EcMenuConfirmExitEvent(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUCONFIRMEXITEVENT::statics, EntMake<MENUCONFIRMEXITEVENT>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

enum { CONFIRM_YES = 0, CONFIRM_NO = 1 };

// Every menu under menus (when there are any) gives way to the main menu.
static void LeaveEventUnder(ENTBASE *menus) {
  if (menus) {
    // The old menus go first, since the main menu becomes a child of the same parent and would be
    // destroyed with them. The quit event is sent even when there is no parent.
    menus->DestroyChildren();
    MenuOpen("MenuMain", menus);
  }
  GameSendEventQuit(0);
}

// After the stage's PostStage, which may have destroyed the menus or the
// rules entity.
static void LeaveEvent() {
  // The callback gets no arguments, so the rules and the menus' parent are looked up afresh
  // instead of kept from the time of the request.
  if (ENTTMB1GAME *rules = Tmb1GameGet())
    rules->DestroyWorld();
  LeaveEventUnder(MenuHostMenus());
}

MENU3BASE *MENUCONFIRMEXITEVENT::Open(ENTBASE *parent, int arg) {
  MENU3BASE *menu = MenuOpen(statics.name, parent);
  // Init and Start have already run inside MenuOpen, so neither can read this argument.
  if (menu)
    menu->SetOpenArg(arg);
  return menu;
}

int MENUCONFIRMEXITEVENT::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  MenuAddDialogMedium(this);
  MenuAddTitle(GameGetString(193), 0, -172, CTL3AL_CENTER, this);
  MenuAddBackButton(CONFIRM_NO, -100, 40, this);
  SetBackControl(CONFIRM_NO);
  MenuAddAcceptButton(CONFIRM_YES, 100, 40, this);
  MenuAddInfoBox(-1, GameGetString(95), 0, -100, 400, 80, CTL3AL_CENTER, this);
  LinkVertical(CONFIRM_YES, CONFIRM_NO);
  SetDefaultFocus(CONFIRM_NO);
  MouseCursorSetShape(0);
  PlayVoice(VOX_ARE_YOU_SURE);
  return 0;
}

int MENUCONFIRMEXITEVENT::OnInput(SLEVENT *ev) {
  if (!active)
    return 0;
  int id = 0;
  if (!MenuActivated(ev, &id))
    return 1;
  // The parent is fetched while this screen surely exists; both answers need it after the screen
  // may be gone.
  ENTBASE *parent = GetParent();
  if (id == CONFIRM_YES) {
    // Indices 1 to 3 are pads 2 to 4; the first pad keeps its state for the main menu.
    for (int pad = 1; pad < 4; ++pad)
      SlPadSetEnabled(pad, 0);
    if (ENTTMB1GAME *rules = MenuRules(this)) {
      rules->RequestStageEnd(LeaveEvent);
      // Nothing is destroyed yet, so the walk may go on with 1. The direct path below destroys
      // this screen among the parent's children and must return 0.
      return 1;
    }
    LeaveEventUnder(parent);
    return 0;
  }
  if (id == CONFIRM_NO) {
    char back[MENU_CLASS_NAME_MAX];
    // returnClass belongs to this object, so it is copied before the pop and the push uses only
    // locals.
    snprintf(back, sizeof back, "%s", returnClass);
    MenuPop();
    MenuPush(parent, back);
    return 0;
  }
  return 1;
}
