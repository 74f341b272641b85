// Joysticks that are not console-style pads, up to four, found once when
// input starts. Each is read through a mapping chosen by its exact product
// name (unlisted names get "Default") into the pad record it fills. Axes
// arrive as -1024..1024 and pass the pads' dead zone; the mappings turn
// the Y axes so that up is positive.
//
// Force feedback, on joysticks whose device SDL can drive (a constant force,
// or its strength on the rumble motors): each effect of an effect file
// takes one of 16 slots as a still constant force (the file's own
// parameters are not read); SlControllerSetFFEffect gives it a strength,
// direction and length and plays it.
#pragma once

#include <cstdint>

#include "platform/input/PlatJoysticks.h"

struct SLPAD;

enum { SL_JOY_COUNT = 4 };

// Where a mapping takes a value from.
enum {
  SLJOY_NONE = -1,
  SLJOY_X, SLJOY_Y, SLJOY_Z, SLJOY_RX, SLJOY_RY, SLJOY_RZ, SLJOY_SLIDER0,
};
enum {
  SLJOY_TRIGGERS_BUTTONS,  // buttons 6 and 7
  SLJOY_TRIGGERS_GAMECUBE, // (Ry + 1024) / 2048 and (Rx + 1024) / 2048
  SLJOY_TRIGGERS_ZRZ,      // Z / 1024 and Rz / 1024
  SLJOY_TRIGGERS_SPLITZ,   // one Z axis: left when Z >= 0, right when below
};
enum {
  SLJOY_DPAD_NONE,
  SLJOY_DPAD_HAT,      // hat 0
  SLJOY_DPAD_BUTTONS,  // buttons up, down, left, right
};

struct SLJOYMAP {
  const char *productName;
  int rightX, rightY;  // axis sources; the left stick is always X, -Y
  int triggers;
  // Button numbers, SLJOY_NONE where the device has none.
  int8_t a, b, x, y, rightShoulder, leftShoulder, start, back, leftThumb, rightThumb;
  int dpad;
  int8_t dpadButtons[4];  // up, down, left, right
};

const SLJOYMAP *SlDiJoyFindMapping(const char *productName);
// Writes what the mapping covers; everything else keeps its value.
void SlDiJoyApplyMapping(const SLJOYMAP *map, const PLATJOYSTATE *raw, SLPAD *pad);
// Hat angle to the four d-pad values; angles outside the eight directions
// and centred (-1) leave the values as they were.
void SlDiJoyHatToDpad(int32_t angle, SLPAD *pad);
float SlDiJoyAxis(int v);

int SlDiJoyStart();  // 0, or -1 without the device service
int SlDiJoyStop();
// Fills the pad records no pad filled this frame from the joysticks in order.
void SlDiJoyUpdatePads();
void SlDiJoyReadPad(int j, SLPAD *pad);
// Reads joystick j (or every valid one, in order) into its last raw state
// and the pad record it was given when found.
void SlDiJoyPoll(int j);
void SlDiJoyPollAll();
// Lets every joystick go and the device service with them (as SlDiJoyStop).
int SlDiJoyRelease();
void SlDiJoyAcquire(int j, int flag);
const PLATJOYSTATE *SlDiJoyGetState(int j);  // null for a bad index
int SlDiJoyGetCount();
const char *SlDiJoyGetName(int j);  // null unless joystick j is open

int SlControllerHasFF(int j);  // 0 when j has force feedback, else -1
// Empties every force-feedback joystick's slots and fills one per effect of
// the file (a RIFF form "FORC", one LIST chunk each): 0.
int SlControllerEnumFFEffects(const char *fileName);
// Strength: the length of (x, y) times gain, both of DirectInput's full
// scale 10000; (x, y) is also the direction; seconds <= 0 plays until
// stopped. Logs "cf = <length>", then plays it once: 0, or -1 when there is
// no effect in that slot or the device refuses.
int SlControllerSetFFEffect(int j, int slot, float x, float y, float seconds, float gain);
// Negative iterations play until stopped. 0, or -1 (and a log line for a
// joystick that does not exist).
int SlControllerStartFFEffect(int j, int slot, int iterations);
int SlControllerStopFFEffect(int j, int slot);
// Lets the slot's effect go and empties the slot: 0, or -1 without force
// feedback or for a slot outside 0..15.
int SlControllerReleaseFFEffect(int j, int slot);
