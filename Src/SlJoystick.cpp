#include "Src/SlJoystick.h"

#include <cstdio>
#include <cstring>

#include "Src/SlInput.h"
#include "Src/SlLog.h"
#include "Src/SlPad.h"
#include "platform/input/PlatInput.h"

namespace {

// An unplugged joystick answers every acquire with "lost": a few tries are
// enough to notice it coming back, and the window thread must not spin.
const int kAcquireTries = 3;

struct SLJOYSTICK {
  int handle;
  char productName[PLATJOY_NAME];
  int hasFF;
  int valid;
  PLATJOYSTATE state;
  SLPAD *pad;
  const SLJOYMAP *map;
};

SLJOYSTICK joysticks[SL_JOY_COUNT];
int joyCount;
bool joyDiHeld;

const SLJOYMAP kMappings[] = {
    {"Logitech WingMan RumblePad USB", SLJOY_RZ, SLJOY_SLIDER0, SLJOY_TRIGGERS_BUTTONS,
     0, 1, 3, 4, 2, 5, 8, SLJOY_NONE, SLJOY_NONE, SLJOY_NONE, SLJOY_DPAD_HAT, {}},
    {"Logitech RumblePad 2 USB", SLJOY_Z, SLJOY_RZ, SLJOY_TRIGGERS_BUTTONS,
     1, 2, 0, 3, 5, 4, 9, 8, 10, 11, SLJOY_DPAD_HAT, {}},
    {"Gamecube USB Adaptor ", SLJOY_RZ, SLJOY_Z, SLJOY_TRIGGERS_GAMECUBE,
     0, 1, 2, 3, SLJOY_NONE, 6, 7, SLJOY_NONE, SLJOY_NONE, SLJOY_NONE, SLJOY_DPAD_BUTTONS,
     {11, 10, 8, 9}},
    {"XBCD XBox Gamepad", SLJOY_RX, SLJOY_RY, SLJOY_TRIGGERS_ZRZ,
     0, 1, 2, 3, 4, 5, 6, 7, 8, 9, SLJOY_DPAD_HAT, {}},
    {"XBOX 360 For Windows (Controller)", SLJOY_RX, SLJOY_RY, SLJOY_TRIGGERS_SPLITZ,
     0, 1, 2, 3, 5, 4, 7, 6, 8, 9, SLJOY_DPAD_HAT, {}},
    {"Microsoft SideWinder Game Pad Pro", SLJOY_NONE, SLJOY_NONE, SLJOY_TRIGGERS_BUTTONS,
     0, 1, 3, 4, 2, 5, 8, SLJOY_NONE, SLJOY_NONE, SLJOY_NONE, SLJOY_DPAD_NONE, {}},
    {"Default", SLJOY_RZ, SLJOY_SLIDER0, SLJOY_TRIGGERS_BUTTONS,
     0, 1, 3, 4, 2, 5, 8, SLJOY_NONE, SLJOY_NONE, SLJOY_NONE, SLJOY_DPAD_HAT, {}},
};
const SLJOYMAP &kDefaultMapping = kMappings[sizeof kMappings / sizeof kMappings[0] - 1];

struct HatDirections {
  int32_t angle;
  float up, down, left, right;
};

const HatDirections kHatTable[] = {
    {0, 1, 0, 0, 0},     {4500, 1, 0, 0, 1},  {9000, 0, 0, 0, 1},  {13500, 0, 1, 0, 1},
    {18000, 0, 1, 0, 0}, {22500, 0, 1, 1, 0}, {27000, 0, 0, 1, 0}, {31500, 1, 0, 1, 0},
    {-1, 0, 0, 0, 0},
};

int32_t RawAxis(const PLATJOYSTATE *raw, int source) {
  switch (source) {
  case SLJOY_X: return raw->x;
  case SLJOY_Y: return raw->y;
  case SLJOY_Z: return raw->z;
  case SLJOY_RX: return raw->rx;
  case SLJOY_RY: return raw->ry;
  case SLJOY_RZ: return raw->rz;
  case SLJOY_SLIDER0: return raw->slider[0];
  default: return 0;
  }
}

void SetButton(float *value, const PLATJOYSTATE *raw, int button) {
  if (button != SLJOY_NONE)
    *value = raw->buttons[button] ? 1.0f : 0.0f;
}

void ApplyTriggers(int kind, const PLATJOYSTATE *raw, SLPAD *pad) {
  switch (kind) {
  case SLJOY_TRIGGERS_BUTTONS:
    SetButton(&pad->leftTrigger, raw, 6);
    SetButton(&pad->rightTrigger, raw, 7);
    break;
  case SLJOY_TRIGGERS_GAMECUBE:
    pad->leftTrigger = (raw->ry + 1024) / 2048.0f;
    pad->rightTrigger = (raw->rx + 1024) / 2048.0f;
    break;
  case SLJOY_TRIGGERS_ZRZ:
    pad->leftTrigger = raw->z / 1024.0f;
    pad->rightTrigger = raw->rz / 1024.0f;
    break;
  case SLJOY_TRIGGERS_SPLITZ:
    pad->leftTrigger = raw->z >= 0 ? raw->z / 1024.0f : 0.0f;
    pad->rightTrigger = raw->z < 0 ? -raw->z / 1024.0f : 0.0f;
    break;
  }
}

SLJOYSTICK *JoyValid(int j) {
  return j >= 0 && j < joyCount && joysticks[j].valid ? &joysticks[j] : nullptr;
}

// One attached device; false stops the listing.
bool JoyAdd(int device) {
  if (joyCount == SL_JOY_COUNT)
    return false;
  PLATJOYINFO info;
  if (PlatJoyGetInfo(device, &info) != 0)
    return true;
  if (SlXInputPresent() && (info.isGameController || SlIsXInputName(info.name)))
    return true;  // read as a pad
  SLJOYSTICK &joy = joysticks[joyCount];
  joy = SLJOYSTICK();
  joy.pad = SlGetPad(joyCount);
  joy.map = SlDiJoyFindMapping(info.name);
  std::snprintf(joy.productName, sizeof joy.productName, "%s", info.name);
  joy.handle = PlatJoyOpen(device);
  if (joy.handle < 0) {
    joy = SLJOYSTICK();
    joy.handle = -1;
    return true;
  }
  joy.hasFF = PlatJoyHasRumble(joy.handle);
  joy.valid = 1;
  joyCount++;
  return true;
}

}  // namespace

const SLJOYMAP *SlDiJoyFindMapping(const char *productName) {
  for (const SLJOYMAP &map : kMappings)
    if (&map != &kDefaultMapping && productName && std::strcmp(map.productName, productName) == 0)
      return &map;
  return &kDefaultMapping;
}

float SlDiJoyAxis(int v) {
  float c = (float(v) + 0.5f) / 1024.5f;
  float dz = SlPadDeadZone();
  if (c > dz)
    return (c - dz) * SlPadDeadZoneRescale();
  if (c < -dz)
    return (c + dz) * SlPadDeadZoneRescale();
  return 0;
}

void SlDiJoyHatToDpad(int32_t angle, SLPAD *pad) {
  for (const HatDirections &h : kHatTable) {
    if (h.angle != angle)
      continue;
    pad->dpadUp = h.up;
    pad->dpadDown = h.down;
    pad->dpadLeft = h.left;
    pad->dpadRight = h.right;
    return;
  }
}

void SlDiJoyApplyMapping(const SLJOYMAP *map, const PLATJOYSTATE *raw, SLPAD *pad) {
  pad->leftX = SlDiJoyAxis(raw->x);
  pad->leftY = -SlDiJoyAxis(raw->y);
  if (map->rightX != SLJOY_NONE)
    pad->rightX = SlDiJoyAxis(RawAxis(raw, map->rightX));
  if (map->rightY != SLJOY_NONE)
    pad->rightY = -SlDiJoyAxis(RawAxis(raw, map->rightY));
  ApplyTriggers(map->triggers, raw, pad);
  SetButton(&pad->buttonA, raw, map->a);
  SetButton(&pad->buttonB, raw, map->b);
  SetButton(&pad->buttonX, raw, map->x);
  SetButton(&pad->buttonY, raw, map->y);
  SetButton(&pad->rightShoulder, raw, map->rightShoulder);
  SetButton(&pad->leftShoulder, raw, map->leftShoulder);
  SetButton(&pad->start, raw, map->start);
  SetButton(&pad->back, raw, map->back);
  SetButton(&pad->leftThumb, raw, map->leftThumb);
  SetButton(&pad->rightThumb, raw, map->rightThumb);
  if (map->dpad == SLJOY_DPAD_HAT) {
    SlDiJoyHatToDpad(raw->pov[0], pad);
  } else if (map->dpad == SLJOY_DPAD_BUTTONS) {
    SetButton(&pad->dpadUp, raw, map->dpadButtons[0]);
    SetButton(&pad->dpadDown, raw, map->dpadButtons[1]);
    SetButton(&pad->dpadLeft, raw, map->dpadButtons[2]);
    SetButton(&pad->dpadRight, raw, map->dpadButtons[3]);
  }
}

int SlDiJoyStart() {
  if (SlInitDiObject() != 0)
    return -1;
  joyDiHeld = true;
  for (SLJOYSTICK &joy : joysticks) {
    joy = SLJOYSTICK();
    joy.handle = -1;
  }
  joyCount = 0;
  int devices = PlatJoyCount();
  for (int d = 0; d < devices && JoyAdd(d); d++) {
  }
  return 0;
}

int SlDiJoyStop() {
  for (SLJOYSTICK &joy : joysticks) {
    if (joy.valid && joy.handle >= 0) {
      PlatJoyAcquire(joy.handle, 0);
      PlatJoyClose(joy.handle);
    }
    joy = SLJOYSTICK();
    joy.handle = -1;
  }
  joyCount = 0;
  if (joyDiHeld)
    SlReleaseDiObject();
  joyDiHeld = false;
  return 0;
}

void SlDiJoyUpdatePads() {
  int j = 0;
  for (int i = 0; i < SL_PAD_COUNT; i++) {
    SLPAD *pad = SlGetPad(i);
    if (pad->connected || !JoyValid(j))
      continue;
    SlDiJoyReadPad(j, pad);
    pad->connected = 1;
    pad->kind = 1;
    j++;
  }
}

void SlDiJoyReadPad(int j, SLPAD *pad) {
  SLJOYSTICK *joy = JoyValid(j);
  if (!joy)
    return;
  if (PlatJoyPoll(joy->handle) != PLATINPUT_OK) {
    for (int i = 0; i < kAcquireTries && PlatJoyAcquire(joy->handle, 1) == PLATINPUT_INPUTLOST; i++) {
    }
    return;
  }
  if (PlatJoyGetState(joy->handle, &joy->state) == PLATINPUT_OK)
    SlDiJoyApplyMapping(joy->map, &joy->state, pad);
}

void SlDiJoyPoll(int j) {
  if (SLJOYSTICK *joy = JoyValid(j))
    SlDiJoyReadPad(j, joy->pad);
}

void SlDiJoyPollAll() {
  for (int j = 0; JoyValid(j); j++)
    SlDiJoyPoll(j);
}

int SlDiJoyRelease() { return SlDiJoyStop(); }

void SlDiJoyAcquire(int j, int flag) {
  if (SLJOYSTICK *joy = JoyValid(j))
    PlatJoyAcquire(joy->handle, flag == 1);
}

const PLATJOYSTATE *SlDiJoyGetState(int j) {
  return j >= 0 && j < SL_JOY_COUNT ? &joysticks[j].state : nullptr;
}

int SlDiJoyGetCount() { return joyCount; }

const char *SlDiJoyGetName(int j) {
  SLJOYSTICK *joy = JoyValid(j);
  return joy && joy->handle >= 0 ? joy->productName : nullptr;
}

int SlControllerHasFF(int j) {
  SLJOYSTICK *joy = JoyValid(j);
  return joy && joy->hasFF ? 0 : -1;
}

// No effect file can be read here, so every effect slot stays empty.
int SlControllerEnumFFEffects(const char * /*fileName*/) { return 0; }

int SlControllerSetFFEffect(int, int, float, float, float, float) { return -1; }

int SlControllerStartFFEffect(int j, int slot, int iterations) {
  if (!JoyValid(j))
    SlLog(SLLOG_INFO, "SlControllerStartFFEffect(%i, %i, %i): device does not support FF\n", j,
          slot, iterations);
  return -1;
}

int SlControllerStopFFEffect(int, int) { return -1; }
int SlControllerReleaseFFEffect(int, int) { return -1; }
