// Four game-pad records of one layout, whatever device fills them: a pad
// (console-style controller, read as packed states) or a joystick mapped by
// its product name (SlJoystick.h). SlInputPoll refills them once a frame;
// players, cameras, menus and the HUD read them with SlGetPad. Sticks are
// -1..1 with up and right positive and the dead zone taken out; button
// masks are derived from the analogue values. Window thread only.
#pragma once

#include <cstdint>

#include "platform/input/PlatPads.h"

enum { SL_PAD_COUNT = 4 };

// Bits of SLPAD::buttons.
enum {
  SLPAD_LUP = 0x1,  // leftY > 0.85
  SLPAD_LDOWN = 0x2,
  SLPAD_LRIGHT = 0x4,
  SLPAD_LLEFT = 0x8,
  SLPAD_RUP = 0x10,
  SLPAD_RDOWN = 0x20,
  SLPAD_RRIGHT = 0x40,
  SLPAD_RLEFT = 0x80,
  SLPAD_A = 0x100,
  SLPAD_B = 0x200,
  SLPAD_X = 0x400,
  SLPAD_Y = 0x800,
  SLPAD_RSHOULDER = 0x1000,
  SLPAD_LSHOULDER = 0x2000,
  SLPAD_LTRIGGER = 0x4000,
  SLPAD_RTRIGGER = 0x8000,
  SLPAD_START = 0x10000,
  SLPAD_BACK = 0x20000,
  SLPAD_LTHUMB = 0x40000,
  SLPAD_RTHUMB = 0x80000,
  SLPAD_DPADUP = 0x100000,
  SLPAD_DPADDOWN = 0x200000,
  SLPAD_DPADLEFT = 0x400000,
  SLPAD_DPADRIGHT = 0x800000,
  SLPAD_SYSTEM = 0x1000000,
};

struct SLPAD {
  int32_t connected;  // filled by a device this frame
  int32_t enabled;    // taking part in the game (set by the game)
  uint32_t lastEventTime;
  int32_t kind;  // 1 once a device has filled the record
  uint32_t packetNumber;
  uint32_t buttons, prevButtons, pressedButtons, releasedButtons;
  float leftX, leftY, rightX, rightY;
  float buttonA, buttonB, buttonX, buttonY, rightShoulder, leftShoulder;
  float leftTrigger, rightTrigger;
  float start, back, leftThumb, rightThumb;
  float dpadUp, dpadDown, dpadLeft, dpadRight;
  float spare[7];  // no device here fills these
  float systemButton;
  int32_t extension;
  float batteryLevel;
  int32_t lastExtension;
};

SLPAD *SlGetPad(int i);  // null outside 0..3
int SlPadIsConnected(int i);
int SlPadIsEnabled(int i);
void SlPadSetEnabled(int i, int flag);
void SlPadsSetEnabled(int flag);
int SlPadFindConnected(int n);  // index of the n-th connected pad, or -1
int SlGetLastPad();  // pad that posted the last navigation event, -1 before any
void SlPadTouch(int i);
void SlPadPostEvent(int type, int i);
// Navigation events of pad i's last button change, in a fixed order.
void SlPadPostEvents(int i);
// The pad's record as an SL_PADSTATE event, the pad index in both words.
void SlPadPostState(int i);
uint32_t SlPadComputeButtons(const SLPAD *pad);
void SlPadUpdateButtons(SLPAD *pad);
void SlPadsUpdate();  // every connected pad
void SlPadsClear();
void SlSetDeadZone(float d);
// Motor levels 0..1 (clamped); sent only to pads filled by a device.
void SlPadRumble(int i, float low, float high);
void SlPadSetLastExtension(int i, int v);
int SlPadGetLastExtension(int i);
int SlPadGetExtension(int i);

// Console-style pads (PlatPads).
void SlXInputStart();
void SlXInputStop();
int SlXInputPresent();
void SlXInputPoll();
void SlXInputReadPad(SLPAD *pad, const PLATPADSTATE *state);
float SlXInputAxis(int v);  // -32768..32767 to -1..1, dead zone taken out
void SlXInputRumble(int i, float low, float high);
int SlIsXInputName(const char *name);  // product name contains "XBOX 360", any case

// The dead-zone rule shared with the joystick mapping.
float SlPadDeadZone();
float SlPadDeadZoneRescale();
