// The score-blip pool: ten slots, a score blip takes two (its burst first),
// the phases run on the game frame time and free the slot at the end.
#include <gtest/gtest.h>

#include "ShooterTestKit.h"
#include "entity/EntTree.h"
#include "entity/GameEvents.h"
#include "game/EntScoreBlip.h"

namespace {

class ScoreBlipTest : public ShooterTest {
protected:
  void SetUp() override {
    ShooterTest::SetUp();
    pool = static_cast<ENTSCOREBLIP *>(EntCreate("EntScoreBlip", root));
    ASSERT_NE(pool, nullptr);
    pool->Start();
  }
  // The rules entity's kill blip at (x, y).
  void Kill(float x, float y) {
    pool->AddScoreBlip(u"+150", 0, 0.2f, 0.75f, 0.4f, 0xFF00FF00u, 0xFF008000u, 1, -100, 4, x, y, CTL3A_START,
                       CTL3A_START);
  }
  void Line(const char16_t *text) {
    pool->AddTextBlip(text, 0, 0.1f, 0.1f, 0.75f, 0xFFFFFFFFu, 1, -100, 0.4f, 0, -120, CTL3A_CENTER, CTL3A_END);
  }
  ENTSCOREBLIP *pool = nullptr;
};

TEST_F(ScoreBlipTest, AFullPoolDropsNewTexts) {
  for (int i = 0; i < 11; ++i)
    Line(u"Head shot!");
  EXPECT_EQ(pool->CountFree(), 0) << "ten shown, the eleventh dropped";
  Frames(2);
  EXPECT_EQ(pool->CountFree(), 10);

  for (int i = 0; i < 9; ++i)
    Line(u"x");
  Kill(10, 10);
  EXPECT_EQ(pool->CountFree(), 1) << "a score blip needs two free slots";
  EXPECT_EQ(pool->texts[9].phase, BLIP_FREE);
}

TEST_F(ScoreBlipTest, AScoreBlipPutsItsBurstBeforeThePlainText) {
  Line(u"busy");
  Kill(200, 300);
  const SCOREBLIPTEXT &burst = pool->texts[1], &plain = pool->texts[2];
  EXPECT_EQ(burst.kind, BLIP_BURST);
  EXPECT_EQ(plain.kind, BLIP_PLAIN);
  EXPECT_EQ(std::u16string(burst.text), u"+150");
  EXPECT_EQ(burst.fadeIn, 0);
  EXPECT_FLOAT_EQ(burst.hold, 0.375f);
  EXPECT_FLOAT_EQ(burst.fadeOut, 0.2f);
  EXPECT_EQ(burst.color, 0xFF008000u);
  EXPECT_EQ(burst.scaleRate, 4);
  EXPECT_EQ(plain.scaleRate, 0);
  EXPECT_EQ(plain.position.x, 200);
  EXPECT_EQ(burst.position.y, 300);
}

// Steps of 1/64 s: the plain text rises 100 pixels a second through its
// 1.35 s; the burst moves and grows for one update plus 0.575 s.
TEST_F(ScoreBlipTest, AKillBlipRisesFadesAndItsBurstGrows) {
  Kill(100, 400);
  const SCOREBLIPTEXT &burst = pool->texts[0], &plain = pool->texts[1];
  const float dt = 1.0f / 64;
  float burstScale = 1;
  int steps = 0;
  while (plain.phase != BLIP_FREE && steps < 1000) {
    Frame(dt);
    ++steps;
    if (burst.phase != BLIP_FREE)
      burstScale = burst.scale;
    if (plain.phase == BLIP_FADEIN) {
      EXPECT_LT(plain.color >> 24, 255u);
    } else if (plain.phase == BLIP_HOLD) {
      EXPECT_EQ(plain.color >> 24, 255u);
    }
  }
  EXPECT_NEAR(plain.position.y, 400 - 135, 100 * dt * 2);
  EXPECT_NEAR(burstScale, 1 + 4 * (dt + 0.575f), 4 * dt);
  EXPECT_NEAR(steps * dt, 1.35f + dt, 2 * dt);
  EXPECT_EQ(plain.color >> 24, 0u) << "transparent when it ends";
}

// A kill's points read once: while the text holds, its growing echo is
// drawn no more than a quarter as opaque.
TEST_F(ScoreBlipTest, TheBurstIsAFaintEchoOfItsText) {
  Kill(100, 400);
  const SCOREBLIPTEXT &burst = pool->texts[0], &plain = pool->texts[1];
  int held = 0;
  for (int step = 0; step < 100 && plain.phase != BLIP_FREE; ++step) {
    Frame(1.0f / 64);
    if (plain.phase != BLIP_HOLD || burst.phase < BLIP_FADEIN)
      continue;
    ++held;
    EXPECT_LE(burst.DrawnColor() >> 24, (plain.DrawnColor() >> 24) / 4) << "update " << step;
    EXPECT_EQ(burst.DrawnColor() & 0xFFFFFF, burst.color & 0xFFFFFF);
  }
  EXPECT_GT(held, 0);
}

TEST_F(ScoreBlipTest, TextsStandStillWhileTheGameIsPaused) {
  Kill(100, 400);
  Frames(0.3f);
  const SCOREBLIPTEXT before = pool->texts[1];
  for (int i = 0; i < 30; ++i) {
    GameSetFrameTimes(1.0f / 32, 0, clock);
    root->UpdateTree(1.0f / 32);  // the walk's step is not what the texts use
  }
  EXPECT_EQ(pool->texts[1].position.y, before.position.y);
  EXPECT_EQ(pool->texts[1].hold, before.hold);
  EXPECT_EQ(pool->texts[1].phase, before.phase);
}

}  // namespace
