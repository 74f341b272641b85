/*
 * Drives the rumble code with a virtual pad and reads back the two 16-bit motor levels the pad
 * last received. Steady levels and a timed pulse are set first, and RumbleUpdate then combines,
 * scales and sends them. The pad must be attached and polled before any level is set, since the
 * tests address it as slot 0.
 */
#include "InputTestSupport.h"

#include "Src/Rumble.h"
#include "Src/SlPad.h"

namespace {

class RumbleTest : public InputTest {
protected:
  void SetUp() override {
    InputTest::SetUp();
    pad_ = AttachPad("Rumble Pad");
    SlInputPoll();  // the controller takes slot 0
    RumbleInit();
    RumbleSetScale(0, 1.0f);
    RumbleStopAll();
  }
  void TearDown() override {
    RumbleStopAll();
    InputTest::TearDown();
  }
  // Motor levels the virtual pad received last.
  std::pair<int, int> Motors() {
    uint16_t low = 0, high = 0;
    PlatVirtualGetRumble(pad_, &low, &high);
    return {low, high};
  }
  int pad_ = -1;
};

using Levels = std::pair<int, int>;

TEST_F(RumbleTest, PulseRunsItsTimeThenSteadyLevelsReturn) {
  RumbleSet(0, 0.5f, 0.0f);
  RumblePulse(0, 0.5f, 0.25f, 0.05f);
  RumbleUpdate(0.01f);
  // Steady 0.5 plus pulse 0.5 gives full strength on the low motor; the high motor has only the
  // pulse's 0.25.
  EXPECT_EQ(Motors(), (Levels{65535, int(0.25f * 65535)}));
  RumbleUpdate(0.1f);
  EXPECT_EQ(Motors(), (Levels{int(0.5f * 65535), 0}));
  EXPECT_EQ(RumbleGet(0)->pulseActive, 0);
}

TEST_F(RumbleTest, ScaleShapesTheLevels) {
  RumbleSetScale(0, 0.5f);
  RumbleSet(0, 1.0f, 0.5f);
  RumbleUpdate(0.0f);
  // Scaling is not linear: a scale of 0.5 multiplies the levels by 0.65, and 0.01 silences the
  // motors.
  EXPECT_EQ(Motors(), (Levels{int(0.65f * 65535), int(0.325f * 65535)}));
  RumbleSetScale(0, 0.01f);
  RumbleUpdate(0.0f);
  EXPECT_EQ(Motors(), (Levels{0, 0}));
  RumbleSetScale(0, 1.0f);
  RumbleUpdate(0.0f);
  EXPECT_EQ(Motors(), (Levels{65535, int(0.5f * 65535)}));
}

// Steady plus pulse above full strength must give full strength, not a
// wrapped 16-bit value.
TEST_F(RumbleTest, LevelsAreClampedOnTheWayToTheMotors) {
  RumbleSet(0, 0.8f, -2.0f);
  RumblePulse(0, 0.8f, 0.0f, 1.0f);
  RumbleUpdate(0.0f);
  EXPECT_EQ(Motors(), (Levels{65535, 0}));
}

TEST_F(RumbleTest, StopPauseAndResume) {
  RumbleSet(0, 1.0f, 1.0f);
  RumbleUpdate(0.0f);
  // Pausing and stopping silence the motors at once, without an update. A pause keeps the steady
  // levels for the resume, while a stop discards them.
  RumblePause(0);
  EXPECT_EQ(Motors(), (Levels{0, 0}));
  RumbleResume(0);
  RumbleUpdate(0.0f);
  EXPECT_EQ(Motors(), (Levels{65535, 65535}));
  RumbleStop(0);
  EXPECT_EQ(Motors(), (Levels{0, 0}));
  RumbleUpdate(0.0f);
  EXPECT_EQ(Motors(), (Levels{0, 0}));
}

TEST_F(RumbleTest, OnlyChangesAreSent) {
  RumbleSet(0, 0.5f, 0.5f);
  RumbleUpdate(0.0f);
  uint16_t low, high;
  // The return value must stay the same across updates that have nothing new to send.
  int sent = PlatVirtualGetRumble(pad_, &low, &high);
  RumbleUpdate(0.0f);
  RumbleUpdate(0.0f);
  EXPECT_EQ(PlatVirtualGetRumble(pad_, &low, &high), sent);
}

}  // namespace
