/*
 * Checks how joysticks become pad records and how force feedback effects are driven. The mapping
 * tests need no device: they look up a mapping by product name and apply it to a hand-made raw
 * state. The device tests attach virtual joysticks, restart input so that they are found, poll,
 * and read the pad records. The force tests also write small RIFF effect files, whose chunks fill
 * the effect slots of joysticks with force feedback, and then inspect the effects the virtual
 * joystick has kept. Dead zone and pad records are shared between tests, so tests that change them
 * restore them or set the value they need.
 */
#include "InputTestSupport.h"

#include <cmath>
#include <string>

#include "Src/SlJoystick.h"
#include "Src/SlPad.h"
#include "support/TestSupport.h"

namespace {

TEST(SlJoyMapping, FoundByExactProductName) {
  // The name must match to the letter, including case and the blank at the end of the Gamecube
  // name. Anything else, also null, gets the "Default" mapping, so the lookup result can be used
  // without a null check.
  struct Case {
    const char *name;
    const char *expected;
  } cases[] = {
      {"Logitech RumblePad 2 USB", "Logitech RumblePad 2 USB"},
      {"logitech rumblepad 2 usb", "Default"},
      {"Gamecube USB Adaptor ", "Gamecube USB Adaptor "},
      {"Gamecube USB Adaptor", "Default"},
      {"XBOX 360 For Windows (Controller)", "XBOX 360 For Windows (Controller)"},
      {"Microsoft SideWinder Game Pad Pro", "Microsoft SideWinder Game Pad Pro"},
      {"Unknown Stick", "Default"},
      {"", "Default"},
      {nullptr, "Default"},
  };
  for (const Case &c : cases)
    EXPECT_STREQ(SlDiJoyFindMapping(c.name)->productName, c.expected) << (c.name ? c.name : "null");
}

TEST(SlJoyMapping, AxisRuleTakesOutTheDeadZone) {
  SlSetDeadZone(0.25f);
  EXPECT_FLOAT_EQ(SlDiJoyAxis(1024), 1.0f);
  // The raw value is shifted by half a step before scaling: (255 + 0.5) / 1024.5 is about 0.2494,
  // inside the dead zone of 0.25, while 257 gives about 0.2513 and passes. The shift makes the two
  // sides uneven: -256 becomes -255.5 / 1024.5 and still counts as 0.
  EXPECT_EQ(SlDiJoyAxis(255), 0.0f);
  EXPECT_GT(SlDiJoyAxis(257), 0.0f);
  EXPECT_EQ(SlDiJoyAxis(-256), 0.0f);
  EXPECT_NEAR(SlDiJoyAxis(-1024), (-1023.5f / 1024.5f + 0.25f) / 0.75f, 1e-6);
  // What lies beyond the dead zone is stretched back to the full range: 512 gives about 0.5002,
  // less 0.25, divided by 0.75, about 0.334.
  EXPECT_NEAR(SlDiJoyAxis(512), (512.5f / 1024.5f - 0.25f) / 0.75f, 1e-6);
}

TEST(SlJoyMapping, HatAnglesSetTheDpad) {
  struct Case {
    // Angles are hundredths of a degree, clockwise from up, so 4500 is up and right together. -1
    // is the centred hat and releases all four directions.
    int angle;
    float up, down, left, right;
  } cases[] = {
      {0, 1, 0, 0, 0},     {4500, 1, 0, 0, 1},  {9000, 0, 0, 0, 1},  {13500, 0, 1, 0, 1},
      {18000, 0, 1, 0, 0}, {22500, 0, 1, 1, 0}, {27000, 0, 0, 1, 0}, {31500, 1, 0, 1, 0},
      {-1, 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    SLPAD pad = SLPAD();
    // Starts at a value the function does not produce, so a direction it fails to write is
    // noticed, also where 0 is expected.
    pad.dpadUp = pad.dpadDown = pad.dpadLeft = pad.dpadRight = 0.5f;
    SlDiJoyHatToDpad(c.angle, &pad);
    EXPECT_EQ(pad.dpadUp, c.up) << c.angle;
    EXPECT_EQ(pad.dpadDown, c.down) << c.angle;
    EXPECT_EQ(pad.dpadLeft, c.left) << c.angle;
    EXPECT_EQ(pad.dpadRight, c.right) << c.angle;
  }
}

TEST(SlJoyMapping, OtherHatAnglesKeepLastValues) {
  SLPAD pad = SLPAD();
  SlDiJoyHatToDpad(9000, &pad);
  // 9001 is none of the eight directions, so the record keeps what 9000 has set.
  SlDiJoyHatToDpad(9001, &pad);
  EXPECT_EQ(pad.dpadRight, 1.0f);
  EXPECT_EQ(pad.dpadUp, 0.0f);
}

// Each product's mapping read from one raw state with distinct values.
TEST(SlJoyMapping, MappingsPlaceAxesButtonsAndTriggers) {
  // Without a dead zone the expected values are simply the raw values over their range.
  SlSetDeadZone(0.0f);
  PLATJOYSTATE raw = PLATJOYSTATE();
  raw.x = 1024;
  raw.y = 1024;  // pulled down
  raw.z = -512;
  raw.rx = 1024;
  raw.ry = -1024;
  raw.rz = 512;
  raw.slider[0] = 1024;
  raw.pov[0] = 27000;
  // 0x80 is the bit that marks a pressed button. These numbers mean different things per product:
  // button 8 is back on one and a d-pad direction on another.
  for (int b : {1, 6, 8, 10})
    raw.buttons[b] = 0x80;
  // The half-step shift in the axis rule turns -512 into about -0.4993, so axis values are rounded
  // to hundredths before the exact comparison.
  auto near = [](float v) { return std::round(v * 100) / 100; };

  SLPAD pad = SLPAD();
  SlDiJoyApplyMapping(SlDiJoyFindMapping("Logitech RumblePad 2 USB"), &raw, &pad);
  EXPECT_EQ(near(pad.leftX), 1.0f);
  // The raw y axis grows downwards and the pad's upwards, so the mapping turns the sign.
  EXPECT_EQ(near(pad.leftY), -1.0f);
  EXPECT_EQ(near(pad.rightX), -0.5f);  // Z
  EXPECT_EQ(near(pad.rightY), -0.5f);  // -Rz
  EXPECT_EQ(pad.buttonA, 1.0f);        // button 1
  EXPECT_EQ(pad.leftTrigger, 1.0f);    // button 6
  EXPECT_EQ(pad.rightTrigger, 0.0f);
  EXPECT_EQ(pad.back, 1.0f);       // button 8
  EXPECT_EQ(pad.leftThumb, 1.0f);  // button 10
  EXPECT_EQ(pad.dpadLeft, 1.0f);

  pad = SLPAD();
  SlDiJoyApplyMapping(SlDiJoyFindMapping("Gamecube USB Adaptor "), &raw, &pad);
  EXPECT_EQ(near(pad.rightX), 0.5f);         // Rz
  EXPECT_EQ(near(pad.rightY), 0.5f);         // -Z
  // Here the triggers are full axes moved into the range 0 to 1: Ry = -1024 gives 0 / 2048 = 0,
  // and Rx = 1024 gives 2048 / 2048 = 1.
  EXPECT_EQ(pad.leftTrigger, 0.0f);          // (Ry + 1024) / 2048
  EXPECT_EQ(pad.rightTrigger, 1.0f);         // (Rx + 1024) / 2048
  EXPECT_EQ(pad.buttonB, 1.0f);              // button 1
  EXPECT_EQ(pad.dpadLeft, 1.0f);             // button 8
  EXPECT_EQ(pad.dpadUp, 0.0f);

  pad = SLPAD();
  SlDiJoyApplyMapping(SlDiJoyFindMapping("XBOX 360 For Windows (Controller)"), &raw, &pad);
  // Both triggers share the Z axis, one for each direction. Z = -512 is 512 / 1024 = 0.5 on the
  // right and nothing on the left.
  EXPECT_EQ(pad.leftTrigger, 0.0f);   // Z below 0 drives the right trigger only
  EXPECT_EQ(pad.rightTrigger, 0.5f);
  EXPECT_EQ(pad.back, 1.0f);          // button 6
  EXPECT_EQ(pad.leftThumb, 1.0f);     // button 8

  pad = SLPAD();
  // Set beforehand because this mapping has no right stick or d-pad; the values must survive,
  // which shows that a mapping does not clear the fields it lacks.
  pad.rightX = pad.dpadUp = 0.25f;
  SlDiJoyApplyMapping(SlDiJoyFindMapping("Microsoft SideWinder Game Pad Pro"), &raw, &pad);
  EXPECT_EQ(pad.rightX, 0.25f);  // not written
  EXPECT_EQ(pad.dpadUp, 0.25f);
  EXPECT_EQ(pad.buttonB, 1.0f);

  pad = SLPAD();
  SlDiJoyApplyMapping(SlDiJoyFindMapping("XBCD XBox Gamepad"), &raw, &pad);
  EXPECT_EQ(pad.leftTrigger, -0.5f);  // Z / 1024, neither clamped nor dead-zoned
  EXPECT_EQ(pad.rightTrigger, 0.5f);
  // The dead zone outlasts this test, so the 0 set above must not remain.
  SlSetDeadZone(0.25f);
}

TEST(SlJoyMapping, XInputNamesAreFoundInAnyCase) {
  // The name is searched for "xbox 360" anywhere in the text, so "XBOX 36" falls one character
  // short.
  EXPECT_EQ(SlIsXInputName("Controller (XBOX 360 For Windows)"), 1);
  EXPECT_EQ(SlIsXInputName("my xbox 360 pad"), 1);
  EXPECT_EQ(SlIsXInputName("XBOX 36"), 0);
  EXPECT_EQ(SlIsXInputName(nullptr), 0);
}

using SlJoyDevices = InputTest;

TEST_F(SlJoyDevices, JoystickIsReadThroughTheMappingOfItsName) {
  int joy = AttachJoy("Logitech RumblePad 2 USB");
  // Devices are attached before the restart because the joystick list is built when input starts.
  RestartInput();
  ASSERT_EQ(SlDiJoyGetCount(), 1);
  EXPECT_STREQ(SlDiJoyGetName(0), "Logitech RumblePad 2 USB");
  PlatVirtualSetButton(joy, 1, 1);  // A on this product
  PlatVirtualSetButton(joy, 0, 1);  // X on this product
  PlatVirtualSetAxis(joy, 2, 32767);  // Z: right stick x
  PlatVirtualSetHat(joy, 0, 4500);
  SlInputPoll();
  SlInputPoll();
  const SLPAD *pad = SlGetPad(0);
  EXPECT_EQ(pad->connected, 1);
  EXPECT_EQ(pad->buttonA, 1.0f);
  EXPECT_EQ(pad->buttonX, 1.0f);
  EXPECT_EQ(pad->buttonB, 0.0f);
  EXPECT_FLOAT_EQ(pad->rightX, 1.0f);
  EXPECT_EQ(pad->dpadUp, 1.0f);
  EXPECT_EQ(pad->dpadRight, 1.0f);
  // The sticks also set direction bits: a right stick pushed fully to the right shows as
  // SLPAD_RRIGHT beside the button bits.
  EXPECT_EQ(pad->buttons & (SLPAD_A | SLPAD_X | SLPAD_RRIGHT), uint32_t(SLPAD_A | SLPAD_X | SLPAD_RRIGHT));
}

// An unplugged joystick must not hold the frame: the read gives up, the
// record keeps last frame's values and still counts as connected.
TEST_F(SlJoyDevices, UnpluggedJoystickKeepsLastValues) {
  int joy = AttachJoy("Unknown Stick");
  RestartInput();
  PlatVirtualSetButton(joy, 0, 1);
  SlInputPoll();
  SlInputPoll();
  // Confirms that the press has arrived before the joystick is detached; otherwise the check for a
  // kept value would prove nothing.
  ASSERT_EQ(SlGetPad(0)->buttonA, 1.0f);
  PlatVirtualDetach(joy);
  SlInputPoll();
  SlInputPoll();
  EXPECT_EQ(SlGetPad(0)->connected, 1);
  EXPECT_EQ(SlGetPad(0)->buttonA, 1.0f);
}

TEST_F(SlJoyDevices, ControllersAreLeftToThePads) {
  AttachPad("Test Pad");
  // The name contains "XBOX 360", so this device is not opened as a joystick. Otherwise a
  // controller could be served both as a pad and as a joystick.
  AttachJoy("Controller (XBOX 360 For Windows)");
  RestartInput();
  EXPECT_EQ(SlDiJoyGetCount(), 0);
  EXPECT_EQ(SlControllerHasFF(0), -1);
}

// The direct reads fill each joystick's own pad record and raw state, in
// joystick order; after the release no joystick is open.
TEST_F(SlJoyDevices, PollAllReadsEveryJoystickIntoItsOwnPad) {
  // This test writes the shared pad records directly, so both are copied here and put back at the
  // end.
  const SLPAD saved[2] = {*SlGetPad(0), *SlGetPad(1)};
  int first = AttachJoy("Unknown Stick");
  int second = AttachJoy("Unknown Stick");
  RestartInput();
  ASSERT_EQ(SlDiJoyGetCount(), 2);
  PlatVirtualSetButton(first, 1, 1);
  PlatVirtualSetButton(second, 0, 1);
  for (int pass = 0; pass < 2; pass++)
    SlDiJoyPollAll();
  EXPECT_EQ(SlGetPad(0)->buttonB, 1.0f);
  EXPECT_EQ(SlGetPad(0)->buttonA, 0.0f);
  EXPECT_EQ(SlGetPad(1)->buttonA, 1.0f);
  EXPECT_NE(SlDiJoyGetState(1)->buttons[0], 0);

  PlatVirtualSetButton(second, 0, 0);
  // Reads joystick 1 alone; the release of its button shows up without another pass over all of
  // them.
  SlDiJoyPoll(1);
  EXPECT_EQ(SlGetPad(1)->buttonA, 0.0f);
  SlDiJoyPoll(7);  // no such joystick: nothing happens

  EXPECT_EQ(SlDiJoyRelease(), 0);
  EXPECT_EQ(SlDiJoyGetName(0), nullptr);
  // With no joystick open this must simply return.
  SlDiJoyPollAll();
  *SlGetPad(0) = saved[0];
  *SlGetPad(1) = saved[1];
}

// Force feedback through a virtual joystick's kept effects (SDL drives no
// real device here).
class SlJoyForce : public InputTest {
protected:
  // Joystick 0 has no force feedback and joystick 1 has, so tests can tell a refused device from a
  // working one. The ability is set before the restart, so it is already there when input opens
  // the device.
  void SetUp() override {
    InputTest::SetUp();
    plain = AttachJoy("Unknown Stick");
    forced = AttachJoy("Unknown Stick");
    PlatVirtualSetForce(forced, 1);
    RestartInput();
    ASSERT_EQ(SlDiJoyGetCount(), 2);
  }

  // A RIFF form "FORC" with one LIST chunk per effect (an odd-sized one
  // among them, padded) and a chunk of another kind between.
  std::string EffectFile(int effects) {
    // The form type is part of the body, so the size in the RIFF header counts it, but not the 8
    // header bytes before it.
    std::string body = "FORC";
    // A chunk is a 4-byte name, a 4-byte size and the data. Data of odd length gets a padding byte
    // that the size leaves out; a reader that forgets it loses its place for the chunks that
    // follow.
    auto chunk = [&](const char *id, const std::string &data) {
      const uint32_t size = (uint32_t)data.size();
      body += std::string(id, 4) + std::string((const char *)&size, 4) + data;
      if (size & 1)
        body += '\0';
    };
    chunk("note", "kept");
    // Even effects have 7 bytes of data and a padding byte, odd ones have 8, so both kinds occur
    // as soon as there are two effects.
    for (int i = 0; i < effects; i++)
      chunk("LIST", i % 2 ? std::string("efctname") : std::string("efctnam"));
    const uint32_t size = (uint32_t)body.size();
    const std::string path = dir.File("effects" + std::to_string(effects) + ".ffe");
    EXPECT_TRUE(TmbWriteFile(path, "RIFF" + std::string((const char *)&size, 4) + body));
    return path;
  }

  TmbTempDir dir;
  int plain = -1, forced = -1;
};

TEST_F(SlJoyForce, EffectsOfAFileFillTheSlotsOfJoysticksWithForceFeedback) {
  EXPECT_EQ(SlControllerHasFF(0), -1);
  // Here 0 means yes and -1 means no, so the result must not be used as a truth value.
  EXPECT_EQ(SlControllerHasFF(1), 0);
  EXPECT_EQ(SlControllerEnumFFEffects(EffectFile(3).c_str()), 0);
  EXPECT_EQ(PlatVirtualLiveEffects(forced), 3);
  for (int slot = 0; slot < 3; slot++)
    EXPECT_EQ(PlatVirtualGetEffect(forced, slot)->force.strength, 0.0f) << "still until set";
  EXPECT_EQ(SlControllerEnumFFEffects(EffectFile(20).c_str()), 0);
  EXPECT_EQ(PlatVirtualLiveEffects(forced), 16) << "the old effects let go, at most 16 new";
  // A missing file still returns 0, yet the effects loaded earlier are released. The result
  // therefore does not tell whether anything was loaded.
  EXPECT_EQ(SlControllerEnumFFEffects(dir.File("missing.ffe").c_str()), 0);
  EXPECT_EQ(PlatVirtualLiveEffects(forced), 0);
}

TEST_F(SlJoyForce, DamagedFilesGiveNoMoreEffectsThanTheyHold) {
  const std::string whole = TmbReadFile(EffectFile(2));
  // The whole file has 56 bytes: 12 of header, 12 for "note" and 16 for each LIST. Cutting 3 bytes
  // damages just the second LIST. A form size that is too large does no harm, as the real file
  // length limits the reading. Byte 28 is the size of the first LIST: 0xFFFFFFF0 added to offset
  // 32 would wrap to 16 in 32 bits, so the size must be compared with what remains. Reading ends
  // there, so the intact second LIST is not reached.
  struct Case {
    const char *name;
    std::string bytes;
    int effects;
  } cases[] = {
      {"whole", whole, 2},
      {"last chunk cut", whole.substr(0, whole.size() - 3), 1},
      {"form size beyond the file", whole.substr(0, 4) + std::string("\xff\xff\xff\x7f", 4) + whole.substr(8), 2},
      {"chunk size beyond the file", whole.substr(0, 28) + std::string("\xf0\xff\xff\xff", 4) + whole.substr(32), 0},
      {"another form", whole.substr(0, 8) + "WAVE" + whole.substr(12), 0},
      {"too short", "RIFF", 0},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(TmbWriteFile(dir.File("damaged.ffe"), c.bytes));
    EXPECT_EQ(SlControllerEnumFFEffects(dir.File("damaged.ffe").c_str()), 0) << c.name;
    EXPECT_EQ(PlatVirtualLiveEffects(forced), c.effects) << c.name;
  }
}

TEST_F(SlJoyForce, SetStartStopAndReleaseDriveTheSlotsEffect) {
  ASSERT_EQ(SlControllerEnumFFEffects(EffectFile(2).c_str()), 0);
  // The arguments are joystick, slot, x, y, seconds and strength, so 0.25 becomes 250
  // milliseconds. Setting an effect also starts it, for one play.
  EXPECT_EQ(SlControllerSetFFEffect(1, 1, 3000, 4000, 0.25f, 5000), 0);
  // The pointer is kept and read again after the later calls, so it shows the slot's state as it
  // changes.
  const PLATVEFFECT *effect = PlatVirtualGetEffect(forced, 1);
  EXPECT_FLOAT_EQ(effect->force.strength, 0.25f);  // 5000 of 10000, at half gain
  EXPECT_EQ(effect->force.x, 3000.0f);
  EXPECT_EQ(effect->force.y, 4000.0f);
  EXPECT_EQ(effect->force.milliseconds, 250u);
  EXPECT_EQ(effect->running, 1);
  EXPECT_EQ(effect->iterations, 1);
  EXPECT_EQ(SlControllerSetFFEffect(1, 0, 90000, 0, -1, 20000), 0);
  EXPECT_EQ(PlatVirtualGetEffect(forced, 0)->force.strength, 1.0f) << "held to full";
  EXPECT_EQ(PlatVirtualGetEffect(forced, 0)->force.milliseconds, 0u) << "until stopped";

  EXPECT_EQ(SlControllerStopFFEffect(1, 1), 0);
  EXPECT_EQ(effect->running, 0);
  EXPECT_EQ(SlControllerStartFFEffect(1, 1, 3), 0);
  EXPECT_EQ(effect->running, 1);
  EXPECT_EQ(effect->iterations, 3);
  EXPECT_EQ(SlControllerStartFFEffect(1, 1, 0), -1) << "no plays asked";

  EXPECT_EQ(SlControllerReleaseFFEffect(1, 1), 0);
  EXPECT_EQ(effect->live, 0);
  EXPECT_EQ(PlatVirtualLiveEffects(forced), 1);
  EXPECT_EQ(SlControllerStartFFEffect(1, 1, 1), -1) << "an empty slot";
  // Releasing a slot twice succeeds, so cleanup code need not track what is loaded, whereas
  // starting an empty slot is an error.
  EXPECT_EQ(SlControllerReleaseFFEffect(1, 1), 0) << "already empty";
  SlInputStop();
  EXPECT_EQ(PlatVirtualLiveEffects(forced), 0) << "stopping input lets every effect go";
  // Leaves input running again, as it was after SetUp.
  SlInputStart(0, 1);
}

TEST_F(SlJoyForce, CallsWithoutForceFeedbackOrAnEffectAreRefused) {
  ASSERT_EQ(SlControllerEnumFFEffects(EffectFile(1).c_str()), 0);
  // The file has one effect, so slot 0 of joystick 1 is the one filled slot. Slot 1 exists but is
  // empty, and 16 is the first number past the 16 slots.
  struct Case {
    const char *name;
    int j, slot;
  } cases[] = {
      {"no force feedback", 0, 0}, {"no such joystick", 5, 0}, {"negative joystick", -1, 0},
      {"slot past the file's", 1, 1}, {"slot past the slots", 1, 16}, {"negative slot", 1, -1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(SlControllerSetFFEffect(c.j, c.slot, 1000, 0, 1, 10000), -1) << c.name;
    EXPECT_EQ(SlControllerStartFFEffect(c.j, c.slot, 1), -1) << c.name;
    EXPECT_EQ(SlControllerStopFFEffect(c.j, c.slot), -1) << c.name;
  }
  // Unlike an empty slot, a joystick without force feedback or a slot number out of range makes
  // the release fail.
  EXPECT_EQ(SlControllerReleaseFFEffect(0, 0), -1);
  EXPECT_EQ(SlControllerReleaseFFEffect(1, 16), -1);
  // NaN compares false with everything, so a plain limit check can let it through; it has to end
  // up as strength 0.
  EXPECT_EQ(SlControllerSetFFEffect(1, 0, NAN, NAN, NAN, NAN), 0) << "no number plays nothing";
  EXPECT_EQ(PlatVirtualGetEffect(forced, 0)->force.strength, 0.0f);
}

}  // namespace
