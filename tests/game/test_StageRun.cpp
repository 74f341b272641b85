// Stage 1-1 as shipped, end to end, at a fixed step with a fixed seed: the
// developer switch chooses it, its script loads the world and sends
// GE_WORLDLOADED; the headless hunt starts it, animals walk the trails,
// player one's real shooter kills some of them, the score and chain follow
// the kills, the timer runs out, PostStage runs, and the best score, the
// high score, the settings and the profile are written to the save folder.
// The developer picker's animal lineup stands every species in a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Graphics/ImmediateFixture.h"
#include "GameTestSupport.h"
#include "StageRunKit.h"
#include "entity/EntLive.h"
#include "game/AnimalSpeciesIds.h"
#include "game/EntTreasure.h"
#include "game/EntWeapon1.h"
#include "game/HighScores.h"
#include "game/Profile.h"
#include "world/EntSun.h"

namespace {

const float kStep = 1.0f / 20;

class StageRunTest : public ImmediateTest {
protected:
  void SetUp() override {
    home = std::make_unique<ScopedDataHome>();
    ImmediateTest::SetUp();
    log = std::make_unique<GameLogCapture>();
    ASSERT_TRUE(stage.Open());
  }
  void TearDown() override {
    stage.Close();
    log.reset();
    ImmediateTest::TearDown();
    home.reset();
  }

  // One frame; the recording device keeps no frame's calls.
  void Step() {
    stage.Frame(kStep);
    record->Forget();
    record->draws.clear();
  }

  STAGERUN stage;
  std::unique_ptr<GameLogCapture> log;

private:
  std::unique_ptr<ScopedDataHome> home;
};

TEST_F(StageRunTest, StageOneOneRunsFromLoadToTheSavedResults) {
  SlRandSetState(2026);
  ASSERT_TRUE(stage.StartStage("1-1"));
  ENTTMB1GAME *rules = stage.rules;
  // The script loaded the world and made the player; the round is handed
  // over.
  EXPECT_NE(stage.root->FindName("Terrain"), nullptr);
  EXPECT_NE(stage.root->FindName("MainCamera"), nullptr);
  ASSERT_NE(rules->GetShooter(0), nullptr);
  EXPECT_TRUE(rules->GetFlag(GF_READYTOSTART));
  EXPECT_EQ(rules->GetStageTimer(), 90);
  rules->SetStageTimer(16);  // a shorter hunt; the rest is as shipped
  for (HISCOREENTRY &entry : rules->settings.hiScores[0][0])
    entry.score = 0;  // a table any score enters

  PLAYERSTATE *player = rules->GetPlayerState(0);
  ASSERT_NE(player, nullptr);
  int shots = 0, maxChain = 0, walked = 0;
  while (rules->GetFlag(GF_READYTOSTART)) {
    ENTANIMAL1 *animals[16];
    const int n = stage.Animals(animals, 16);
    walked = std::max(walked, n);
    const ENTWEAPON1 *weapon = rules->GetShooter(0)->GetCurrentWeapon();
    const bool ready = weapon && weapon->GetState() == WS_READY && weapon->GetAmmo() > 0;
    float x = 0, y = 0;
    bool aimed = false;
    for (int i = 0; i < n && !aimed && ready; ++i)
      aimed = stage.AimAt(animals[i], &x, &y);
    if (aimed) {
      stage.Shoot(x, y);
      ++shots;
    }
    Step();
    maxChain = std::max(maxChain, player->chain);
    ASSERT_LT(stage.clock, 30.0f) << "the stage never ended";
  }

  EXPECT_GE(walked, 2) << "the script sends an animal every three seconds";
  EXPECT_GE(shots, 3);
  EXPECT_EQ(player->shotsFired, shots);
  EXPECT_GE(player->kills, 2);
  EXPECT_GE(player->shotsHit, player->kills);
  EXPECT_GT(player->score, 0);
  EXPECT_GE(maxChain, 2) << "kills in a row make a chain";
  // The timer ran out: PostStage sent the animals away and the results were
  // recorded and saved.
  EXPECT_LT(rules->GetStageTimer(), 0);
  ENTANIMAL1 *left[16];
  EXPECT_EQ(stage.Animals(left, 16), 0);
  EXPECT_EQ(rules->GetProfile()->GetStageBest(0), player->score);
  EXPECT_EQ(rules->settings.GetHighScores(0, 0)[0].score, player->score);
  EXPECT_TRUE(SlSaveExists("Config.dat"));
  ASSERT_TRUE(SlSaveExists("save01.sav"));
  const int score = player->score;
  rules->GetProfile()->SetStageBest(0, 0);
  rules->LoadProfile(rules->GetProfileSlot());
  EXPECT_EQ(rules->GetProfile()->GetStageBest(0), score) << "read back from the save folder";
  EXPECT_EQ(stage.hunt.ends, 1);
}

// Stage 4-3 sends its meerkats popping up out of the ground on a trail
// waypoint: each rises, looks round for the stage's three seconds, drops out
// of sight and is gone.
TEST_F(StageRunTest, StageFourThreePopsMeerkatsUpOnTheTrails) {
  SlRandSetState(2026);
  ASSERT_TRUE(stage.StartStage("4-3"));
  stage.Frame(kStep);
  ENTANIMAL1 *animals[16];
  ENTANIMAL1 *popper = nullptr;
  for (int i = 0, n = stage.Animals(animals, 16); i < n; ++i)
    if (animals[i]->state == ST_POPUP)
      popper = animals[i];
  ASSERT_NE(popper, nullptr) << "the first send pops one up";
  EXPECT_EQ(popper->recordIndex, 14) << "AID_MEERKAT_M";
  const VECTOR3 at = *popper->GetPos();
  stage.Run(1.5f, kStep);
  ASSERT_NE(EntLiveFind(popper), nullptr);
  EXPECT_EQ(popper->state, ST_LOOKAROUND);
  EXPECT_EQ(popper->GetPos()->x, at.x) << "it stays where it came up";
  EXPECT_EQ(popper->GetPos()->z, at.z);
  stage.Run(4.0f, kStep);
  EXPECT_EQ(EntLiveFind(popper), nullptr) << "looked round, dropped down and went";
}

// The developer picker's "Animal Lineup": every species, one of each, in a
// row on the plain, standing still through the round; nothing else walks,
// and the countdown ends it as any stage ends.
TEST_F(StageRunTest, TheAnimalLineupStandsEverySpeciesInARowTillTheEnd) {
  SlRandSetState(2026);
  ASSERT_TRUE(stage.StartStage("1-1", "Maps\\AnimalLineup\\AnimalLineup.lua"));
  ENTTMB1GAME *rules = stage.rules;
  EXPECT_NE(stage.root->FindName("Terrain"), nullptr);
  EXPECT_TRUE(rules->GetFlag(GF_READYTOSTART)) << "the world loaded";
  stage.Frame(kStep);
  ENTANIMAL1 *animals[64];
  const int n = stage.Animals(animals, 64);
  ASSERT_EQ(n, SPECIES_COUNT);
  std::sort(animals, animals + n, [](const ENTANIMAL1 *a, const ENTANIMAL1 *b) { return a->GetPos()->x < b->GetPos()->x; });
  std::set<int> species;
  VECTOR3 start[SPECIES_COUNT];
  for (int i = 0; i < n; ++i) {
    species.insert(animals[i]->recordIndex / 2);
    start[i] = *animals[i]->GetPos();
  }
  const float rowX = start[n - 1].x - start[0].x, rowZ = start[n - 1].z - start[0].z;
  const float length = std::sqrt(rowX * rowX + rowZ * rowZ);
  for (int i = 1; i < n; ++i) {
    const float x = start[i].x - start[0].x, z = start[i].z - start[0].z;
    EXPECT_LT(std::fabs(x * rowZ - z * rowX) / length, 0.1f) << "one straight row";
    EXPECT_GE(std::hypot(start[i].x - start[i - 1].x, start[i].z - start[i - 1].z), 3.0f) << "room between neighbours";
  }
  EXPECT_EQ(static_cast<int>(species.size()), SPECIES_COUNT);

  rules->SetStageTimer(20);
  while (rules->GetFlag(GF_READYTOSTART)) {
    Step();
    ASSERT_LT(stage.clock, 30.0f) << "the stage never ended";
    for (int i = 0; i < n && stage.clock < 19.0f; ++i) {
      ASSERT_EQ(animals[i]->state, ST_IDLE) << animals[i]->recordIndex;
      ASSERT_EQ(animals[i]->GetPos()->x, start[i].x) << animals[i]->recordIndex;
    }
  }
  EXPECT_EQ(stage.hunt.ends, 1);
  ENTANIMAL1 *left[64];
  EXPECT_EQ(stage.Animals(left, 64), 0) << "sent away when the stage ended";
}

// Stage 2-3 gives the delta's treasure chest its own index: the rail
// brings it into view, a shot finds it, and when the stage ends the hunt's
// achievement script awards treasure 9 to the profile.
TEST_F(StageRunTest, StageTwoThreesTreasureIsFoundAndAwarded) {
  SlRandSetState(2026);
  ASSERT_TRUE(stage.StartStage("2-3"));
  auto *chest = static_cast<ENTTREASURE *>(stage.root->FindName("Chest"));
  ASSERT_TRUE(EntIsKindOf(&ENTTREASURE::classInfo, chest));
  EXPECT_EQ(chest->GetId(), 9);
  ENTTMB1GAME *rules = stage.rules;
  float x = 0, y = 0;
  while (!stage.AimAt(chest, &x, &y, {0.3f, 0.0f, 0.6f})) {
    Step();
    ASSERT_LT(stage.clock, 60.0f) << "the rail never shows the chest";
  }
  stage.Shoot(x, y);
  EXPECT_EQ(rules->GetTreasureHit(), 9);
  EXPECT_FALSE(rules->GetProfile()->IsTreasureFound(9)) << "awarded when the stage ends";
  rules->SetStageTimer(1);
  while (rules->GetFlag(GF_READYTOSTART)) {
    Step();
    ASSERT_LT(stage.clock, 90.0f) << "the stage never ended";
  }
  EXPECT_TRUE(rules->GetProfile()->IsTreasureFound(9));
}

// The game's render runs the world view's post-draw pass after the world:
// it reaches the shipped sun, which lays its glare quad while glaring.
TEST_F(StageRunTest, TheWorldViewsPostDrawLaysTheSunsGlare) {
  ASSERT_TRUE(stage.StartStage("1-1"));
  stage.Frame(kStep);
  auto *sun = static_cast<ENTSUN *>(stage.root->FindName("Sun"));
  ASSERT_NE(sun, nullptr);
  sun->elevation = 1.2f;  // high above the horizon, out of the rail camera's view
  for (float glare : {0.0f, 128.0f}) {
    sun->glare = glare;
    record->draws.clear();
    stage.viewport->DrawPostTree();
    EXPECT_EQ(record->draws.size(), glare > 0 ? 1u : 0u) << glare;
  }
}

}  // namespace
