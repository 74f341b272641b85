/*
 * Checks the controller code stage by stage: raw axis values are scaled, scaled values become
 * button bits, and changed bits become menu events. The last tests run the whole path on virtual
 * devices, where SlInputPoll fills the pad records and SlPadPostEvents queues events from them.
 * The records and the event queue are shared between tests, so one fixture clears what it touches.
 */
#include "InputTestSupport.h"

#include <cmath>

#include "Src/SlJoystick.h"
#include "Src/SlPad.h"

namespace {

using Types = std::vector<int>;

TEST(SlPadAxis, DeadZoneAndScaling) {
  // The expected values below follow from this setting, so it has to come first.
  SlSetDeadZone(0.25f);
  struct Case {
    int raw;
    float expected;
  } cases[] = {
      {8191, 0.0f},
      {-8192, 0.0f},
      {32767, 1.0f},
      {-32768, -1.0f},
      {0, 0.0f},
      {16383, (16383.5f / 32767.5f - 0.25f) / 0.75f},
      {-16384, -((16383.5f / 32767.5f - 0.25f) / 0.75f)},
  };
  // The half step makes both ends reach exactly 1, though -32768 lies one further out than 32767.
  // Raw 8191 gives 8191.5 / 32767.5, just under 0.25, hence 0. Raw 16383 gives about 0.5, and (0.5
  // - 0.25) / 0.75 is about 0.333.
  for (const Case &c : cases)
    EXPECT_NEAR(SlXInputAxis(c.raw), c.expected, 1e-6) << c.raw;
}

// A stick sets its bit only beyond 0.85, with the sign choosing the direction. A trigger has no
// such margin: the smallest step, 1/255, already counts as pressed.
TEST(SlPadButtons, ThresholdsAreStrict) {
  struct Case {
    float SLPAD::*field;
    float value;
    uint32_t expected;
  } cases[] = {
      {&SLPAD::leftY, 0.85f, 0},
      {&SLPAD::leftY, 0.86f, SLPAD_LUP},
      {&SLPAD::leftY, -0.86f, SLPAD_LDOWN},
      {&SLPAD::leftX, -0.85f, 0},
      {&SLPAD::rightX, 0.9f, SLPAD_RRIGHT},
      {&SLPAD::rightY, -1.0f, SLPAD_RDOWN},
      {&SLPAD::leftTrigger, 1 / 255.0f, SLPAD_LTRIGGER},
      {&SLPAD::rightTrigger, 0.0f, 0},
      {&SLPAD::dpadLeft, 1.0f, SLPAD_DPADLEFT},
      {&SLPAD::systemButton, 1.0f, SLPAD_SYSTEM},
  };
  for (const Case &c : cases) {
    // The other fields start at zero, so only the field under test can set a bit.
    SLPAD pad = SLPAD();
    pad.*c.field = c.value;
    EXPECT_EQ(SlPadComputeButtons(&pad), c.expected) << c.value;
  }
}

class SlPadNavigation : public ::testing::Test {
protected:
  void SetUp() override { SlFlushEvents(); }
  // The record of pad 2 outlives the test; left as it is, its bits would be seen by whoever reads
  // that pad next.
  void TearDown() override {
    *SlGetPad(2) = SLPAD();
    SlFlushEvents();
  }
};

// On the direction pad a sideways press wins over a vertical one: up with left posts SL_MENULEFT
// alone. The stick is judged apart from it, so stick up with stick left posts both. Releases are
// posted for sideways directions but not for up or down.
TEST_F(SlPadNavigation, PostsMenuEventsInFixedOrder) {
  struct Case {
    uint32_t pressed, released;
    Types expected;
  } cases[] = {
      {SLPAD_START | SLPAD_A, 0, {SL_MENUSTART, SL_MENUSELECT}},
      {0, SLPAD_START | SLPAD_A | SLPAD_B, {SL_MENUSTART_REL, SL_MENUSELECT_REL, SL_MENUBACK_REL}},
      {SLPAD_BACK, 0, {SL_MENUBACK}},
      {SLPAD_DPADUP, 0, {SL_MENUUP}},
      {SLPAD_DPADDOWN, 0, {SL_MENUDOWN}},
      {SLPAD_DPADUP | SLPAD_DPADLEFT, 0, {SL_MENULEFT}},
      {SLPAD_DPADDOWN | SLPAD_DPADRIGHT, 0, {SL_MENURIGHT}},
      {SLPAD_LUP | SLPAD_LLEFT, 0, {SL_MENUUP, SL_MENULEFT}},
      {SLPAD_LDOWN | SLPAD_DPADRIGHT, 0, {SL_MENUDOWN, SL_MENURIGHT}},
      {0, SLPAD_LRIGHT, {SL_MENURIGHT_REL}},
      {0, SLPAD_DPADLEFT, {SL_MENULEFT_REL}},
      {0, SLPAD_LUP | SLPAD_DPADDOWN, {}},
      {SLPAD_X | SLPAD_RTRIGGER, 0, {}},
  };
  for (const Case &c : cases) {
    SLPAD *pad = SlGetPad(2);
    // The bits are written straight into the record without a poll, so only the step from bits to
    // events is tested.
    pad->pressedButtons = c.pressed;
    pad->releasedButtons = c.released;
    SlPadPostEvents(2);
    Types got;
    SLEVENT e;
    // SlGetEvent returns 0 as long as it delivers an event. Reading to the end also empties the
    // queue for the next case.
    while (SlGetEvent(&e) == 0) {
      got.push_back(e.type);
      EXPECT_EQ(e.data0, 2);
    }
    EXPECT_EQ(got, c.expected) << std::hex << c.pressed << " " << c.released;
    if (!c.expected.empty()) {
      EXPECT_EQ(SlGetLastPad(), 2);
    }
  }
}

TEST_F(SlPadNavigation, PadStateCarriesTheIndex) {
  SlPadPostState(3);
  SLEVENT e;
  ASSERT_EQ(SlGetEvent(&e), 0);
  EXPECT_EQ(e.type, SL_PADSTATE);
  EXPECT_EQ(SlGetPad(e.data0), SlGetPad(3));
  EXPECT_EQ(e.data1, 3);
}

using SlPadDevices = InputTest;

TEST_F(SlPadDevices, VirtualControllerFillsItsRecord) {
  int id = AttachPad("Test Pad");
  SlInputPoll();  // opens the controller
  PlatVirtualSetAxis(id, PLATVPAD_AXIS_LEFTX, 32767);
  // The raw axis grows downwards while the record grows upwards, so the sign flips: -32768 becomes
  // 1.0.
  PlatVirtualSetAxis(id, PLATVPAD_AXIS_LEFTY, -32768);  // pushed up
  PlatVirtualSetAxis(id, PLATVPAD_AXIS_RIGHTX, 4000);   // inside the dead zone
  PlatVirtualSetAxis(id, PLATVPAD_AXIS_TRIGGERLEFT, 200);
  PlatVirtualSetAxis(id, PLATVPAD_AXIS_TRIGGERRIGHT, 32767);
  PlatVirtualSetButton(id, PLATVPAD_A, 1);
  PlatVirtualSetButton(id, PLATVPAD_DPAD_UP, 1);
  PlatVirtualSetButton(id, PLATVPAD_RIGHTSHOULDER, 1);
  SlInputPoll();

  const SLPAD *pad = SlGetPad(0);
  EXPECT_EQ(pad->connected, 1);
  EXPECT_EQ(pad->kind, 1);
  EXPECT_FLOAT_EQ(pad->leftX, 1.0f);
  EXPECT_FLOAT_EQ(pad->leftY, 1.0f);
  EXPECT_EQ(pad->rightX, 0.0f);
  // Triggers move in steps of 1/255. Raw 200 of 32767 is about 1.56 steps, and the record keeps
  // one whole step.
  EXPECT_FLOAT_EQ(pad->leftTrigger, 1 / 255.0f);
  EXPECT_FLOAT_EQ(pad->rightTrigger, 1.0f);
  EXPECT_EQ(pad->buttonA, 1.0f);
  EXPECT_EQ(pad->buttonB, 0.0f);
  EXPECT_EQ(pad->dpadUp, 1.0f);
  EXPECT_EQ(pad->rightShoulder, 1.0f);
  // Sticks and triggers add bits beside the real buttons. The right stick adds none, as its value
  // was cut to 0.
  uint32_t held = SLPAD_LUP | SLPAD_LRIGHT | SLPAD_LTRIGGER | SLPAD_RTRIGGER | SLPAD_A |
                  SLPAD_DPADUP | SLPAD_RSHOULDER;
  EXPECT_EQ(pad->buttons, held);

  // Only what changes between two polls counts as pressed or released. The inputs still held
  // appear in neither mask.
  PlatVirtualSetButton(id, PLATVPAD_A, 0);
  PlatVirtualSetButton(id, PLATVPAD_START, 1);
  SlInputPoll();
  EXPECT_EQ(pad->pressedButtons, uint32_t(SLPAD_START));
  EXPECT_EQ(pad->releasedButtons, uint32_t(SLPAD_A));
  SlPadPostEvents(0);
  EXPECT_EQ(DrainTypes(), (Types{SL_MENUSTART, SL_MENUSELECT_REL}));
}

// The poll after the detach is what updates the record; the search for a connected pad then
// returns -1.
TEST_F(SlPadDevices, UnpluggedControllerLeavesItsRecordDisconnected) {
  int id = AttachPad("Test Pad");
  SlInputPoll();
  EXPECT_EQ(SlPadIsConnected(0), 1);
  PlatVirtualDetach(id);
  SlInputPoll();
  EXPECT_EQ(SlPadIsConnected(0), 0);
  EXPECT_EQ(SlPadFindConnected(0), -1);
}

// The controller asks for player index 1 and gets slot 1, which leaves slot 0 to the joystick.
// Each device holds a different button, so a record fed by the wrong device would show.
TEST_F(SlPadDevices, ControllerKeepsItsSlotAndJoystickTakesTheFreeOne) {
  int joy = AttachJoy("Some Joystick");
  int pad = AttachPad("Test Pad");
  PlatVirtualSetPlayerIndex(pad, 1);
  PlatVirtualSetButton(pad, PLATVPAD_B, 1);
  PlatVirtualSetButton(joy, 0, 1);  // A in the default mapping
  // Both devices and the player index are in place before input starts again, so the slots are
  // handed out with all of them known.
  RestartInput();
  SlInputPoll();  // the joystick is acquired on its first read
  SlInputPoll();
  EXPECT_EQ(SlDiJoyGetCount(), 1);
  EXPECT_EQ(SlPadIsConnected(0), 1);
  EXPECT_EQ(SlPadIsConnected(1), 1);
  EXPECT_EQ(SlPadIsConnected(2), 0);
  EXPECT_EQ(SlGetPad(0)->buttonA, 1.0f);
  EXPECT_EQ(SlGetPad(0)->buttonB, 0.0f);
  EXPECT_EQ(SlGetPad(1)->buttonB, 1.0f);
  EXPECT_EQ(SlGetPad(1)->buttonA, 0.0f);
}

}  // namespace
