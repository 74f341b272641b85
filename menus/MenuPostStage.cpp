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

const char *const *MENUPOSTSTAGE::ResultsFor(int mode) {
  static const char *const kSingle[] = {"MenuMultiCoopTotals", "MenuMultiVsWinner", "MenuRoundOver", nullptr};
  static const char *const kMulti[] = {"MenuMultiVsWinner", "MenuRoundOver", nullptr};
  static const char *const kProfile[] = {"MenuRoundOver", nullptr};
  if (mode == GM_SINGLE)
    return kSingle;
  return mode == GM_COOP || mode == GM_VERSUS ? kMulti : kProfile;
}

int MENUPOSTSTAGE::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  MenuEnablePlayerControl(MenuRules(this), false);
  MenuAddTextLarge(GameGetString(228), 0, -60, CTL3AL_CENTER, this);
  MouseCursorSetShape(-1);
  timeLeft = POSTSTAGE_SECONDS;
  return 0;
}

int MENUPOSTSTAGE::Update(float dt) {
  timeLeft -= dt;
  if (timeLeft >= 0)
    return 1;
  ENTTMB1GAME *rules = MenuRules(this);
  if (rules)
    rules->RunPostStage();
  for (const char *const *next = ResultsFor(rules ? rules->GetGameMode() : GM_PROFILE); *next; ++next)
    if (MenuReplace(this, *next) == 0)
      return 0;
  return 1;
}
