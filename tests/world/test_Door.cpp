// The door: its timeline through the four states with its sounds, the hold
// that keeps it open, commands on a door already at an end, the frozen
// step, a state placed by the world file, and its waypoints.
#include <gtest/gtest.h>

#include <cstdio>

#include "SoundTestKit.h"
#include "Src/Ds2Sample.h"
#include "world/EntDoor.h"

namespace {

class DoorTest : public SoundEntityTest {
protected:
  void SetUp() override {
    SoundEntityTest::SetUp();
    WriteWav("creak.wav", 44100);
    WriteWav("thud.wav", 44100);
  }
  // A door with its two sounds; state as a world file would give it.
  ENTDOOR *Door(int state = DOOR_CLOSED, float openDelay = 2) {
    auto *d = static_cast<ENTDOOR *>(Make("Door", "ArmoryDoor"));
    std::snprintf(d->smpOpenFile, sizeof d->smpOpenFile, "creak.wav");
    std::snprintf(d->smpCloseFile, sizeof d->smpCloseFile, "thud.wav");
    d->openDelay = openDelay;
    d->state = state;
    d->Start();
    return d;
  }
  static bool Playing(const DS2SAMPLE *s) { return s && s->voiceCount > 0; }
};

TEST_F(DoorTest, OpensAfterItsDelayHoldsThenClosesWithASoundEach) {
  ENTDOOR *d = Door();
  ASSERT_NE(d->openSample, nullptr);
  ASSERT_NE(d->closeSample, nullptr);
  d->SetState(DOOR_OPENING);
  const struct {
    int update;  // of 0.25 s
    int state;
    float yaw;
    bool opened, closed;  // sounds started by then
  } timeline[] = {
      {8, DOOR_OPENING, 0, false, false},        // the timer reaches 0, not below
      {9, DOOR_OPENING, -1.25f, true, false},    // the creak and the first step
      {10, DOOR_OPENING, -2.5f, true, false},    // at the end
      {11, DOOR_OPEN, -2.5f, true, false},       // open on the next update
      {19, DOOR_OPEN, -2.5f, true, false},       // held 2 s
      {20, DOOR_CLOSING, -2.5f, true, true},     // the thud
      {22, DOOR_CLOSING, 0, true, true},         // swung back
      {23, DOOR_CLOSED, 0, true, true},
  };
  int update = 0;
  for (const auto &t : timeline) {
    while (update < t.update) {
      d->Update(0.25f);
      ++update;
    }
    EXPECT_EQ(d->state, t.state) << "update " << update;
    EXPECT_FLOAT_EQ(d->yaw, t.yaw) << "update " << update;
    EXPECT_EQ(Playing(d->openSample), t.opened) << "update " << update;
    EXPECT_EQ(Playing(d->closeSample), t.closed) << "update " << update;
  }
  EXPECT_EQ(d->previousState, DOOR_CLOSING);
}

TEST_F(DoorTest, HeldOpenItStaysUntilReleasedThenClosesAtOnce) {
  ENTDOOR *d = Door();
  d->yaw = ENTDOOR::kOpenYaw;
  d->SetHoldOpen(true);
  d->SetState(DOOR_OPEN);
  for (int i = 0; i < 100; ++i)
    d->Update(0.25f);
  EXPECT_EQ(d->state, DOOR_OPEN);
  d->SetHoldOpen(false);
  d->Update(0.25f);
  EXPECT_EQ(d->state, DOOR_CLOSING);
}

TEST_F(DoorTest, CommandsOnADoorAtItsEndFinishInOneUpdate) {
  ENTDOOR *d = Door(DOOR_CLOSED, 0.5f);
  d->SetState(DOOR_CLOSING);
  EXPECT_TRUE(Playing(d->closeSample));
  d->Update(0.25f);
  EXPECT_EQ(d->state, DOOR_CLOSED);

  d->yaw = ENTDOOR::kOpenYaw;
  d->SetState(DOOR_OPENING);
  d->Update(0.25f);
  d->Update(0.25f);
  EXPECT_FALSE(Playing(d->openSample)) << "the delay first";
  d->Update(0.25f);
  EXPECT_TRUE(Playing(d->openSample));
  EXPECT_EQ(d->state, DOOR_OPEN);
}

TEST_F(DoorTest, AZeroStepFreezesTimersAndSwing) {
  ENTDOOR *d = Door(DOOR_CLOSED, 0);
  d->SetState(DOOR_OPENING);
  d->Update(0.1f);
  const float yaw = d->yaw;
  for (int i = 0; i < 50; ++i)
    d->Update(0);
  EXPECT_FLOAT_EQ(d->yaw, yaw);
  EXPECT_EQ(d->state, DOOR_OPENING);
}

TEST_F(DoorTest, APlacedStateRunsOnItsOwnDelays) {
  ENTDOOR *opening = Door(DOOR_OPENING, 0.5f);
  opening->Update(0.25f);
  opening->Update(0.25f);
  EXPECT_FLOAT_EQ(opening->yaw, 0) << "the timer counts from openDelay";
  opening->Update(0.25f);
  EXPECT_FLOAT_EQ(opening->yaw, -1.25f);

  ENTDOOR *open = Door(DOOR_OPEN);
  open->openedDelay = 0.5f;
  open->Start();
  open->Update(0.25f);
  open->Update(0.25f);
  EXPECT_EQ(open->state, DOOR_OPEN);
  open->Update(0.25f);
  EXPECT_EQ(open->state, DOOR_CLOSING);
}

TEST_F(DoorTest, WaypointsAreFoundByNameAtStart) {
  ENTBASE *look = Make("EntNull", "LodgeLook");
  ENTBASE *through = Make("EntNull", "LodgeThrough");
  auto *d = static_cast<ENTDOOR *>(Make("Door", "ArmoryDoor"));
  std::snprintf(d->wptNames[DOOR_ENTER_LOOKAT], 32, "LodgeLook");
  std::snprintf(d->wptNames[DOOR_EXIT_THROUGH], 32, "LodgeThrough");
  std::snprintf(d->wptNames[DOOR_EXIT_LOOKAT], 32, "Nowhere");
  d->Start();
  EXPECT_EQ(d->GetWaypoint(DOOR_ENTER_LOOKAT), look);
  EXPECT_EQ(d->GetWaypoint(DOOR_ENTER_THROUGH), nullptr);
  EXPECT_EQ(d->GetWaypoint(DOOR_EXIT_LOOKAT), nullptr);
  EXPECT_EQ(d->GetWaypoint(DOOR_EXIT_THROUGH), through);
  EXPECT_EQ(d->GetWaypoint(7), nullptr);
}

}  // namespace
