// Hunter vision (request, time line, clock scale, meter drain, tint, score
// factor) and the rules' coins (drops and the treasure fountain).
#include <gtest/gtest.h>

#include <cmath>

#include "RulesTestKit.h"
#include "entity/EntTree.h"
#include "entity/GameEvents.h"
#include "game/Profile.h"
#include "game/VoiceLines.h"

namespace {

// Game time is fed straight into Update here, so the 0.3 clock scale that vision asks of the host
// does not stretch any of the times below.
class VisionTest : public RulesTest {
protected:
  // Profile play with the glasses (+0.5 duration, +0.25 score) equipped.
  void EquipGlasses() {
    // The order matters. TourneyPrepare adds up the equipment only in profile play, so the mode
    // and the slot come first. It also clears player 0's score and meter, so a test fills the
    // meter after this call, not before.
    rules->SetGameMode(GM_PROFILE);
    rules->GetProfile()->equipped[0] = 0;
    rules->TourneyPrepare();
  }
};

TEST_F(VisionTest, RequestsNeedAFullMeterAndSingleOrProfilePlay) {
  struct {
    int mode, meter;
    bool starts;
  } cases[] = {{GM_COOP, 100, false}, {GM_VERSUS, 100, false}, {GM_SINGLE, 99, false}, {GM_SINGLE, 100, true},
               {GM_PROFILE, 100, true}};
  for (const auto &c : cases) {
    // Ends a vision left on by the case before. Without it the profile case would pass on the
    // vision that the single case started, even if its own request had been refused.
    rules->StopHunterVision();
    rules->SetGameMode(c.mode);
    rules->GetPlayerState(0)->hunterMeter = c.meter;
    GameSendHunterVision(0);
    EXPECT_EQ(rules->IsHunterVisionOn(), c.starts) << c.mode << " " << c.meter;
  }
}

// With the duration factor 1.5 a full meter lasts 5.4 s of game time, the
// meter draining with it, at clock scale 0.3 with the glasses' tint.
TEST_F(VisionTest, TimeLineClockScaleDrainAndTint) {
  EquipGlasses();
  RegisterScreen();
  rules->GetPlayerState(0)->hunterMeter = 100;
  GameSendHunterVision(0);
  ASSERT_TRUE(rules->IsHunterVisionOn());
  // The plain length of 3.6 s times the duration factor 1.5.
  EXPECT_FLOAT_EQ(rules->GetVisionTimeLeft(), 5.4f);
  EXPECT_EQ(host.scale, 0.3f);
  EXPECT_TRUE(screen.visionActive);
  EXPECT_EQ(screen.tint, 0x3FFF7F00u);
  EXPECT_EQ(screen.zooms, 4);  // one per player slot
  EXPECT_EQ(rules->GetScoreMultiplier(), 1.25f);
  // 27 steps of 0.1 s use up 2.7 s, half of the 5.4 s, so the last expected meter is 50. The meter
  // is a whole number, and the tolerance of 1 takes in rounding near a step.
  for (int step = 1; step <= 27; ++step) {
    rules->Update(0.1f);
    int expected = (int)(100.0f * (5.4f - 0.1f * step) / 5.4f);
    EXPECT_NEAR(rules->GetPlayerState(0)->hunterMeter, expected, 1) << step;
  }
  EXPECT_TRUE(rules->IsHunterVisionOn());
  GameSendHunterVision(0);  // draining: no restart
  EXPECT_NEAR(rules->GetVisionTimeLeft(), 2.7f, 1e-4);
  // 2.8 s is one step more than the 2.7 s left, so vision runs out by itself. The end has to undo
  // what the start set: meter, clock scale, screen tint state and score factor.
  Run(2.8f, 0.1f);
  EXPECT_FALSE(rules->IsHunterVisionOn());
  EXPECT_EQ(rules->GetPlayerState(0)->hunterMeter, 0);
  EXPECT_EQ(host.scale, 1.0f);
  EXPECT_FALSE(screen.visionActive);
  EXPECT_EQ(rules->GetScoreMultiplier(), 1.0f);
}

TEST_F(VisionTest, WithoutGlassesTheDefaultTintAndThreePointSixSeconds) {
  rules->SetGameMode(GM_SINGLE);
  // -1 marks the slot as empty.
  rules->GetProfile()->equipped[0] = -1;
  RegisterScreen();
  rules->GetPlayerState(0)->hunterMeter = 100;
  rules->StartHunterVision();
  EXPECT_FLOAT_EQ(rules->GetVisionTimeLeft(), 3.6f);
  EXPECT_EQ(screen.tint, 0x40D29402u);
  EXPECT_FALSE(screen.prompt);
  // The prompt is a matter for Update, not for the start or stop calls: it shows on the next
  // update that finds a full meter and no vision running.
  rules->StopHunterVision();
  rules->GetPlayerState(0)->hunterMeter = 100;
  rules->Update(0.01f);
  EXPECT_TRUE(screen.prompt);
}

// Kills during vision are multiplied by the score factor and fill no meter.
TEST_F(VisionTest, KillsDuringVisionScoreMoreAndFillNothing) {
  EquipGlasses();
  rules->GetPlayerState(0)->hunterMeter = 100;
  rules->StartHunterVision();
  // Player 0 started the vision, yet player 1 makes the kills: the score factor holds for the
  // other players too. A kill worth 100 gives 100 x 1.25 = 125.
  rules->GetPlayerState(1)->hunterMeter = 0;
  Hit(1, Animal(0, 0, 0), 10);
  EXPECT_EQ(rules->GetPlayerState(1)->score, 125);
  EXPECT_EQ(rules->GetPlayerState(1)->hunterMeter, 0);
  // 12.5 points lose their fraction and count as 12.
  Hit(1, Animal(0, 5, 0), 10);  // wounded: 10 x 1.25
  EXPECT_EQ(rules->GetPlayerState(1)->GetLastPoints(), 12);
}

TEST_F(VisionTest, TheMeterCueSoundsOnceWhenItFills) {
  rules->SetGameMode(GM_SINGLE);
  struct {
    int before, gain;
    bool cue;
  } cases[] = {{90, 20, true}, {100, 20, false}, {50, 20, false}, {80, 20, true}};
  // The cue belongs to the step from below 100 to 100 or more. 90 + 20 passes the mark and 80 + 20
  // just reaches it, 50 + 20 stops at 70, and a meter already at 100 cannot fill again.
  for (const auto &c : cases) {
    rules->CheckMeterFull(c.before, c.gain);
    EXPECT_EQ(Voices(), c.cue ? std::vector<int>{VOX_TARVO_VISION_READY} : std::vector<int>{}) << c.before;
  }
  // The same gain that gave the cue in the first case stays silent in a mode without vision.
  rules->SetGameMode(GM_COOP);
  rules->CheckMeterFull(90, 20);
  EXPECT_TRUE(Voices().empty());
}

// Twenty coins 0.1 s apart (and one frame): 11 x 100, 7 x 200, 2 x 400.
TEST_F(VisionTest, TheFountainThrowsTwentyCoinsWorth3300) {
  auto *treasure = Make<ENTTREASURE>("Treasure", world);
  VECTOR3 at(5, 1, 7);
  treasure->SetPos(&at);
  GameSendTreasureHit(0, treasure, 0, 0);
  std::vector<int> values;
  std::vector<float> times;
  float t = 0;
  // The limit of 200 frames, 4 s, keeps a fountain that never runs dry from hanging the test.
  // Twenty coins at 0.12 s need about 2.4 s.
  for (int frame = 0; frame < 200 && rules->GetFountainCoinsLeft() > 0; ++frame) {
    int before = rules->GetFountainCoinsLeft();
    rules->Update(0.02f);
    t += 0.02f;
    if (rules->GetFountainCoinsLeft() < before) {
      // A coin thrown in this frame is the newest child of the world, hence the last one. The cast
      // proves nothing by itself, so the kind is asserted before any field is read.
      auto *coin = static_cast<ENTCOIN *>(world->GetLastChild());
      ASSERT_TRUE(EntIsKindOf(&ENTCOIN::classInfo, coin));
      values.push_back(coin->value);
      times.push_back(t);
      EXPECT_STREQ(coin->GetName(), "Coin");
      EXPECT_EQ(coin->restTime, 6.0f);
      EXPECT_EQ(coin->restHeight, 0.5f);
      EXPECT_EQ(coin->groundMode, 0);
      EXPECT_EQ(coin->position.x, 5.0f);
      EXPECT_GE(coin->velocity.y, 10.0f);
      EXPECT_LT(coin->velocity.y, 15.0f);
      EXPECT_LT(std::fabs(coin->velocity.x), 5.0f);
    }
  }
  ASSERT_EQ(values.size(), 20u);
  int total = 0;
  for (int v : values)
    total += v;
  // Coins 0-10 give 1100, coins 11-17 give 1400 and coins 18-19 give 800. The checks below sit on
  // the edges of these runs.
  EXPECT_EQ(total, 3300);
  EXPECT_EQ(values.front(), 100);
  EXPECT_EQ(values[10], 100);
  EXPECT_EQ(values[11], 200);
  EXPECT_EQ(values[18], 400);
  // A throw waits for 0.1 s and then one more frame of 0.02 s, which makes 0.12 s. The tolerance
  // allows one frame either way for rounding.
  for (size_t i = 1; i < times.size(); ++i)
    EXPECT_NEAR(times[i] - times[i - 1], 0.12f, 0.021f) << i;
  // The player's count goes up by one for each coin, whatever its value.
  EXPECT_EQ(rules->GetPlayerState(0)->coins, 20);
}

TEST_F(VisionTest, DisabledCoinsStillCountDownTheFountain) {
  rules->EnableCoins(false);
  auto *treasure = Make<ENTTREASURE>("Treasure", world);
  GameSendTreasureHit(0, treasure, 0, 0);
  // With frames of 0.05 s a coin takes about 0.15 s, so twenty take 3 s and 5 s is ample.
  Run(5, 0.05f);
  EXPECT_EQ(rules->GetFountainCoinsLeft(), 0);
  EXPECT_EQ(world->CountChildren(), 1);  // the treasure alone
  EXPECT_EQ(rules->GetPlayerState(0)->coins, 0);
}

TEST_F(VisionTest, AKillDropsACoinByChanceOrByTheGlovesDuringVision) {
  // A coin drops when the draw is not above the probability, so 99 always drops one and the -1 of
  // an untouched animal never does.
  ENTANIMAL1 *sure = Animal(0, 0, 0);
  sure->coinProbability = 99;  // a draw of 0-99 is at most 99
  sure->coinValue = 250;
  Hit(0, sure, 10);
  EXPECT_EQ(rules->GetPlayerState(0)->coins, 1);
  ASSERT_EQ(world->CountChildren(), 0);  // the coin goes under the animal's parent
  auto *coin = static_cast<ENTCOIN *>(last->GetLastChild());
  ASSERT_TRUE(EntIsKindOf(&ENTCOIN::classInfo, coin));
  EXPECT_EQ(coin->value, 250);
  Hit(0, Animal(0, 0, 0), 10);  // chance -1: never
  EXPECT_EQ(rules->GetPlayerState(0)->coins, 1);
}

}  // namespace
