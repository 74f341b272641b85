/*
 * Small steps that several screens call from Init and OnInput, so that they agree on what a press
 * is and how a round begins or ends. Keys become button presses by way of the event queue:
 * MenuPostControl adds an activation, and MenuActivated recognises it when it comes back to the
 * screen's handler.
 */
#include "menus/MenuHunt.h"

#include "Src/Ds2Sample.h"
#include "Src/SlPad.h"
#include "entity/GameEvents.h"
#include "game/EntTmb1Game.h"
#include "game/Tmb1GameHost.h"
#include "gui/Ctl3Base.h"
#include "menus/Tmb1MenuBase.h"

// A script may destroy the rules entity while the menu lives: the address
// found at Init is only used while a rules entity lives there.
ENTTMB1GAME *MenuRules(const TMB1MENUBASE *menu) { return menu ? Tmb1LiveAs<ENTTMB1GAME>(menu->game) : nullptr; }

ENTBASE *MenuHostMenus() {
  TMB1HOST *host = Tmb1GameGetHost();
  return host ? host->GetMenuEntity() : nullptr;
}

MENU3BASE *MenuFindScreen(const char *className) {
  ENTBASE *menus = MenuHostMenus();
  for (ENTBASE *m = menus ? menus->GetChild() : nullptr; m; m = m->GetNext())
    if (m->IsClassName(className))
      return static_cast<MENU3BASE *>(m);
  return nullptr;
}

bool MenuActivated(const SLEVENT *ev, int *id) {
  if (ev->type != SL_CONTROL || ev->data1 != CTL3N_ACTIVATED)
    return false;
  *id = ev->data0;
  return true;
}

bool MenuActiveControl(bool active, const SLEVENT *ev, int *id, int *result) {
  *result = active ? 1 : 2;
  return active && MenuActivated(ev, id);
}

bool MenuIsEsc(const SLEVENT *ev) { return ev->type == SL_KEYDOWN && ev->data0 == 1; }

void MenuPostControl(int id) { SlAddEvent(SL_CONTROL, id, CTL3N_ACTIVATED); }

// Esc takes two calls: the first queues the activation of id 0 and returns false with *result 1,
// the second sees that activation and returns true. Key and mouse click thus end in the same
// branch of the caller.
bool MenuAcceptInput(bool active, const SLEVENT *ev, bool startPresses, int *result) {
  *result = active ? 1 : 2;
  if (!active)
    return false;
  if (MenuIsEsc(ev) || (startPresses && ev->type == SL_MENUSTART)) {
    MenuPostControl(0);
    return false;
  }
  int id = -1;
  return MenuActivated(ev, &id) && id == 0;
}

void MenuHandOverRound(ENTTMB1GAME *rules) {
  if (!rules)
    return;
  rules->SetFlag(GF_READYTOSTART);
  GameSendReadyToStart(0);
  GameSendRoundReady(0);
  rules->ForceResume();
  rules->EnablePlayerControl(true);
}

void MenuEnablePlayerControl(ENTTMB1GAME *rules, bool on) {
  if (rules)
    rules->EnablePlayerControl(on);
}

void MenuLeaveRound(TMB1MENUBASE *menu) {
  // Starts at 1 so that pad 0 and player 0 stay in. The pads go off even when the rules entity is
  // gone.
  for (int pad = 1; pad < 4; ++pad)
    SlPadSetEnabled(pad, 0);
  if (ENTTMB1GAME *rules = MenuRules(menu))
    for (int player = 1; player < 4; ++player)
      rules->DeactivatePlayer(player);
}

DS2SAMPLE *MenuLoadTickSample() { return Ds2LoadSample(MENU3BASE::MakePath("Sound\\TickerTextBlip.wav")); }

void MenuReleaseTickSample(DS2SAMPLE **sample) {
  // Clearing the caller's pointer makes a second call harmless.
  if (*sample)
    (*sample)->Release();
  *sample = nullptr;
}
