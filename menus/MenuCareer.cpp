/*
 * Turns a finished stage's score and round state into progress kept in the profile. Targets are
 * tested from gold down, so the first one that fits is the best medal; CareerAward then acts on a
 * medal by opening stages and counting trophies. CareerUpdate works apart from medals: it adds the
 * round's totals on each call, so it must run once per round, and then sets the records tied to
 * the stage's place in its tournament.
 */
#include "menus/MenuCareer.h"

#include "game/PlayerState.h"
#include "game/Profile.h"
#include "game/StageInfo.h"

int CareerMedalOf(int score, const STAGEINFO &stage) {
  if (score >= stage.gold)
    return MEDAL_GOLD;
  if (score >= stage.silver)
    return MEDAL_SILVER;
  return score >= stage.bronze ? MEDAL_BRONZE : MEDAL_NONE;
}

// A target counts only when best lies below it and score reaches it. With targets 100, 200 and
// 300, a best of 150 and a score of 250 give silver; a best of 250 and a score of 280 give none.
int CareerNewMedal(int best, int score, const STAGEINFO &stage) {
  if (best < stage.gold && stage.gold <= score)
    return MEDAL_GOLD;
  if (best < stage.silver && stage.silver <= score)
    return MEDAL_SILVER;
  return best < stage.bronze && stage.bronze <= score ? MEDAL_BRONZE : MEDAL_NONE;
}

void CareerAward(PROFILE *profile, int medal, int index) {
  if (medal == MEDAL_NONE)
    return;
  if (index < CAREER_LAST_STAGE)
    profile->UnlockStage(index + 1);
  // A stage's gold counts once, also when its best score never reached the
  // disk (a save that failed).
  if (medal == MEDAL_GOLD) {
    // The flag is read before it is set below; the other way round no trophy would ever be
    // counted.
    if (!profile->IsGoldStage(index))
      profile->IncGoldTrophies();
    profile->SetGoldStage(index);
  }
}

int CareerPercent(int part, int whole) {
  // The product is widened first, since a part of 30,000,000 times 100 no longer fits a 32-bit
  // int. The fraction is dropped: 2 of 3 gives 66.
  return whole > 0 ? static_cast<int>(static_cast<long long>(part) * 100 / whole) : 0;
}

// Sets flags[number] and answers whether all seven of the tournament are set.
static bool CareerSetTournamentFlag(uint8_t *flags, int number) {
  flags[number] = 1;
  for (int i = 0; i < PROFILE_STAGES_PER_TOURNAMENT; ++i)
    if (!flags[i])
      return false;
  return true;
}

void CareerUpdate(PROFILE *profile, const PLAYERSTATE &round, int group, int number, int fullHearts) {
  for (int species = 0; species < PROFILE_ANIMALS; ++species)
    profile->careerKills[species] += round.GetAnimalKills(species);
  profile->AddHeadShots(round.GetHeadShots());
  profile->AddVitalShots(round.GetVitalShots());
  profile->AddRifleKills(round.GetRifleKills());
  profile->AddPistolKills(round.GetPistolKills());
  // The totals above count even for a stage outside the tables; only the per-stage records below
  // need valid indices.
  if (group < 0 || group >= PROFILE_TOURNAMENTS || number < 0 || number >= PROFILE_STAGES_PER_TOURNAMENT)
    return;
  const int index = group * PROFILE_STAGES_PER_TOURNAMENT + number;
  const int fired = round.GetShotsFired();
  // This is an integer division, so 9 hits from 10 shots give 0 and fail, while 10 from 10 give 1.
  // Testing fired first keeps a round without shots from dividing by zero.
  if (fired > 0 && round.GetShotsHit() / fired >= 1 && !profile->accurateStage[index]) {
    profile->accurateStage[index] = 1;
    profile->IncRoundsAccurate();
  }
  const int treasure = round.GetTreasureHit();
  // The treasure's own number is the index here, not the stage's, so it needs its own range check.
  if (treasure >= 0 && treasure < PROFILE_STAGES && !profile->treasureCounted[treasure]) {
    profile->treasureCounted[treasure] = 1;
    profile->IncTreasures();
  }
  // The flag is set only after the kill test passes; a later round with a female kill leaves an
  // earlier flag standing.
  if (round.GetFemaleKills() == 0 && CareerSetTournamentFlag(profile->noFemaleStage[group], number))
    profile->IncTourneyNoFemKill();
  if (round.hearts == fullHearts && CareerSetTournamentFlag(profile->noDamageStage[group], number))
    profile->IncTourneyNoDamage();
}
