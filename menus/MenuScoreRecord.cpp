#include "menus/MenuScoreRecord.h"

#include "entity/EntLive.h"
#include "game/EntTmb1Game.h"
#include "game/EquipInfo.h"
#include "game/PlayerState.h"
#include "game/Profile.h"
#include "game/StageInfo.h"
#include "game/Tmb1GameLists.h"
#include "menus/MenuCareer.h"
#include "menus/MenuClass.h"
#include "menus/MenuFinalStage.h"
#include "menus/MenuHighScoreName.h"
#include "menus/MenuHunt.h"

// The medal counts against the stage best before this round.
static void BookCareerRound(ENTTMB1GAME *rules, PROFILE *profile, const PLAYERSTATE &round) {
  const STAGEINFO *stage = rules->GetStageInfo();
  if (!stage)
    return;
  const int index = rules->GetStageIndex();
  const ACCINFOLIST *accessories = Tmb1GameLists()->accessories;
  const ACCINFO *camo = accessories ? accessories->GetItem(profile->equipped[3]) : nullptr;
  CareerUpdate(profile, round, rules->GetStageGroup(), rules->GetStageNumber(),
               CAREER_FULL_HEARTS + (camo ? camo->heartBonus : 0));
  CareerAward(profile, CareerNewMedal(profile->GetStageBest(index), round.score, *stage), index);
  profile->AddCredits(round.score);
  profile->hunterMeter = round.hunterMeter;
  // The best is the round's, whether or not the local table takes the
  // score: a run that ends at the name entry keeps it.
  rules->RecordStageBest();
}

void MenuBookRound(ENTTMB1GAME *rules) {
  PROFILE *profile = rules ? rules->GetProfile() : nullptr;
  const PLAYERSTATE *round = rules ? rules->GetPlayerState(0) : nullptr;
  if (!profile || !round)
    return;
  if (!rules->IsRoundBooked()) {
    const int mode = rules->GetGameMode();
    if (mode == GM_SINGLE) {
      profile->AddCredits(round->coinValue);
      rules->RecordTeamBest();  // also when the local table does not take the team's score
    } else if (mode != GM_COOP && mode != GM_VERSUS) {
      BookCareerRound(rules, profile, *round);
    }
    if (rules->IsRoundOver())
      rules->SetRoundBooked();
  }
  // Booked, or booked before: what the stage's PostStage added since is
  // saved too.
  rules->SaveProfile();
}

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
