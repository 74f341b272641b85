/*
 * Offers the choice between cooperative and versus play. The layout is constant data that Init
 * passes to the shared MenuBuildPlayMode, and OnMenuEvent turns the pressed button's id into a
 * game mode for MenuChoosePlayMode, or goes back to "MenuPlay".
 */
#include "menus/MenuVersus.h"

#include "Src/SlEvent.h"
#include "game/EntTmb1Game.h"
#include "gui/Ctl3Base.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuPlayMode.h"

const EntClassInfo MENUVERSUS::classInfo("MENUVERSUS", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUVERSUS::statics("MenuVersus");

intptr_t EcMenuVersus(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUVERSUS::statics, EntMake<MENUVERSUS>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUVERSUS::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

namespace {
const PLAYMODEBUTTON kButtons[] = {{VERSUS_COOP, 96, 0, -90}, {VERSUS_VERSUS, 231, 0, -30}};
// The 2 is the number of rows in kButtons and has to change along with them.
const PLAYMODESCREEN kScreen = {MenuAddDialogMedium, -170, kButtons, 2, VERSUS_BACK, 0, 40};
}  // namespace

int MENUVERSUS::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  fadeLevel = 1.0f;
  MenuBuildPlayMode(this, kScreen, GameGetString(240));
  if (ENTTMB1GAME *rules = MenuRules(this))
    rules->ForceResume();
  return 0;
}

// Events other than a control's activation return 1 without effect; an activation with an unknown
// id returns 0. A button added to kButtons therefore needs its own case here, or pressing it does
// nothing.
int MENUVERSUS::OnMenuEvent(SLEVENT *ev) {
  if (ev->type != SL_CONTROL || ev->data1 != CTL3N_ACTIVATED)
    return 1;
  switch (ev->data0) {
  case VERSUS_COOP:
    return MenuChoosePlayMode(this, GM_COOP);
  case VERSUS_VERSUS:
    return MenuChoosePlayMode(this, GM_VERSUS);
  case VERSUS_BACK:
    return MenuReplace(this, "MenuPlay");
  default:
    return 0;
  }
}
