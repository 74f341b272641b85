/*
 * Builds a play-mode screen from constant tables and turns its button events into a game mode or a
 * change of screen. OnInput passes events to OnMenuEvent only while the menu is active. The button
 * ids tie the tables to the handler.
 */
#include "menus/MenuSafari.h"

#include "Src/SlEvent.h"
#include "game/EntTmb1Game.h"
#include "gui/Ctl3Base.h"
#include "menus/MenuFrames.h"
#include "menus/MenuPlayMode.h"

const EntClassInfo MENUSAFARI::classInfo("MENUSAFARI", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUSAFARI::statics("MenuSafari");

intptr_t EcMenuSafari(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUSAFARI::statics, EntMake<MENUSAFARI>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUSAFARI::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

namespace {
const PLAYMODEBUTTON kButtons[] = {
    {SAFARI_CAREER, 221, 0, -80}, {SAFARI_SINGLE, 40, 100, -20}, {SAFARI_COOP, 240, -100, -20}};
const PLAYMODESCREEN kScreen = {MenuAddDialogMedium, -170, kButtons, 3, SAFARI_BACK, -140, 50};
// Indexed by button id, so the order must follow the SAFARI_ values: SAFARI_COOP is 2 and picks
// GM_COOP.
const int kModes[] = {GM_PROFILE, GM_SINGLE, GM_COOP};
}  // namespace

int MENUSAFARI::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  fadeLevel = 1.0f;
  MenuBuildPlayMode(this, kScreen, GameGetString(204));
  return 0;
}

int MENUSAFARI::OnMenuEvent(SLEVENT *ev) {
  if (ev->type != SL_CONTROL || ev->data1 != CTL3N_ACTIVATED)
    return 1;
  // This range check keeps SAFARI_BACK, 3, from reading past the three modes.
  if (ev->data0 >= SAFARI_CAREER && ev->data0 <= SAFARI_COOP)
    return MenuChoosePlayMode(this, kModes[ev->data0]);
  return ev->data0 == SAFARI_BACK ? MenuReplace(this, "MenuPlay") : 0;
}
