#include "menus/MenuScoreRecord.h"

#include "entity/EntLive.h"
#include "game/EntTmb1Game.h"
#include "game/PlayerState.h"
#include "menus/MenuClass.h"
#include "menus/MenuFinalStage.h"
#include "menus/MenuHighScoreName.h"
#include "menus/MenuHunt.h"

int MenuRoundScore(const TMB1MENUBASE *menu) {
  ENTTMB1GAME *rules = MenuRules(menu);
  if (!rules)
    return 0;
  if (rules->GetGameMode() == GM_SINGLE)
    return rules->GetTeamScore();
  const PLAYERSTATE *state = rules->GetPlayerState(0);
  return state ? state->score : 0;
}

int MenuRecordScoreLocally(TMB1MENUBASE *self) {
  ENTTMB1GAME *rules = MenuRules(self);
  ENTBASE *parent = self->GetParent();
  const char16_t *name = MENUHIGHSCORENAME::GetTypedName();
  if (rules && rules->GetGameMode() == GM_SINGLE) {
    rules->InsertTeamHighScore(name);
    MENUFINALSTAGE::Open(parent);
    self->DestroyTree();
    return 0;
  }
  self->DestroyTree();
  if (!rules)
    return 0;
  rules->InsertHighScore(name);
  MenuFinishCareerRound(rules, parent);
  return 0;
}

void MenuFinishCareerRound(ENTTMB1GAME *rules, ENTBASE *parent) {
  // The script may destroy the rules entity, and the menus.
  const ENTWATCH game = EntLiveWatch(rules), menus = EntLiveWatch(parent);
  if (rules)
    rules->RunScript("Achievements.lua");
  rules = static_cast<ENTTMB1GAME *>(EntLiveWatched(game));
  parent = EntLiveWatched(menus);
  // The round's results reach the disk as soon as they are complete, not
  // at a later screen the player may never reach.
  if (rules) {
    rules->SaveProfile();
    rules->SaveSettings();
  }
  // The script goes on to the stage menu; without one, the stage picker.
  if (parent && !parent->GetChild())
    MenuOpen("MenuStages", parent);
}
