// Game pads on SDL's game controllers, in the shape of the console-style pad
// service the engine reads: up to four pads in fixed slots, each read as a
// packed state (button word, trigger bytes, thumb values with up positive)
// and driven by two rumble motors. A controller keeps its slot while it is
// attached; a new one takes the slot of its SDL player index when that is
// free, else the first free slot. SDL stops a rumble after about a minute,
// so a steady level is sent again while it lasts. A poll is a frame for the
// buttons: a press that came and went since the last poll reads as pressed
// for this poll and released in the next.
#pragma once

#include <cstdint>

// Bits of PLATPADSTATE::buttons.
enum {
  PLATPAD_DPAD_UP = 0x0001,
  PLATPAD_DPAD_DOWN = 0x0002,
  PLATPAD_DPAD_LEFT = 0x0004,
  PLATPAD_DPAD_RIGHT = 0x0008,
  PLATPAD_START = 0x0010,
  PLATPAD_BACK = 0x0020,
  PLATPAD_LEFT_THUMB = 0x0040,
  PLATPAD_RIGHT_THUMB = 0x0080,
  PLATPAD_LEFT_SHOULDER = 0x0100,
  PLATPAD_RIGHT_SHOULDER = 0x0200,
  PLATPAD_A = 0x1000,
  PLATPAD_B = 0x2000,
  PLATPAD_X = 0x4000,
  PLATPAD_Y = 0x8000,
};

enum { PLATPAD_COUNT = 4 };

struct PLATPADSTATE {
  uint32_t packetNumber;  // changes whenever the state does
  uint16_t buttons;
  uint8_t leftTrigger, rightTrigger;            // 0..255
  int16_t thumbLX, thumbLY, thumbRX, thumbRY;  // up and right positive
};

int PlatPadsOpen();  // starts SDL's controller service; -1 without one
void PlatPadsClose();
// Reads the controllers once a frame: fresh values, new controllers take
// slots, unplugged ones give theirs up.
void PlatPadsPoll();
int PlatPadGetState(int slot, PLATPADSTATE *out);  // 0, or -1 when the slot is empty
int PlatPadRumble(int slot, uint16_t low, uint16_t high);  // 0, or -1 when empty
// The battery of the controller in the slot as a level 0..1 (empty 0.05,
// low 0.2, medium 0.6, full 1): 0, or -1 when the slot is empty or the
// controller reports none (wired, or unknown).
int PlatPadGetBattery(int slot, float *level);
// That level for one of SDL's joystick power levels: 0, or -1 for none.
int PlatPadBatteryFromPower(int power, float *level);
