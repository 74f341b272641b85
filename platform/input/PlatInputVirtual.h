// Virtual input devices for tests and scripted play: game controllers and
// joysticks that SDL lists beside real ones, and keyboard and mouse input
// pushed into SDL's event queue, so the whole input path runs headless.
// Every call returns 0 on success, -1 on failure, unless it says otherwise.
#pragma once

#include <cstdint>

#include "platform/input/PlatJoysticks.h"

// Axes and buttons of a virtual game controller (SDL's numbering). Stick
// axes are -32768..32767 with down positive; triggers 0..32767.
enum {
  PLATVPAD_AXIS_LEFTX, PLATVPAD_AXIS_LEFTY, PLATVPAD_AXIS_RIGHTX, PLATVPAD_AXIS_RIGHTY,
  PLATVPAD_AXIS_TRIGGERLEFT, PLATVPAD_AXIS_TRIGGERRIGHT,
};
enum {
  PLATVPAD_A, PLATVPAD_B, PLATVPAD_X, PLATVPAD_Y, PLATVPAD_BACK, PLATVPAD_GUIDE,
  PLATVPAD_START, PLATVPAD_LEFTSTICK, PLATVPAD_RIGHTSTICK, PLATVPAD_LEFTSHOULDER,
  PLATVPAD_RIGHTSHOULDER, PLATVPAD_DPAD_UP, PLATVPAD_DPAD_DOWN, PLATVPAD_DPAD_LEFT,
  PLATVPAD_DPAD_RIGHT,
};

// A new device; its id (0..7), or -1. Starts SDL's joystick service as needed.
int PlatVirtualPadAttach(const char *name);
int PlatVirtualJoyAttach(const char *name, int axes, int buttons, int hats);
int PlatVirtualDetach(int id);
int PlatVirtualSetPlayerIndex(int id, int playerIndex);
int PlatVirtualSetAxis(int id, int axis, int value);
int PlatVirtualSetButton(int id, int button, int down);
int PlatVirtualSetHat(int id, int hat, int angle);  // hundredths of a degree, -1 centred
// The motor levels of the last rumble sent to the device; the number of
// rumble calls it received.
int PlatVirtualGetRumble(int id, uint16_t *low, uint16_t *high);

// Force feedback for a virtual joystick, which SDL gives none: set before
// the joystick is opened, the effects the input layer makes on it are kept
// in its slots instead of felt.
enum { PLATVFORCE_SLOTS = 16 };
struct PLATVEFFECT {
  int live;        // made and not freed
  int running;     // run and not stopped since
  int iterations;  // of the last run
  PLATJOYFORCE force;
};
int PlatVirtualSetForce(int id, int on);
const PLATVEFFECT *PlatVirtualGetEffect(int id, int slot);  // null out of range or without force
int PlatVirtualLiveEffects(int id);

// Keyboard and mouse input into SDL's queue (PlatInputOpen first).
int PlatVirtualKey(int scanCode, int down, int repeat);
int PlatVirtualMouseMove(int dx, int dy);
int PlatVirtualMouseButton(int button, int down);  // 0 left, 1 right, 2 middle, 3 side
int PlatVirtualMouseWheel(int notches);             // away from the user positive
