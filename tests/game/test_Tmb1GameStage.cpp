// Stages: the countdown's ticks and spoken warnings, what gates the timer
// and the HUD feed, tournament preparation with the equipment factors,
// unlocks at the bronze score, best and high scores, and the operations a
// missing stage leaves alone.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RulesTestKit.h"
#include "Src/SlFile.h"
#include "entity/EntTree.h"
#include "entity/GameEvents.h"
#include "game/EntShooterPlayer.h"
#include "game/EntWeapon1.h"
#include "game/Profile.h"
#include "game/StageInfo.h"
#include "game/VoiceLines.h"

namespace {

class StageTest : public RulesTest {
protected:
  void Ready() {
    RegisterScreen();
    rules->SetFlag(GF_READYTOSTART);
    GameSendReadyToStart(0);
  }
  // The stage timer's values at each tick the log shows, since the last call.
  std::vector<float> Ticks() {
    std::string text = log->Text();
    std::vector<float> at;
    const std::string key = "Tmb1Game: tick at ";
    for (size_t i = text.find(key, tickSeen); i != std::string::npos; i = text.find(key, i + 1))
      at.push_back((float)atof(text.c_str() + i + key.size()));
    tickSeen = text.size();
    return at;
  }
  void ChooseStage() {
    rules->SetStageGroup(0);
    rules->SetStageNumber(0);
    rules->SetStageInfo(rules->GetStageList()->GetItem(0));
  }
  size_t tickSeen = 0;
};

// From 12 s: the first tick once below 10 s, one a second until below 5 s,
// then two a second.
TEST_F(StageTest, TicksFromTenSecondsAndTwiceASecondFromFive) {
  Ready();
  rules->SetStageTimer(12);
  Run(12, 0.05f);
  std::vector<float> ticks = Ticks();
  ASSERT_GE(ticks.size(), 14u);
  EXPECT_LE(ticks[0], 10.0f);  // printed to three places
  EXPECT_GT(ticks[0], 9.9f);
  for (size_t i = 1; i < ticks.size(); ++i) {
    float gap = ticks[i - 1] - ticks[i];
    EXPECT_NEAR(gap, ticks[i - 1] < 5.0f ? 0.5f : 1.0f, 0.051f) << ticks[i];
  }
}

TEST_F(StageTest, WarningsAtThirtyTenAndFiveSeconds) {
  Ready();
  rules->SetStageTimer(31);
  Voices();
  Run(27, 0.05f);
  std::vector<int> voices = Voices();
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_TRUE(voices[0] == VOX_THIRTY_SECONDS_LEFT || voices[0] == VOX_THIRTY_SECONDS_REMAIN);
  EXPECT_TRUE(voices[1] == VOX_TEN_SECONDS_LEFT || voices[1] == VOX_TEN_SECONDS_REMAIN);
  EXPECT_TRUE(voices[2] == VOX_FIVE_SECONDS_LEFT || voices[2] == VOX_FIVE_SECONDS_REMAIN);
}

// After a finished stage (previous timer below 0) a new 8 s timer only
// crosses the 5 s mark.
TEST_F(StageTest, AnEightSecondTimerAfterAStageOnlyWarnsAtFive) {
  Ready();
  rules->SetStageTimer(-1);
  rules->Update(0.05f);
  rules->SetStageTimer(8);
  Voices();
  Run(4, 0.05f);
  std::vector<int> voices = Voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_TRUE(voices[0] == VOX_FIVE_SECONDS_LEFT || voices[0] == VOX_FIVE_SECONDS_REMAIN);
}

// Without a registered screen or without the ready flag the timer stands
// and nothing reaches the HUD; vision and the fountain still run.
TEST_F(StageTest, TheTimerAndTheHudFeedNeedAScreenAndTheReadyFlag) {
  rules->ActivatePlayer(0);
  rules->CreatePlayerEntities();
  rules->GetShooter(0)->GetCurrentWeapon()->SetWeaponType(2);  // a shotgun: shells in the row
  rules->SetStageTimer(20);
  rules->GetPlayerState(0)->hunterMeter = 100;
  rules->SetGameMode(GM_SINGLE);
  rules->StartHunterVision();
  Run(1, 0.1f);
  EXPECT_EQ(rules->GetStageTimer(), 20.0f);
  EXPECT_LT(rules->GetVisionTimeLeft(), 3.6f);
  RegisterScreen();
  Run(1, 0.1f);
  EXPECT_EQ(rules->GetStageTimer(), 20.0f);
  EXPECT_TRUE(screen.values.empty());
  rules->SetFlag(GF_READYTOSTART);
  rules->GetPlayerState(0)->score = 70;
  rules->Update(0.5f);
  EXPECT_EQ(rules->GetStageTimer(), 19.5f);
  // Player 0 only: the others are not active.
  EXPECT_EQ(screen.values, "ammo 0=5 calibre 0=2 score 0=70 chain 0=0");
}

TEST_F(StageTest, TourneyPrepareSumsTheEquipmentInProfilePlayOnly) {
  rules->GetProfile()->equipped[0] = 0;
  rules->GetProfile()->equipped[2] = 1;
  rules->GetPlayerState(0)->score = 500;
  rules->GetPlayerState(0)->hunterMeter = 80;
  rules->SetGameMode(GM_SINGLE);
  rules->TourneyPrepare();
  EXPECT_EQ(GameGetTourneyFactors()->hvScoreMult, 1.0f);
  EXPECT_EQ(rules->GetPlayerState(0)->score, 0);
  EXPECT_EQ(rules->GetPlayerState(0)->hunterMeter, 0);
  rules->SetGameMode(GM_PROFILE);
  rules->TourneyPrepare();
  const TMB1FACTORS *f = GameGetTourneyFactors();
  EXPECT_EQ(f->hvScoreMult, 1.75f);
  EXPECT_EQ(f->hvDuration, 1.5f);
  EXPECT_EQ(f->hvFillRate, 1.0f);
  EXPECT_EQ(f->heartBonus, 2);
  EXPECT_EQ(f->attackDefense, 4);
  EXPECT_EQ(ENTANIMAL1::GetAttackDefenceRecord(), 4);
  EXPECT_EQ(rules->GetPlayerState(0)->hearts, PLAYER_HEARTS + 2);
}

// One weapon per call once player 0 reaches the stage's bronze (1000); the
// stage hands it over bought and carried (primary or secondary by its
// record), and an accessory bought and equipped in its type's slot. No
// credits change hands.
TEST_F(StageTest, UnlocksOneWeaponPerCallAtTheBronzeScore) {
  ChooseStage();
  rules->SetGameMode(GM_PROFILE);
  PROFILE *profile = rules->GetProfile();
  const int credits = profile->GetCredits(), guns = profile->GetGunsPurchased(), gear = profile->GetEquipPurchased();
  rules->GetPlayerState(0)->score = 999;
  EXPECT_FALSE(rules->CheckWeaponUnlocks());
  rules->GetPlayerState(0)->score = 1000;
  EXPECT_TRUE(rules->CheckWeaponUnlocks());
  EXPECT_TRUE(profile->IsWeaponUnlocked(1));
  EXPECT_TRUE(profile->IsWeaponPurchased(1));
  EXPECT_EQ(profile->lastWeapon, 1);
  EXPECT_EQ(profile->GetPrimaryWeapon(0), 1);
  EXPECT_EQ(profile->GetSecondaryWeapon(0), 8);
  EXPECT_FALSE(profile->IsWeaponUnlocked(2));
  EXPECT_TRUE(rules->CheckWeaponUnlocks());
  EXPECT_TRUE(profile->IsWeaponPurchased(2));
  EXPECT_EQ(profile->GetPrimaryWeapon(0), 1);
  EXPECT_EQ(profile->GetSecondaryWeapon(0), 2);
  EXPECT_FALSE(rules->CheckWeaponUnlocks());  // weapon 3 belongs to stage 1
  EXPECT_FALSE(profile->IsWeaponUnlocked(3));
  EXPECT_TRUE(rules->CheckItemUnlocks());
  EXPECT_TRUE(profile->IsItemUnlocked(1));
  EXPECT_TRUE(profile->IsItemPurchased(1));
  EXPECT_EQ(profile->lastItem, 1);
  EXPECT_EQ(profile->equipped[2], 1);
  EXPECT_FALSE(rules->CheckItemUnlocks());
  EXPECT_EQ(profile->GetCredits(), credits);
  EXPECT_EQ(profile->GetGunsPurchased(), guns + 2);
  EXPECT_EQ(profile->GetEquipPurchased(), gear + 1);
}

// A multiplayer round hands no gear over: the career's loadout stays as
// its player left it.
TEST_F(StageTest, AMultiplayerRoundUnlocksNothing) {
  ChooseStage();
  PROFILE *profile = rules->GetProfile();
  rules->GetPlayerState(0)->score = 1000;
  for (int mode : {GM_COOP, GM_SINGLE, GM_VERSUS}) {
    rules->SetGameMode(mode);
    EXPECT_FALSE(rules->CheckWeaponUnlocks()) << mode;
    EXPECT_FALSE(rules->CheckItemUnlocks()) << mode;
  }
  EXPECT_FALSE(profile->IsWeaponUnlocked(1));
  EXPECT_EQ(profile->GetPrimaryWeapon(0), 0);
  EXPECT_EQ(profile->equipped[2], -1);
}

TEST_F(StageTest, BestAndHighScoresGoToTheCurrentStage) {
  rules->LoadProfile(1);
  ChooseStage();
  rules->GetPlayerState(0)->score = 50000;
  rules->RecordStageBest();
  EXPECT_EQ(rules->GetProfile()->GetStageBest(0), 50000);
  EXPECT_TRUE(SlSaveExists("save02.sav"));
  SlSaveDelete("save02.sav");
  rules->RecordStageBest();  // equal: nothing, no save
  EXPECT_FALSE(SlSaveExists("save02.sav"));
  rules->ActivatePlayer(0);
  rules->ActivatePlayer(1);
  rules->GetPlayerState(1)->score = 700;
  rules->RecordTeamBest();
  EXPECT_EQ(rules->GetProfile()->GetTeamBest(0), 50700);
  rules->InsertHighScore(u"Ann");
  rules->InsertTeamHighScore(u"Team");
  const HISCOREENTRY *solo = rules->settings.GetHighScores(0, 0);
  const HISCOREENTRY *team = rules->settings.GetHighScores(0, 1);
  ASSERT_NE(solo, nullptr);
  EXPECT_EQ(solo[0].score, 50000);
  EXPECT_EQ(std::u16string(solo[0].name), u"Ann");
  EXPECT_EQ(team[0].score, 50700);
}

// Without a stage chosen the stage index is undefined: nothing happens.
TEST_F(StageTest, WithoutAStageNothingIsRecordedOrUnlocked) {
  rules->GetPlayerState(0)->score = 100000;
  EXPECT_FALSE(rules->CheckWeaponUnlocks());
  EXPECT_FALSE(rules->CheckItemUnlocks());
  rules->RecordStageBest();
  rules->RecordTeamBest();
  rules->InsertHighScore(u"Nobody");
  for (int stage = 0; stage < PROFILE_STAGES; ++stage)
    EXPECT_EQ(rules->GetProfile()->GetStageBest(stage), 0);
  EXPECT_FALSE(rules->GetProfile()->IsWeaponUnlocked(1));
  EXPECT_NE(log->Text().find("RecordStageBest without a current stage"), std::string::npos);
}

}  // namespace
