#include "menus/MenuScoreRecord.h"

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

int MenuRecordScoreLocally(TMB1MENUBASE *self, bool recordBest) {
  ENTTMB1GAME *rules = MenuRules(self);
  ENTBASE *parent = self->GetParent();
  const char16_t *name = MENUHIGHSCORENAME::GetTypedName();
  if (rules && rules->GetGameMode() == GM_SINGLE) {
    if (recordBest)
      rules->RecordTeamBest();
    rules->InsertTeamHighScore(name);
    MENUFINALSTAGE::Open(parent);
    self->DestroyTree();
    return 0;
  }
  self->DestroyTree();
  if (!rules)
    return 0;
  if (recordBest)
    rules->RecordStageBest();
  rules->InsertHighScore(name);
  rules->RunScript("Achievements.lua");
  // The script goes on to the stage menu; without one, the stage picker.
  if (parent && !parent->GetChild())
    MenuOpen("MenuStages", parent);
  return 0;
}
