// Career bookkeeping of a finished stage: medals counted only the first
// time, what they unlock, the hit percentage and the per-stage records.
#include <gtest/gtest.h>

#include "game/PlayerState.h"
#include "game/Profile.h"
#include "game/StageInfo.h"
#include "menus/MenuCareer.h"

namespace {

// The targets behind the medal cases: under 1000 earns nothing, 1000 to 1999 bronze, 2000 to 2999
// silver, 3000 and up gold. Hitting a target exactly already earns its medal.
STAGEINFO Targets() {
  STAGEINFO stage;
  stage.gold = 3000;
  stage.silver = 2000;
  stage.bronze = 1000;
  return stage;
}

// reached is the medal of score by itself; fresh is what best had not earned yet. With best 3500
// and score 1200, bronze is reached but nothing is fresh.
struct MedalCase {
  int best, score, reached, fresh;
};

TEST(MenuCareer, AMedalCountsOnlyTheFirstTimeItsTargetIsReached) {
  const STAGEINFO stage = Targets();
  const MedalCase cases[] = {
      {0, 999, MEDAL_NONE, MEDAL_NONE},        {0, 1000, MEDAL_BRONZE, MEDAL_BRONZE},
      {0, 2500, MEDAL_SILVER, MEDAL_SILVER},   {1500, 2500, MEDAL_SILVER, MEDAL_SILVER},
      {2500, 2600, MEDAL_SILVER, MEDAL_NONE},  {0, 3000, MEDAL_GOLD, MEDAL_GOLD},
      {3000, 3500, MEDAL_GOLD, MEDAL_NONE},    {2999, 3000, MEDAL_GOLD, MEDAL_GOLD},
      {3500, 1200, MEDAL_BRONZE, MEDAL_NONE},
  };
  for (const MedalCase &c : cases) {
    EXPECT_EQ(CareerMedalOf(c.score, stage), c.reached) << c.best << " " << c.score;
    EXPECT_EQ(CareerNewMedal(c.best, c.score, stage), c.fresh) << c.best << " " << c.score;
  }
}

TEST(MenuCareer, NewMedalsOpenTheNextStageAndGoldCountsATrophy) {
  struct Case {
    int medal, index;
    bool nextOpen;
    int trophies;
  } cases[] = {{MEDAL_GOLD, 3, true, 1}, {MEDAL_SILVER, 3, true, 0}, {MEDAL_BRONZE, 3, true, 0},
               {MEDAL_NONE, 3, false, 0}, {MEDAL_GOLD, CAREER_LAST_STAGE, false, 1}};
  for (const Case &c : cases) {
    PROFILE profile;
    // The next stage is locked first, so that an open one can only come from the award. An index
    // past the table falls back to 0, which keeps the write inside the array.
    profile.stageUnlocked[c.index + 1 < PROFILE_STAGES ? c.index + 1 : 0] = 0;
    CareerAward(&profile, c.medal, c.index);
    if (c.index + 1 < PROFILE_STAGES) {
      EXPECT_EQ(profile.IsStageUnlocked(c.index + 1), c.nextOpen) << c.medal;
    }
    EXPECT_EQ(profile.GetGoldTrophies(), c.trophies) << c.medal;
    // Silver and bronze open the next stage just as gold does, but leave the stage's gold mark and
    // the trophy count at 0.
    EXPECT_EQ(profile.goldStage[c.index] != 0, c.medal == MEDAL_GOLD) << c.medal;
  }
}

TEST(MenuCareer, HitPercentIsZeroWithoutShotsAndAHundredOnlyWhenEveryShotHit) {
  // Hits, shots, percent. The share is cut, not rounded: 2 of 3 is 66.7 and gives 66. Zero shots
  // give 0 even with 3 hits.
  const int cases[][3] = {{0, 0, 0}, {3, 0, 0}, {0, 5, 0}, {2, 3, 66}, {9, 10, 90}, {10, 10, 100}};
  for (const auto &c : cases)
    EXPECT_EQ(CareerPercent(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

TEST(MenuCareer, TheRoundAddsItsCountsAndItsRecordsOnce) {
  PROFILE profile;
  PLAYERSTATE round;
  round.Reset();
  round.AddKill(4).AddKill(4).AddKill(7);
  round.headShots = 2;
  round.rifleKills = 3;
  round.shotsFired = 4;
  round.shotsHit = 4;
  round.treasureHit = 6;
  round.femaleKills = 0;
  round.hearts = 6;
  CareerUpdate(&profile, round, 1, 2, 6);
  // The same round goes in twice on purpose: sums double (2 head shots become 4), while the marks
  // kept by stage or by treasure stay at 1.
  CareerUpdate(&profile, round, 1, 2, 6);
  EXPECT_EQ(profile.GetAnimalKills(4), 4);
  EXPECT_EQ(profile.GetAnimalKills(7), 2);
  EXPECT_EQ(profile.GetHeadShots(), 4);
  EXPECT_EQ(profile.GetRifleKills(), 6);
  EXPECT_EQ(profile.GetRoundsAccurate(), 1) << "once per stage";
  EXPECT_EQ(profile.GetTreasures(), 1) << "once per treasure";
  EXPECT_EQ(profile.noFemaleStage[1][2], 1);
  EXPECT_EQ(profile.noDamageStage[1][2], 1) << "full hearts with the camouflage's bonus";
  EXPECT_EQ(profile.GetTourneyNoDamage(), 0) << "six stages of the tournament are missing";
}

TEST(MenuCareer, AMissAFemaleKillOrALostHeartLeavesItsRecordAlone) {
  PROFILE profile;
  PLAYERSTATE round;
  round.Reset();
  round.shotsFired = 5;
  round.shotsHit = 4;
  // -1 stands for no treasure hit. The other values each miss their record by one: 4 hits of 5
  // shots, one female kill, 4 hearts of 5.
  round.treasureHit = -1;
  round.femaleKills = 1;
  round.hearts = 4;
  CareerUpdate(&profile, round, 0, 0, 5);
  EXPECT_EQ(profile.GetRoundsAccurate(), 0);
  EXPECT_EQ(profile.GetTreasures(), 0);
  EXPECT_EQ(profile.noFemaleStage[0][0], 0);
  EXPECT_EQ(profile.noDamageStage[0][0], 0);
}

TEST(MenuCareer, TheSeventhUndamagedStageOfATournamentCountsItAndEveryLaterRoundAgain) {
  PROFILE profile;
  PLAYERSTATE round;
  round.Reset();
  round.hearts = 5;
  round.femaleKills = 0;
  // Each pass fills one stage of tournament 4. The count is 1 after the last, so the incomplete
  // row added nothing; repeating stage 3 then finds the row full and adds one more.
  for (int n = 0; n < PROFILE_STAGES_PER_TOURNAMENT; ++n)
    CareerUpdate(&profile, round, 4, n, 5);
  EXPECT_EQ(profile.GetTourneyNoDamage(), 1);
  EXPECT_EQ(profile.GetTourneyNoFemKill(), 1);
  CareerUpdate(&profile, round, 4, 3, 5);
  EXPECT_EQ(profile.GetTourneyNoDamage(), 2);
  CareerUpdate(&profile, round, 5, 0, 5);  // outside the tables: counts only
  EXPECT_EQ(profile.GetTourneyNoDamage(), 2);
}

}  // namespace
