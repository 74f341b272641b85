/*
 * Reads attached joysticks into the shared pad records and drives their force feedback.
 * SlDiJoyStart takes a use of the device service and opens what it finds into a table; each read
 * then polls the device, fetches its raw state and translates it through the mapping chosen by
 * product name. Effects live in numbered slots per joystick: SlControllerEnumFFEffects must create
 * them before they can be set, started or stopped. SlDiJoyStop frees the effects and handles and
 * gives the service back.
 */
#include "Src/SlJoystick.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Src/SlFile.h"
#include "Src/SlInput.h"
#include "Src/SlLog.h"
#include "Src/SlPad.h"
#include "Src/SlSys.h"
#include "platform/input/PlatInput.h"

namespace {

// An unplugged joystick answers every acquire with "lost": a few tries are
// enough to notice it coming back, and the window thread must not spin.
const int kAcquireTries = 3;

// Bounds the effects array of a joystick; FileEffectCount stops at this number, so the slots it
// leads to stay inside the array.
enum { kEffectSlots = 16 };
// DirectInput's full scale for force magnitudes and gains.
const float kFullForce = 10000.0f;

// One opened joystick. The handle may be 0, so an entry without a device carries -1 and valid 0.
// The pad pointer is the record with the joystick's own index, used by SlDiJoyPoll;
// SlDiJoyUpdatePads chooses a record itself.
struct SLJOYSTICK {
  int handle;
  char productName[PLATJOY_NAME];
  int hasFF;
  int effects[kEffectSlots];  // the device's effect numbers; -1 for a slot without one
  int effectCount;
  int valid;
  PLATJOYSTATE state;
  SLPAD *pad;
  const SLJOYMAP *map;
};

// Entries 0 to joyCount - 1 are the opened ones, without gaps; SlDiJoyPollAll relies on this when
// it stops at the first invalid index.
SLJOYSTICK joysticks[SL_JOY_COUNT];
int joyCount;
// True while this code holds a use of the device service, so a stop after a failed start, or a
// second stop, does not give back a use that belongs to the keyboard or mouse.
bool joyDiHeld;

// Names are compared exactly, trailing blanks included. The fallback must stay the last row,
// because kDefaultMapping is taken from there; add new devices above it.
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

// Angles are hundredths of a degree clockwise from up, so 4500 is up and right together; -1 is the
// centred hat and clears all four directions.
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

// A button the mapping lacks leaves the pad's value as it was, rather than setting it to 0.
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
    // Moves -1024..1024 to 0..1: a reading of 0 gives 0.5, and 1024 gives 1.
    pad->leftTrigger = (raw->ry + 1024) / 2048.0f;
    pad->rightTrigger = (raw->rx + 1024) / 2048.0f;
    break;
  case SLJOY_TRIGGERS_ZRZ:
    pad->leftTrigger = raw->z / 1024.0f;
    pad->rightTrigger = raw->rz / 1024.0f;
    break;
  case SLJOY_TRIGGERS_SPLITZ:
    // Both triggers share one axis, its sign telling which is pulled: z = 512 gives left 0.5 and
    // right 0, z = -256 gives left 0 and right 0.25.
    pad->leftTrigger = raw->z >= 0 ? raw->z / 1024.0f : 0.0f;
    pad->rightTrigger = raw->z < 0 ? -raw->z / 1024.0f : 0.0f;
    break;
  }
}

SLJOYSTICK *JoyValid(int j) {
  return j >= 0 && j < joyCount && joysticks[j].valid ? &joysticks[j] : nullptr;
}

SLJOYSTICK *JoyWithFF(int j) {
  SLJOYSTICK *joy = JoyValid(j);
  return joy && joy->hasFF ? joy : nullptr;
}

// The device's number of the effect in slot, or -1.
int JoyEffect(const SLJOYSTICK *joy, int slot) {
  // Accepts a null joy, so callers can pass the result of JoyWithFF straight in and test just the
  // effect number.
  return joy && slot >= 0 && slot < joy->effectCount ? joy->effects[slot] : -1;
}

void JoyReleaseEffects(SLJOYSTICK *joy) {
  for (int slot = 0; slot < joy->effectCount; slot++)
    if (joy->effects[slot] >= 0)
      PlatJoyForceFree(joy->handle, joy->effects[slot]);
  // With the count at 0, JoyEffect refuses every slot, so the freed numbers left in the array are
  // not used again.
  joy->effectCount = 0;
}

// The top byte is made unsigned before the shift, since a value of 128 or more would not fit in a
// signed int.
uint32_t LittleWord(const uint8_t *p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }

// The effects of a DirectInput effect file: a RIFF form "FORC" with one LIST
// chunk per effect. Only their number is taken (at most the slots there
// are): what is inside a LIST is this platform's to ignore.
int FileEffectCount(const char *fileName) {
  void *data = nullptr;
  const int size = fileName ? SlLoadFile(&data, fileName, 0) : 0;
  const uint8_t *bytes = (const uint8_t *)data;
  int count = 0;
  // The size test comes first: it covers a failed load (-1) and keeps both comparisons inside the
  // data.
  if (size >= 12 && !memcmp(bytes, "RIFF", 4) && !memcmp(bytes + 8, "FORC", 4)) {
    // The size field leaves out the first 8 bytes of the file. The smaller of the declared and
    // real ends counts: a field of 100 in a 90-byte file gives 90, not 108.
    const uint64_t end = std::min<uint64_t>(8 + (uint64_t)LittleWord(bytes + 4), (uint64_t)size);
    for (uint64_t at = 12; at + 8 <= end && count < kEffectSlots;) {
      // The sum is 64-bit, so a huge chunk length cannot wrap round and pass the test against end.
      const uint64_t next = at + 8 + LittleWord(bytes + at + 4);
      if (next > end)
        break;
      count += !memcmp(bytes + at, "LIST", 4);
      // Chunks start at even offsets: one at 12 with 5 bytes of content ends at 25, and the next
      // starts at 26.
      at = next + (next & 1);
    }
  } else if (size > 0) {
    SlLog(SLLOG_ERROR, "(WARN) SlControllerEnumFFEffects(%s): not an effect file\n", fileName);
  }
  SlFree(data);
  return count;
}

// One attached device; false stops the listing.
bool JoyAdd(int device) {
  if (joyCount == SL_JOY_COUNT)
    return false;
  PLATJOYINFO info;
  // True here means "go on with the next device": one that cannot be used is skipped without
  // ending the listing.
  if (PlatJoyGetInfo(device, &info) != 0)
    return true;
  // Without this test, one controller could fill two pad records, once through each service.
  if (SlXInputPresent() && (info.isGameController || SlIsXInputName(info.name)))
    return true;  // read as a pad
  SLJOYSTICK &joy = joysticks[joyCount];
  joy = SLJOYSTICK();
  joy.pad = SlGetPad(joyCount);
  joy.map = SlDiJoyFindMapping(info.name);
  std::snprintf(joy.productName, sizeof joy.productName, "%s", info.name);
  joy.handle = PlatJoyOpen(device);
  if (joy.handle < 0) {
    // joyCount has not moved yet, so the next device takes this entry.
    joy = SLJOYSTICK();
    joy.handle = -1;
    return true;
  }
  joy.hasFF = PlatJoyHasForce(joy.handle);
  joy.valid = 1;
  joyCount++;
  return true;
}

}  // namespace

// A null or unknown name gets the default row. The result points into the static table and needs
// no freeing.
const SLJOYMAP *SlDiJoyFindMapping(const char *productName) {
  for (const SLJOYMAP &map : kMappings)
    if (&map != &kDefaultMapping && productName && std::strcmp(map.productName, productName) == 0)
      return &map;
  return &kDefaultMapping;
}

// Scales a raw reading to about -1..1 and takes out the dead zone. With a zone of 0.25, raw 200
// becomes 0.196 and gives 0; raw 640 becomes 0.625, and the 0.375 beyond the zone is multiplied by
// the rescale factor. Subtracting the zone makes the output grow from 0 at its edge instead of
// jumping.
float SlDiJoyAxis(int v) {
  float c = (float(v) + 0.5f) / 1024.5f;
  float dz = SlPadDeadZone();
  if (c > dz)
    return (c - dz) * SlPadDeadZoneRescale();
  if (c < -dz)
    return (c + dz) * SlPadDeadZoneRescale();
  return 0;
}

// An angle that is not in the table leaves the directions as they were.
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
  // Raw y is negated for the pad: a reading of 1024 becomes -1 before the dead zone is taken out.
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
  // JoyAdd returns false just when the table is full, so skipped devices do not end the loop.
  for (int d = 0; d < devices && JoyAdd(d); d++) {
  }
  return 0;
}

int SlDiJoyStop() {
  for (SLJOYSTICK &joy : joysticks) {
    if (joy.valid && joy.handle >= 0) {
      // Effects are freed and the device let go while the handle is still open; the shared service
      // is given back after the last joystick is closed.
      JoyReleaseEffects(&joy);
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

// Gives the joysticks, in order, the pad records that are still free. If pads 0 and 2 are
// connected, joystick 0 goes to pad 1 and joystick 1 to pad 3, so pad and joystick numbers can
// differ. Pads must have been polled before this.
void SlDiJoyUpdatePads() {
  int j = 0;
  for (int i = 0; i < SL_PAD_COUNT; i++) {
    SLPAD *pad = SlGetPad(i);
    if (pad->connected || !JoyValid(j))
      continue;
    SlDiJoyReadPad(j, pad);
    // Set even when the read failed, so a lost joystick keeps its record and the ones after it do
    // not move up.
    pad->connected = 1;
    pad->kind = 1;
    j++;
  }
}

void SlDiJoyReadPad(int j, SLPAD *pad) {
  SLJOYSTICK *joy = JoyValid(j);
  if (!joy)
    return;
  // After a failed poll this call just tries to get the device back and leaves the pad untouched;
  // new values come with a later read.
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

// The pointer leads to the live record, which later reads overwrite. An index without a joystick
// still gets its record.
const PLATJOYSTATE *SlDiJoyGetState(int j) {
  return j >= 0 && j < SL_JOY_COUNT ? &joysticks[j].state : nullptr;
}

int SlDiJoyGetCount() { return joyCount; }

const char *SlDiJoyGetName(int j) {
  SLJOYSTICK *joy = JoyValid(j);
  return joy && joy->handle >= 0 ? joy->productName : nullptr;
}

// Follows the 0 or -1 convention, so 0 means that force feedback is there.
int SlControllerHasFF(int j) {
  SLJOYSTICK *joy = JoyValid(j);
  return joy && joy->hasFF ? 0 : -1;
}

// Gives each force-feedback joystick as many effects as the file holds, all starting with zero
// force. A file that yields no effects still releases the old ones.
int SlControllerEnumFFEffects(const char *fileName) {
  const int count = FileEffectCount(fileName);
  static const PLATJOYFORCE kStill = {0, 0, 0, 0};
  for (int j = 0; j < joyCount; j++) {
    SLJOYSTICK *joy = JoyWithFF(j);
    if (!joy)
      continue;
    JoyReleaseEffects(joy);
    for (int slot = 0; slot < count; slot++)
      joy->effects[slot] = PlatJoyForceNew(joy->handle, &kStill);
    joy->effectCount = count;
  }
  return 0;
}

int SlControllerSetFFEffect(int j, int slot, float x, float y, float seconds, float gain) {
  SLJOYSTICK *joy = JoyWithFF(j);
  const int effect = JoyEffect(joy, slot);
  if (effect < 0)
    return -1;
  const float magnitude = std::sqrt(x * x + y * y);
  // Converting a float too large for an int is undefined, hence the limit before the cast.
  SlLog(SLLOG_INFO, "cf = %i\n", magnitude < 2e9f ? (int)magnitude : INT32_MAX);
  // Strength is the capped length of (x, y) times the capped gain, each as a share of full scale:
  // x = 3000, y = 4000 and gain 5000 give 0.5 * 0.5 = 0.25.
  PLATJOYFORCE force = {std::min(magnitude, kFullForce) / kFullForce * std::min(std::max(gain, 0.0f), kFullForce) / kFullForce,
                        x, y, 0};
  // Rounds to whole milliseconds; the cap of 4e9 still fits in 32 bits.
  if (seconds > 0)
    force.milliseconds = (uint32_t)std::min(seconds * 1000.0f + 0.5f, 4e9f);
  if (PlatJoyForceSet(joy->handle, effect, &force) != 0)
    return -1;
  return PlatJoyForceRun(joy->handle, effect, 1);
}

int SlControllerStartFFEffect(int j, int slot, int iterations) {
  if (!JoyValid(j)) {
    SlLog(SLLOG_INFO, "SlControllerStartFFEffect(%i, %i, %i): device does not support FF\n", j,
          slot, iterations);
    return -1;
  }
  SLJOYSTICK *joy = JoyWithFF(j);
  const int effect = JoyEffect(joy, slot);
  return effect >= 0 ? PlatJoyForceRun(joy->handle, effect, iterations) : -1;
}

int SlControllerStopFFEffect(int j, int slot) {
  SLJOYSTICK *joy = JoyWithFF(j);
  const int effect = JoyEffect(joy, slot);
  return effect >= 0 ? PlatJoyForceStop(joy->handle, effect) : -1;
}

int SlControllerReleaseFFEffect(int j, int slot) {
  SLJOYSTICK *joy = JoyWithFF(j);
  if (!joy || slot < 0 || slot >= kEffectSlots)
    return -1;
  if (slot < joy->effectCount && joy->effects[slot] >= 0)
    PlatJoyForceFree(joy->handle, joy->effects[slot]);
  // The count stays as it is, so the other slots keep their numbers. Releasing an empty slot again
  // also returns 0.
  if (slot < joy->effectCount)
    joy->effects[slot] = -1;
  return 0;
}
