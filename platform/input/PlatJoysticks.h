// Joysticks on SDL, in the shape of the engine's joystick service: listed
// by product name, opened by list position, acquired, polled, and read as
// a raw state of six axes and two sliders (-1024..1024, down and right
// positive as the device reports them), four hats (hundredths of a degree
// clockwise from up, -1 centred) and 128 button bytes (0x80 while held).
// SDL axes 0-5 are X, Y, Z, Rx, Ry, Rz, axes 6-7 the sliders.
#pragma once

#include <cstdint>

enum { PLATJOY_NAME = 260 };

struct PLATJOYSTATE {
  int32_t x, y, z, rx, ry, rz;
  int32_t slider[2];
  int32_t pov[4];
  uint8_t buttons[128];
};

struct PLATJOYINFO {
  char name[PLATJOY_NAME];
  int isGameController;  // 1 when SDL also reads it as a game controller
};

int PlatJoyCount();  // joysticks attached now
int PlatJoyGetInfo(int device, PLATJOYINFO *out);  // 0 or -1
int PlatJoyOpen(int device);  // a handle 0..3, or -1 (no free handle, refused)
void PlatJoyClose(int handle);
int PlatJoyAcquire(int handle, int flag);  // PLATINPUT_OK or error (INPUTLOST when unplugged)
// Fresh values; PLATINPUT_OK or error. A poll is a frame for the buttons: a
// press that came and went since the last poll reads as held for this poll
// and released in the next.
int PlatJoyPoll(int handle);
int PlatJoyGetState(int handle, PLATJOYSTATE *out);  // the values of the last poll

// Force feedback on SDL's haptic devices. An effect is a push of a strength
// in a direction: a constant force where the device has one, else that
// strength on both rumble motors (the direction then is lost).
struct PLATJOYFORCE {
  float strength;          // 0..1
  float x, y;              // direction: x right, y towards the player (0, 0 as 0, -1)
  uint32_t milliseconds;   // 0: until stopped
};
int PlatJoyHasForce(int handle);  // 1 when effects can be made on the device
// An effect on the device: its number, or -1 when the device refuses.
int PlatJoyForceNew(int handle, const PLATJOYFORCE *force);
int PlatJoyForceSet(int handle, int effect, const PLATJOYFORCE *force);  // 0 or -1
// Plays the effect that many times over (negative: until stopped); 0 or -1.
int PlatJoyForceRun(int handle, int effect, int iterations);
int PlatJoyForceStop(int handle, int effect);  // 0 or -1
void PlatJoyForceFree(int handle, int effect);
