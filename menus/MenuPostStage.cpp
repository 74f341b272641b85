#include "menus/MenuPostStage.h"

#include "game/EntTmb1Game.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuHunt.h"

const EntClassInfo MENUPOSTSTAGE::classInfo("MENUPOSTSTAGE", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUPOSTSTAGE::statics("MenuPostStage");

intptr_t EcMenuPostStage(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUPOSTSTAGE::statics, EntMake<MENUPOSTSTAGE>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUPOSTSTAGE::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

const char *const *MENUPOSTSTAGE::ResultsFor(int mode, int players) {
  static const char *const kSingle[] = {"MenuMultiCoopTotals", "MenuMultiVsWinner", "MenuRoundOver", nullptr};
  static const char *const kMulti[] = {"MenuMultiVsWinner", "MenuRoundOver", nullptr};
  // A hunter alone has no one to win against: the statistics come first.
  static const char *const kAlone[] = {"MenuMultiVsRoundOver", "MenuRoundOver", nullptr};
  static const char *const kProfile[] = {"MenuRoundOver", nullptr};
  if (mode == GM_SINGLE)
    return kSingle;
  if (mode == GM_COOP || mode == GM_VERSUS)
    return players > 1 ? kMulti : kAlone;
  return kProfile;
}

int MENUPOSTSTAGE::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  MenuEnablePlayerControl(MenuRules(this), false);
  MenuAddTextLarge(GameGetString(228), 0, -60, CTL3AL_CENTER, this);
  MouseCursorSetShape(-1);
  timeLeft = POSTSTAGE_SECONDS;
  stageEndAsked = false;
  return 0;
}

// The results screen of the mode in place of screen; 0 once one opened.
static int HandOver(MENU3BASE *screen, int mode) {
  ENTTMB1GAME *rules = Tmb1GameGet();
  int players = 0;
  for (int i = 0; rules && i < TMB1_PLAYERS; ++i)
    players += rules->IsPlayerActive(i) ? 1 : 0;
  for (const char *const *next = MENUPOSTSTAGE::ResultsFor(mode, players); *next; ++next)
    if (MenuReplace(screen, *next) == 0)
      return 0;
  return 1;
}

// After the stage's PostStage, which may have destroyed this screen.
static void ShowResults() {
  ENTTMB1GAME *rules = Tmb1GameGet();
  if (MENU3BASE *screen = MenuFindScreen(MENUPOSTSTAGE::statics.name))
    HandOver(screen, rules ? rules->GetGameMode() : GM_PROFILE);
}

int MENUPOSTSTAGE::Update(float dt) {
  timeLeft -= dt;
  if (timeLeft >= 0)
    return 1;
  ENTTMB1GAME *rules = MenuRules(this);
  // Still here once the stage's end ran (no results screen could open):
  // only the hand-over is tried again, without a script that could take
  // this screen away.
  if (!rules || stageEndAsked)
    return HandOver(this, rules ? rules->GetGameMode() : GM_PROFILE);
  stageEndAsked = true;
  rules->RequestStageEnd(ShowResults);
  return 1;
}
