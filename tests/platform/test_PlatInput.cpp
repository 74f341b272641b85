/*
 * Drives the keyboard, mouse, pads and joysticks with made-up input and checks what the engine's
 * readers give back. Events are pushed or virtual devices changed, a pump or poll carries them in,
 * and the read calls then show the state or the buffered records. SDL's event queue and the open
 * devices are shared, so the order of pushing, pumping and reading is part of what is tested. Much
 * of it concerns changes quicker than a frame or poll, which must still be seen, and input made
 * while a device is released.
 */
#include <gtest/gtest.h>

#include <string>

#include <SDL.h>

#include "platform/input/PlatInput.h"
#include "platform/input/PlatInputVirtual.h"
#include "platform/input/PlatJoysticks.h"
#include "platform/input/PlatKeys.h"
#include "platform/input/PlatMouse.h"
#include "platform/input/PlatPads.h"
#include "platform/window/PlatWindow.h"

namespace {

TEST(PlatKeys, ScancodesMapToPcScanCodesByPosition) {
  struct Case {
    SDL_Scancode sdl;
    int code;
  } cases[] = {
      {SDL_SCANCODE_ESCAPE, 1},  {SDL_SCANCODE_0, 11},         {SDL_SCANCODE_Q, 16},
      {SDL_SCANCODE_A, 30},      {SDL_SCANCODE_GRAVE, 41},     {SDL_SCANCODE_KP_MULTIPLY, 55},
      {SDL_SCANCODE_F10, 68},    {SDL_SCANCODE_KP_8, 72},      {SDL_SCANCODE_KP_PERIOD, 83},
      {SDL_SCANCODE_F12, 88},    {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},
      {SDL_SCANCODE_RALT, 184},  {SDL_SCANCODE_PAUSE, 197},    {SDL_SCANCODE_UP, 200},
      {SDL_SCANCODE_LEFT, 203},  {SDL_SCANCODE_DELETE, 211},   {SDL_SCANCODE_APPLICATION, 221},
      {SDL_SCANCODE_AC_BACK, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(PlatKeyFromScancode(c.sdl), c.code) << SDL_GetScancodeName(c.sdl);
    // Code 0 means the key has no PC scan code, as with SDL_SCANCODE_AC_BACK, so there is no way
    // back to check.
    if (c.code) {
      EXPECT_EQ(PlatKeyToScancode(c.code), c.sdl) << c.code;
    }
  }
  // Every scan code comes from one key only.
  for (int code = 1; code < 256; code++) {
    // Codes without a key give 0 and are skipped. If two codes gave the same key, the way back
    // could match only one of them and the other would fail.
    int sdl = PlatKeyToScancode(code);
    if (sdl) {
      EXPECT_EQ(PlatKeyFromScancode(sdl), code) << code;
    }
  }
}

// Input is opened before its devices and closed after them. Both devices are acquired here because
// a read from a released one answers PLATINPUT_NOTACQUIRED; tests that need that state release
// them again.
class PlatInputDevices : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(PlatInputOpen(), 0);
    ASSERT_EQ(PlatKbdOpen(), PLATINPUT_OK);
    ASSERT_EQ(PlatMouseOpen(), PLATINPUT_OK);
    PlatKbdAcquire(1);
    PlatMouseAcquire(1);
  }
  void TearDown() override {
    PlatKbdClose();
    PlatMouseClose();
    PlatInputClose();
  }
  // Empties the key buffer in batches of 8 until a read gives no more. The flag is gathered over
  // the batches, so an overflow told with any one of them is not lost.
  std::vector<PLATKEYRECORD> ReadKeys(int *overflowed) {
    std::vector<PLATKEYRECORD> all;
    PLATKEYRECORD buffer[8];
    int n;
    *overflowed = 0;
    int flag = 0;
    while ((n = PlatKbdRead(buffer, 8, &flag)) > 0) {
      all.insert(all.end(), buffer, buffer + n);
      *overflowed |= flag;
    }
    return all;
  }
};

TEST_F(PlatInputDevices, KeyBufferKeepsOrderAndReportsOverflow) {
  // Codes run from 16 to 25 and even steps are presses. As 10 is even, a given code gets only
  // presses or only releases, so no tap forms that would be held over to the next frame.
  for (int i = 0; i < 40; i++)
    PlatVirtualKey(16 + i % 10, i % 2 == 0, 0);
  PlatInputPump();
  int overflowed = 0;
  std::vector<PLATKEYRECORD> keys = ReadKeys(&overflowed);
  // Of the 40 records the first 32 stay and the last 8 are dropped: had the oldest gone instead,
  // the first code would be 24 and not 16.
  ASSERT_EQ(keys.size(), 32u);
  EXPECT_EQ(overflowed, 1);
  for (int i = 0; i < 32; i++) {
    EXPECT_EQ(keys[i].scanCode, 16 + i % 10);
    EXPECT_EQ(keys[i].data, i % 2 == 0 ? 0x80 : 0);
  }
  PlatVirtualKey(30, 1, 0);
  PlatInputPump();
  keys = ReadKeys(&overflowed);
  EXPECT_EQ(keys.size(), 1u);
  // The overflow was told with the earlier read and must not be told again once the buffer has
  // been emptied.
  EXPECT_EQ(overflowed, 0);
}

TEST_F(PlatInputDevices, ReleasedKeyboardKeepsItsRecordsForLater) {
  PlatKbdAcquire(0);
  PlatVirtualKey(30, 0, 0);
  PlatInputPump();
  PLATKEYRECORD record;
  int overflowed;
  // The refused read must not use up the record, which is read below once the keyboard is acquired
  // again.
  EXPECT_EQ(PlatKbdRead(&record, 1, &overflowed), PLATINPUT_NOTACQUIRED);
  PlatKbdAcquire(1);
  ASSERT_EQ(PlatKbdRead(&record, 1, &overflowed), 1);
  EXPECT_EQ(record.scanCode, 30);
  EXPECT_EQ(record.data, 0);
}

TEST_F(PlatInputDevices, WheelFollowsTheUsersDirection) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  SDL_PushEvent(&e);
  PlatVirtualMouseWheel(3);
  PlatInputPump();
  PLATMOUSESTATE state;
  ASSERT_EQ(PlatMouseRead(&state), PLATINPUT_OK);
  // The flipped step counts against the other three: 3 - 1 = 2 steps, at 120 each. Ignoring the
  // direction would give 480.
  EXPECT_EQ(state.wheel, 240);
  ASSERT_EQ(PlatMouseRead(&state), PLATINPUT_OK);
  // Reading takes the wheel's movement away, so the same turn is not acted on twice.
  EXPECT_EQ(state.wheel, 0);
}

// Acquired again, the mouse shows what is held; a click made while it was
// released is not replayed.
TEST_F(PlatInputDevices, MouseButtonsAreFollowedWhileReleased) {
  PlatMouseAcquire(0);
  PlatVirtualMouseButton(2, 1);
  PlatVirtualMouseButton(1, 1);
  PlatVirtualMouseButton(1, 0);
  PlatVirtualMouseMove(5, 5);
  PlatInputPump();
  PLATMOUSESTATE state;
  EXPECT_EQ(PlatMouseRead(&state), PLATINPUT_NOTACQUIRED);
  PlatMouseAcquire(1);
  ASSERT_EQ(PlatMouseRead(&state), PLATINPUT_OK);
  // Button 2 is still down when the mouse is acquired again, so it shows. Button 1 went down and
  // up in between and shows nothing, and the movement made meanwhile is dropped too.
  EXPECT_EQ(state.buttons[2], 0x80);
  EXPECT_EQ(state.buttons[1], 0);
  EXPECT_EQ(state.x, 0);
}

// Scripts of one mouse button: 'D' down and 'U' up pushed into the queue,
// '|' a frame that reads the button twice (the game reads it on every take
// from its queue). Each frame's reads agree; every change shows for a frame.
TEST_F(PlatInputDevices, EveryButtonChangeShowsForAWholeFrame) {
  const struct {
    const char *what, *script, *frames;
  } cases[] = {
      {"a click within one frame", "DU||", "10"},
      {"a click over three frames", "D|||U|", "1110"},
      {"slow clicks lose no frame", "D|U|D|U|", "1010"},
      {"a double click within one frame", "DUDU||||", "1010"},
      {"a triple click keeps two clicks", "DUDUDU|||||", "10100"},
      {"a release then a press", "D|UD||", "101"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::string frames;
    for (const char *step = c.script; *step; ++step) {
      if (*step != '|') {
        PlatVirtualMouseButton(0, *step == 'D');
        continue;
      }
      // The frame is advanced before the pump. For "DU||" the first frame then shows the press and
      // keeps the release back for the second, giving "10". For three clicks at once only two are
      // kept, so the fifth frame of "10100" shows nothing new.
      PlatInputNextFrame();
      PlatInputPump();
      PLATMOUSESTATE first, second;
      ASSERT_EQ(PlatMouseRead(&first), PLATINPUT_OK);
      ASSERT_EQ(PlatMouseRead(&second), PLATINPUT_OK);
      // A held-back change may come out only with a new frame, never with a second read in the
      // same one.
      EXPECT_EQ(first.buttons[0], second.buttons[0]);
      frames += first.buttons[0] ? '1' : '0';
    }
    EXPECT_EQ(frames, c.frames);
  }
}

// A key tapped within one frame: its press in this frame, its release (and
// what came after it) in the next; a key held longer is released at once.
TEST_F(PlatInputDevices, AKeyTapReadsPressedForOneFrame) {
  // Runs one frame and writes its records as text, "28+ " for a press of code 28 and "28- " for
  // its release, so that order and frame are checked together.
  auto frame = [this] {
    PlatInputNextFrame();
    PlatInputPump();
    int overflowed;
    std::string records;
    for (const PLATKEYRECORD &r : ReadKeys(&overflowed))
      records += std::to_string(r.scanCode) + (r.data ? "+" : "-") + " ";
    return records;
  };
  PlatVirtualKey(28, 1, 0);  // Enter
  PlatVirtualKey(28, 0, 0);
  PlatVirtualKey(30, 1, 0);
  EXPECT_EQ(frame(), "28+ ");
  // Key 30 was no tap, but its press came after the release that was held back. It waits too, or
  // the records would be out of order.
  EXPECT_EQ(frame(), "28- 30+ ");
  PlatVirtualKey(30, 0, 0);
  for (int down : {1, 0, 1, 0})  // a double tap
    PlatVirtualKey(28, down, 0);
  // Key 30 went down in an earlier frame, so its release passes at once. The double tap of 28 then
  // needs three frames: press, release with the second press, last release.
  EXPECT_EQ(frame(), "30- 28+ ");
  EXPECT_EQ(frame(), "28- 28+ ");
  EXPECT_EQ(frame(), "28- ");
  EXPECT_EQ(frame(), "");
}

class PlatPadsTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(PlatPadsOpen(), 0); }
  // Virtual pads outlive a test unless detached, and one left over could take a slot in the next
  // test.
  void TearDown() override {
    for (int id : ids_)
      PlatVirtualDetach(id);
    PlatPadsClose();
  }
  int Attach(const char *name) {
    int id = PlatVirtualPadAttach(name);
    EXPECT_GE(id, 0);
    ids_.push_back(id);
    return id;
  }
  std::vector<int> ids_;
};

TEST_F(PlatPadsTest, StateIsPackedWithUpPositive) {
  int id = Attach("Pad");
  // A pad is opened by the first poll after it is attached; only then is its input set.
  PlatPadsPoll();
  PlatVirtualSetAxis(id, PLATVPAD_AXIS_LEFTY, -32768);
  PlatVirtualSetAxis(id, PLATVPAD_AXIS_RIGHTY, 32767);
  PlatVirtualSetAxis(id, PLATVPAD_AXIS_LEFTX, -32768);
  PlatVirtualSetAxis(id, PLATVPAD_AXIS_TRIGGERRIGHT, 32767);
  PlatVirtualSetButton(id, PLATVPAD_Y, 1);
  PlatVirtualSetButton(id, PLATVPAD_BACK, 1);
  PlatVirtualSetButton(id, PLATVPAD_DPAD_RIGHT, 1);
  PlatVirtualSetButton(id, PLATVPAD_LEFTSHOULDER, 1);
  PlatPadsPoll();
  PLATPADSTATE s;
  ASSERT_EQ(PlatPadGetState(0, &s), 0);
  // The vertical axes are turned over so that up is positive. The results fit -1 - y: -32768
  // becomes 32767 and 32767 becomes -32768, where a plain negation of -32768 would not fit in 16
  // bits. The horizontal axis passes unchanged.
  EXPECT_EQ(s.thumbLY, 32767);
  EXPECT_EQ(s.thumbRY, -32768);
  EXPECT_EQ(s.thumbLX, -32768);
  EXPECT_EQ(s.rightTrigger, 255);
  EXPECT_EQ(s.leftTrigger, 0);
  EXPECT_EQ(s.buttons, PLATPAD_Y | PLATPAD_BACK | PLATPAD_DPAD_RIGHT | PLATPAD_LEFT_SHOULDER);
  uint32_t packet = s.packetNumber;
  PlatPadsPoll();
  ASSERT_EQ(PlatPadGetState(0, &s), 0);
  // The packet number stays the same while nothing changes, so a caller can compare it to tell
  // whether the state is new.
  EXPECT_EQ(s.packetNumber, packet);
  PlatVirtualSetButton(id, PLATVPAD_Y, 0);
  PlatPadsPoll();
  ASSERT_EQ(PlatPadGetState(0, &s), 0);
  EXPECT_NE(s.packetNumber, packet);
}

// The window's pump updates SDL's joysticks between frames: a button that
// goes down and up there reads pressed at the next poll, released after.
TEST_F(PlatPadsTest, AButtonTappedBetweenTwoPollsReadsPressedForOnePoll) {
  int id = Attach("Pad");
  PlatPadsPoll();
  PLATPADSTATE s;
  for (int taps : {1, 2}) {
    SCOPED_TRACE(taps);
    for (int i = 0; i < taps; ++i) {
      PlatVirtualSetButton(id, PLATVPAD_A, 1);
      // The pump after each change lets SDL see the press before the release replaces it.
      PlatInputPump();
      PlatVirtualSetButton(id, PLATVPAD_A, 0);
      PlatInputPump();
    }
    std::string polls;
    // Each tap needs a poll for its press and one for its release, and the extra poll shows that
    // nothing more follows: "100" for one tap, "10100" for two.
    for (int poll = 0; poll < 2 * taps + 1; ++poll) {
      PlatPadsPoll();
      ASSERT_EQ(PlatPadGetState(0, &s), 0);
      polls += s.buttons & PLATPAD_A ? '1' : '0';
    }
    EXPECT_EQ(polls, taps == 1 ? "100" : "10100");
  }
}

TEST_F(PlatPadsTest, SlotsFollowPlayerIndexAndAreFreedOnUnplug) {
  int first = Attach("Pad A");
  int second = Attach("Pad B");
  PlatVirtualSetPlayerIndex(first, 2);
  PlatVirtualSetPlayerIndex(second, 3);
  PlatPadsPoll();
  PLATPADSTATE s;
  // The slot is the player index and not the order of attaching, so slot 0 is empty although two
  // pads are plugged in.
  EXPECT_EQ(PlatPadGetState(0, &s), -1);
  EXPECT_EQ(PlatPadGetState(2, &s), 0);
  EXPECT_EQ(PlatPadGetState(3, &s), 0);
  PlatVirtualDetach(first);
  PlatPadsPoll();
  EXPECT_EQ(PlatPadGetState(2, &s), -1);
  // Unplugging the first pad must not move the second one out of its slot.
  EXPECT_EQ(PlatPadGetState(3, &s), 0);
  EXPECT_EQ(PlatPadGetState(4, &s), -1);
}

TEST_F(PlatPadsTest, RumbleReachesTheMotors) {
  int id = Attach("Pad");
  EXPECT_EQ(PlatPadRumble(0, 1, 2), -1);  // not opened before a poll
  PlatPadsPoll();
  ASSERT_EQ(PlatPadRumble(0, 40000, 1234), 0);
  uint16_t low = 0, high = 0;
  EXPECT_GE(PlatVirtualGetRumble(id, &low, &high), 1);
  EXPECT_EQ(low, 40000);
  EXPECT_EQ(high, 1234);
  EXPECT_EQ(PlatPadRumble(1, 1, 1), -1);
}

// Only a level the controller reports counts: wired and unknown give none.
TEST_F(PlatPadsTest, BatteryLevelOnlyWhenReported) {
  const struct {
    int power;
    int result;
    float level;
  } cases[] = {{SDL_JOYSTICK_POWER_EMPTY, 0, 0.05f}, {SDL_JOYSTICK_POWER_LOW, 0, 0.2f},
               {SDL_JOYSTICK_POWER_MEDIUM, 0, 0.6f}, {SDL_JOYSTICK_POWER_FULL, 0, 1.0f},
               {SDL_JOYSTICK_POWER_WIRED, -1, -1},  {SDL_JOYSTICK_POWER_UNKNOWN, -1, -1}};
  for (const auto &c : cases) {
    // The level starts at -1 so that a call that fails can be seen to leave it alone, as the wired
    // and unknown cases expect.
    float level = -1;
    EXPECT_EQ(PlatPadBatteryFromPower(c.power, &level), c.result) << c.power;
    EXPECT_FLOAT_EQ(level, c.level) << c.power;
  }
  float level = -1;
  Attach("Pad");
  EXPECT_EQ(PlatPadGetBattery(0, &level), -1) << "not opened before a poll";
  PlatPadsPoll();
  EXPECT_EQ(PlatPadGetBattery(0, &level), -1) << "a virtual pad reports no level";
  EXPECT_EQ(PlatPadGetBattery(1, &level), -1);
}

TEST(PlatJoysticks, RawStateInTheEnginesUnits) {
  ASSERT_EQ(PlatInputOpen(), 0);
  int id = PlatVirtualJoyAttach("Stick", 8, 20, 2);
  ASSERT_GE(id, 0);
  // The joystick just attached is expected to be the last in the list.
  int device = PlatJoyCount() - 1;
  PLATJOYINFO info;
  ASSERT_EQ(PlatJoyGetInfo(device, &info), 0);
  EXPECT_STREQ(info.name, "Stick");
  EXPECT_EQ(info.isGameController, 0);

  int h = PlatJoyOpen(device);
  ASSERT_GE(h, 0);
  EXPECT_EQ(PlatJoyPoll(h), PLATINPUT_NOTACQUIRED);
  ASSERT_EQ(PlatJoyAcquire(h, 1), PLATINPUT_OK);
  PlatVirtualSetAxis(id, 0, 32767);
  PlatVirtualSetAxis(id, 1, -32768);
  PlatVirtualSetAxis(id, 6, 16384);
  PlatVirtualSetHat(id, 0, 22500);
  PlatVirtualSetButton(id, 19, 1);
  ASSERT_EQ(PlatJoyPoll(h), PLATINPUT_OK);
  PLATJOYSTATE s;
  ASSERT_EQ(PlatJoyGetState(h, &s), PLATINPUT_OK);
  // A full axis of 32767 gives 1024 and 16384 gives 512, a division by 32. As 32767 / 32 is
  // 1023.97, the result has to be rounded: cutting it off would give 1023.
  EXPECT_EQ(s.x, 1024);
  EXPECT_EQ(s.y, -1024);
  EXPECT_EQ(s.z, 0);
  // The seventh axis, number 6, comes out as the first slider.
  EXPECT_EQ(s.slider[0], 512);
  EXPECT_EQ(s.pov[0], 22500);
  // The stick has two hats: the second exists but is not pressed, and reads the same -1 as one
  // that does not exist.
  EXPECT_EQ(s.pov[1], -1);
  EXPECT_EQ(s.pov[2], -1);  // no such hat
  EXPECT_EQ(s.buttons[19], 0x80);
  EXPECT_EQ(s.buttons[0], 0);

  // A tap between two polls reads held for one poll.
  PlatVirtualSetButton(id, 3, 1);
  // Without this pump the press would be overwritten by the release before it was ever noticed.
  PlatInputPump();
  PlatVirtualSetButton(id, 3, 0);
  ASSERT_EQ(PlatJoyPoll(h), PLATINPUT_OK);
  ASSERT_EQ(PlatJoyGetState(h, &s), PLATINPUT_OK);
  EXPECT_EQ(s.buttons[3], 0x80);
  ASSERT_EQ(PlatJoyPoll(h), PLATINPUT_OK);
  ASSERT_EQ(PlatJoyGetState(h, &s), PLATINPUT_OK);
  EXPECT_EQ(s.buttons[3], 0);
  // Showing the tap for one poll must not disturb a button that is simply held.
  EXPECT_EQ(s.buttons[19], 0x80);
  // One made while the joystick was released is not replayed.
  ASSERT_EQ(PlatJoyAcquire(h, 0), PLATINPUT_OK);
  PlatVirtualSetButton(id, 3, 1);
  PlatInputPump();
  PlatVirtualSetButton(id, 3, 0);
  PlatInputPump();
  ASSERT_EQ(PlatJoyAcquire(h, 1), PLATINPUT_OK);
  ASSERT_EQ(PlatJoyPoll(h), PLATINPUT_OK);
  ASSERT_EQ(PlatJoyGetState(h, &s), PLATINPUT_OK);
  EXPECT_EQ(s.buttons[3], 0);

  PlatVirtualDetach(id);
  // An unplugged joystick keeps its handle, which answers PLATINPUT_INPUTLOST until it is closed
  // and PLATINPUT_INVALIDARG from then on.
  EXPECT_EQ(PlatJoyPoll(h), PLATINPUT_INPUTLOST);
  EXPECT_EQ(PlatJoyAcquire(h, 1), PLATINPUT_INPUTLOST);
  PlatJoyClose(h);
  EXPECT_EQ(PlatJoyPoll(h), PLATINPUT_INVALIDARG);
  PlatInputClose();
}

}  // namespace

// In the game the window's message pump owns SDL's queue: keys must still
// reach the keyboard through it.
TEST_F(PlatInputDevices, WindowPumpHandsKeysToTheKeyboard) {
  PLATWINDOW *window = PlatWindowCreate("input", 64, 64, PLATWINDOW_HIDDEN);
  ASSERT_NE(window, nullptr);
  PlatVirtualKey(30, 1, 0);
  // PlatInputPump is left out on purpose: the key can reach the buffer only through the window's
  // own pump.
  PlatWindowPumpMessages(0);
  int overflowed = 0;
  std::vector<PLATKEYRECORD> keys = ReadKeys(&overflowed);
  // The window is destroyed before the check on the size, which would leave the test at once if it
  // failed.
  PlatWindowDestroy(window);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].scanCode, 30);
}
