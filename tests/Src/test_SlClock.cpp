/*
 * Tests the game clock and the timer functions beneath it, using a counter the tests move by hand
 * instead of real time. Setting gFakeNs and calling SlClockUpdate produces a step of known length,
 * which the clock then limits, scales or withholds while paused. The counter is global, so the
 * fixture sets it and installs it before creating the clock, and puts the default source back at
 * the end.
 */
#include <gtest/gtest.h>

#include "Src/SlClock.h"
#include "Src/SlTimer.h"

#include <cstdint>

namespace {

uint64_t gFakeNs;

uint64_t FakeCounter()
{
  return gFakeNs;
}

class SlClockTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The clock takes its first tick when it is created, so the fake time must already be in
    // place.
    SetMs(5000);
    SlTimerSetSource(FakeCounter);
    clock = SlClockCreate();
    ASSERT_NE(clock, nullptr);
  }
  void TearDown() override
  {
    SlClockDestroy(clock);
    SlTimerSetSource(nullptr);
  }

  static void SetMs(uint64_t ms) { gFakeNs = ms * 1000000u; }
  // Lets ms pass and updates the clock.
  void Step(uint64_t ms)
  {
    gFakeNs += ms * 1000000u;
    SlClockUpdate(clock);
  }

  SLCLOCK *clock = nullptr;
};

TEST_F(SlClockTest, CreateStartsClean)
{
  EXPECT_EQ(clock->scale, 1024);
  EXPECT_EQ(clock->maxStepMs, 1000u);
  EXPECT_EQ(clock->skipFrames, 0);
  EXPECT_EQ(clock->pauseNesting, 0);
  EXPECT_EQ(clock->lastTick, 5000u);
  Step(16);
  EXPECT_EQ(clock->stepMs, 16u);  // the first update already yields game time
}

TEST_F(SlClockTest, ScaledStep)
{
  // A scale of 1024 is normal speed, and the result is rounded to the nearest millisecond: 33 *
  // 512 / 1024 = 16.5 becomes 17, while 5 * 100 / 1024 = 0.49 becomes 0.
  struct {
    int32_t scale;
    uint32_t maxStep;
    uint32_t real;
    uint32_t scaled;
  } cases[] = {
      {1024, 1000, 5000, 1000}, {1024, 100, 5000, 100}, {512, 1000, 33, 17}, {1024, 1000, 16, 16},
      {1536, 100, 50, 75},      {100, 1000, 5, 0},      {300, 1000, 5, 1},   {2048, 100, 0, 0},
  };
  for (const auto &c : cases) {
    SlClockReset(clock);
    SlClockSetScale(clock, c.scale);
    SlClockSetMaxStep(clock, c.maxStep);
    Step(c.real);
    EXPECT_EQ(clock->realStepMs, c.real);
    EXPECT_EQ(clock->stepMs, c.real);  // the unscaled step has no limit
    EXPECT_FLOAT_EQ(clock->step, c.real / 1000.0f);
    EXPECT_EQ(clock->scaledStepMs, c.scaled) << c.scale << " " << c.real;
    EXPECT_FLOAT_EQ(clock->scaledStep, c.scaled / 1000.0f);
    EXPECT_EQ(SlClockGetScale(clock), c.scale);
  }
  SlClockReset(clock);
  SlClockSetScale(clock, 512);
  Step(33);
  Step(33);
  Step(2000);
  EXPECT_EQ(clock->frameCount, 3u);
  EXPECT_EQ(clock->runFrames, 3u);
  EXPECT_EQ(clock->totalMs, 2066u);
  // The step limit, back at 1000 after the reset, applies before the scale: 2000 is cut to 1000,
  // then halved to 500. Rounding is done per step, so two steps of 33 add 34, not 33.
  EXPECT_EQ(clock->totalScaledMs, 17u + 17u + 500u);
}

TEST_F(SlClockTest, PauseNestingAndSkips)
{
  // A pause undone before the next update still costs that update.
  SlClockPause(clock);
  SlClockResume(clock);
  Step(20);
  EXPECT_EQ(clock->stepMs, 0u);
  EXPECT_EQ(clock->scaledStepMs, 0u);
  EXPECT_EQ(clock->realStepMs, 20u);
  Step(20);
  EXPECT_EQ(clock->stepMs, 20u);

  // Two pauses need two resumes; the pending skips collapse into one frame.
  SlClockPause(clock);
  SlClockPause(clock);
  SlClockResume(clock);
  Step(20);
  Step(20);
  EXPECT_EQ(clock->stepMs, 0u);
  SlClockResume(clock);
  Step(20);
  EXPECT_EQ(clock->stepMs, 0u);
  Step(20);
  EXPECT_EQ(clock->stepMs, 20u);
  // Paused updates count as frames but not as run frames; only the two steps of 20 ms add to the
  // total.
  EXPECT_EQ(clock->frameCount, 6u);
  EXPECT_EQ(clock->runFrames, 2u);
  EXPECT_EQ(clock->totalMs, 40u);

  // Resumes beyond the pauses do not bank up: the next pause still pauses.
  SlClockResume(clock);
  SlClockResume(clock);
  EXPECT_EQ(clock->pauseNesting, 0);
  SlClockPause(clock);
  Step(20);
  Step(20);
  EXPECT_EQ(clock->stepMs, 0u);

  SlClockResume(clock);
  // The skip left by the resume and this one merge, so a single update is lost.
  SlClockSkipFrame(clock);
  Step(20);
  EXPECT_EQ(clock->stepMs, 0u);
  Step(20);
  EXPECT_EQ(clock->stepMs, 20u);
}

TEST_F(SlClockTest, StepsAcrossTheMillisecondWrap)
{
  SetMs(0xFFFFFFF6u);  // ten milliseconds before the 32-bit wrap
  SlClockReset(clock);
  EXPECT_EQ(clock->lastTick, 0xFFFFFFF6u);
  Step(16);
  // Ten milliseconds reach the wrap and six remain. Unsigned subtraction still gives the true step
  // of 16.
  EXPECT_EQ(clock->lastTick, 6u);
  EXPECT_EQ(clock->realStepMs, 16u);
  EXPECT_EQ(clock->scaledStepMs, 16u);
}

TEST(SlTimer, ReadsTheCounter)
{
  gFakeNs = 1234567891234ull;
  SlTimerSetSource(FakeCounter);
  // Both integer readings cut off the remainder rather than round: 1234567.89 ms reads as 1234567.
  EXPECT_EQ(SlGetMilliseconds(), 1234567u);
  EXPECT_EQ(SlGetMicroseconds(), 1234567891ull);
  EXPECT_FLOAT_EQ(SlGetSeconds(), 1234.567891234f);
  gFakeNs = (0x100000000ull + 5) * 1000000u;
  EXPECT_EQ(SlGetMilliseconds(), 5u);  // callers see the low 32 bits
  SlTimerSetSource(nullptr);
  uint64_t a = SlGetMicroseconds();
  uint64_t b = SlGetMicroseconds();
  EXPECT_LE(a, b);  // monotonic
  EXPECT_GT(a, 0u);
}

}  // namespace
