/*
 * Keeps the pad records, fills them from the platform's pads and turns their values into button
 * bits and menu events. Data moves in three steps that must run in order: SlXInputPoll writes the
 * raw values, SlPadsUpdate derives the button word and its pressed and released edges, and
 * SlPadPostEvents reads those edges. The dead zone set here shapes the stick values before they
 * are compared with the direction threshold. Functions that take a pad index mostly check it
 * through SlGetPad.
 */
#include "Src/SlPad.h"

#include <cmath>

#include "Src/SlEvent.h"

namespace {

// Compared with the stick value after the dead zone is taken out. With a dead zone of 0.2 the raw
// stick must pass 0.2 + 0.85 * 0.8 = 0.88 to count as a direction.
const float kStickThreshold = 0.85f;

SLPAD pads[SL_PAD_COUNT];
float deadZone;
float deadZoneRescale = 1.0f;
// Stays -1 until a pad posts its first event through SlPadPostEvent.
int lastPad = -1;
bool padsPresent;

float ButtonValue(uint16_t word, uint16_t bit) { return (word & bit) ? 1.0f : 0.0f; }

uint8_t ToUpper(char c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 'a' + 'A') : uint8_t(c); }

// Maps 0..1 to the motor's 0..65535, so 0.5 gives 32767. Both ends are cut off before the cast,
// because converting a float that does not fit the integer type is undefined.
uint16_t MotorSpeed(float level) {
  if (!(level > 0.0f))  // NaN too
    return 0;
  if (level >= 1.0f)
    return 65535;
  return uint16_t(level * 65535.0f);
}

}  // namespace

SLPAD *SlGetPad(int i) { return i >= 0 && i < SL_PAD_COUNT ? &pads[i] : nullptr; }

int SlPadIsConnected(int i) { return SlGetPad(i) ? pads[i].connected : 0; }
int SlPadIsEnabled(int i) { return SlGetPad(i) ? pads[i].enabled : 0; }

void SlPadSetEnabled(int i, int flag) {
  if (SlGetPad(i))
    pads[i].enabled = flag;
}

void SlPadsSetEnabled(int flag) {
  for (SLPAD &pad : pads)
    pad.enabled = flag;
}

// Finds the nth connected pad, counting from 0: with pads 1 and 3 connected, n = 1 gives 3. n goes
// down only at connected pads, as the && skips the decrement for the others. The result is -1 when
// there are too few or n is negative.
int SlPadFindConnected(int n) {
  for (int i = 0; i < SL_PAD_COUNT; i++)
    if (pads[i].connected && n-- == 0)
      return i;
  return -1;
}

int SlGetLastPad() { return lastPad; }

void SlPadTouch(int i) {
  if (SlGetPad(i))
    pads[i].lastEventTime = SlEventGetTime();
}

void SlPadPostEvent(int type, int i) {
  SlAddEvent(type, i, 0);
  lastPad = i;
  SlPadTouch(i);
}

void SlPadPostEvents(int i) {
  const SLPAD *pad = SlGetPad(i);
  if (!pad)
    return;
  uint32_t p = pad->pressedButtons, r = pad->releasedButtons;
  if (p & SLPAD_START)
    SlPadPostEvent(SL_MENUSTART, i);
  else if (r & SLPAD_START)
    SlPadPostEvent(SL_MENUSTART_REL, i);
  if (p & SLPAD_A)
    SlPadPostEvent(SL_MENUSELECT, i);
  else if (r & SLPAD_A)
    SlPadPostEvent(SL_MENUSELECT_REL, i);
  // Back and B share one event. If one goes down in the same update as the other comes up, only
  // the press is posted.
  if (p & (SLPAD_BACK | SLPAD_B))
    SlPadPostEvent(SL_MENUBACK, i);
  else if (r & (SLPAD_BACK | SLPAD_B))
    SlPadPostEvent(SL_MENUBACK_REL, i);
  // A diagonal on the d-pad counts as sideways only; a diagonal stick as both.
  bool dpadSideways = p & (SLPAD_DPADLEFT | SLPAD_DPADRIGHT);
  // Up wins over down, and right over left below. The vertical and sideways tests are separate,
  // which is how a diagonal stick posts both.
  if ((p & SLPAD_LUP) || ((p & SLPAD_DPADUP) && !dpadSideways))
    SlPadPostEvent(SL_MENUUP, i);
  else if ((p & SLPAD_LDOWN) || ((p & SLPAD_DPADDOWN) && !dpadSideways))
    SlPadPostEvent(SL_MENUDOWN, i);
  if (p & (SLPAD_LRIGHT | SLPAD_DPADRIGHT))
    SlPadPostEvent(SL_MENURIGHT, i);
  else if (p & (SLPAD_LLEFT | SLPAD_DPADLEFT))
    SlPadPostEvent(SL_MENULEFT, i);
  // Only the sideways directions post a release; up and down have none here.
  if (r & (SLPAD_LRIGHT | SLPAD_DPADRIGHT))
    SlPadPostEvent(SL_MENURIGHT_REL, i);
  else if (r & (SLPAD_LLEFT | SLPAD_DPADLEFT))
    SlPadPostEvent(SL_MENULEFT_REL, i);
}

void SlPadPostState(int i) {
  if (SlGetPad(i))
    SlAddEvent(SL_PADSTATE, i, i);
}

// Builds the button word from the record's values by walking a table of rules. Comparisons are
// strict: a value of 0 leaves its bit clear, while a trigger sets its bit at the slightest pull
// above 0.
uint32_t SlPadComputeButtons(const SLPAD *pad) {
  struct Rule {
    // A pointer to a member, so one loop can read a different field of the record for each rule.
    float SLPAD::*value;
    bool negative;  // below -threshold instead of above it
    float threshold;
    uint32_t bit;
  };
  static const Rule kRules[] = {
      {&SLPAD::leftY, false, kStickThreshold, SLPAD_LUP},
      {&SLPAD::leftY, true, kStickThreshold, SLPAD_LDOWN},
      {&SLPAD::leftX, false, kStickThreshold, SLPAD_LRIGHT},
      {&SLPAD::leftX, true, kStickThreshold, SLPAD_LLEFT},
      {&SLPAD::rightY, false, kStickThreshold, SLPAD_RUP},
      {&SLPAD::rightY, true, kStickThreshold, SLPAD_RDOWN},
      {&SLPAD::rightX, false, kStickThreshold, SLPAD_RRIGHT},
      {&SLPAD::rightX, true, kStickThreshold, SLPAD_RLEFT},
      {&SLPAD::buttonA, false, 0, SLPAD_A},
      {&SLPAD::buttonB, false, 0, SLPAD_B},
      {&SLPAD::buttonX, false, 0, SLPAD_X},
      {&SLPAD::buttonY, false, 0, SLPAD_Y},
      {&SLPAD::rightShoulder, false, 0, SLPAD_RSHOULDER},
      {&SLPAD::leftShoulder, false, 0, SLPAD_LSHOULDER},
      {&SLPAD::leftTrigger, false, 0, SLPAD_LTRIGGER},
      {&SLPAD::rightTrigger, false, 0, SLPAD_RTRIGGER},
      {&SLPAD::start, false, 0, SLPAD_START},
      {&SLPAD::back, false, 0, SLPAD_BACK},
      {&SLPAD::leftThumb, false, 0, SLPAD_LTHUMB},
      {&SLPAD::rightThumb, false, 0, SLPAD_RTHUMB},
      {&SLPAD::dpadUp, false, 0, SLPAD_DPADUP},
      {&SLPAD::dpadDown, false, 0, SLPAD_DPADDOWN},
      {&SLPAD::dpadLeft, false, 0, SLPAD_DPADLEFT},
      {&SLPAD::dpadRight, false, 0, SLPAD_DPADRIGHT},
      {&SLPAD::systemButton, false, 0, SLPAD_SYSTEM},
  };
  uint32_t mask = 0;
  for (const Rule &rule : kRules) {
    float v = pad->*rule.value;
    if (rule.negative ? v < -rule.threshold : v > rule.threshold)
      mask |= rule.bit;
  }
  return mask;
}

// The old word must be saved before the new one is computed. Going from 0011 to 0110 gives pressed
// 0100 and released 0001. Call it once per reading: a second call with unchanged values clears
// both edges, and their events are missed if not yet posted.
void SlPadUpdateButtons(SLPAD *pad) {
  pad->prevButtons = pad->buttons;
  pad->buttons = SlPadComputeButtons(pad);
  pad->pressedButtons = pad->buttons & ~pad->prevButtons;
  pad->releasedButtons = pad->prevButtons & ~pad->buttons;
}

void SlPadsUpdate() {
  for (SLPAD &pad : pads)
    if (pad.connected)
      SlPadUpdateButtons(&pad);
}

// Only the fields copied back from kept survive; the rest, stick values and button words included,
// return to their initial values.
void SlPadsClear() {
  for (SLPAD &pad : pads) {
    SLPAD kept = pad;
    pad = SLPAD();
    pad.connected = kept.connected;
    pad.enabled = kept.enabled;
    pad.lastEventTime = kept.lastEventTime;
    pad.kind = kept.kind;
    pad.extension = kept.extension;
    pad.batteryLevel = kept.batteryLevel;
    pad.lastExtension = kept.lastExtension;
  }
}

// The rescale stretches the travel left outside the dead zone back to 0..1: d = 0.2 gives a factor
// of 1.25. d must stay below 1, where the division would be by zero.
void SlSetDeadZone(float d) {
  deadZone = d;
  deadZoneRescale = 1.0f / (1.0f - d);
}

float SlPadDeadZone() { return deadZone; }
float SlPadDeadZoneRescale() { return deadZoneRescale; }

void SlPadRumble(int i, float low, float high) {
  // SlXInputReadPad marks the records it fills with kind 1; pads of another kind get no rumble
  // from here.
  if (SlGetPad(i) && pads[i].kind == 1)
    SlXInputRumble(i, low, high);
}

void SlPadSetLastExtension(int i, int v) {
  if (SlGetPad(i))
    pads[i].lastExtension = v;
}
int SlPadGetLastExtension(int i) { return SlGetPad(i) ? pads[i].lastExtension : 0; }
int SlPadGetExtension(int i) { return SlGetPad(i) ? pads[i].extension : 0; }

// The platform's pads are opened once; a repeated call skips the opening but still sets the motors
// to zero. If opening fails, padsPresent stays false, and polling and rumble do nothing.
void SlXInputStart() {
  if (!padsPresent) {
    if (PlatPadsOpen() != 0)
      return;
    padsPresent = true;
  }
  for (int i = 0; i < SL_PAD_COUNT; i++)
    SlXInputRumble(i, 0, 0);
}

void SlXInputStop() {
  if (padsPresent)
    PlatPadsClose();
  padsPresent = false;
}

int SlXInputPresent() { return padsPresent ? 1 : 0; }

void SlXInputPoll() {
  if (!padsPresent)
    return;
  PlatPadsPoll();
  for (int i = 0; i < SL_PAD_COUNT; i++) {
    PLATPADSTATE state;
    // A pad without a state keeps its record as it was, the connected flag included: this function
    // sets that flag but does not clear it.
    if (PlatPadGetState(i, &state) != 0)
      continue;
    SlXInputReadPad(&pads[i], &state);
    pads[i].connected = 1;
    float level = 0;
    pads[i].batteryLevel = PlatPadGetBattery(i, &level) == 0 ? level : 0.0f;  // 0: none reported
  }
}

// Fills the stick, trigger and button values only. The button words and their edges follow when
// SlPadUpdateButtons runs on the record.
void SlXInputReadPad(SLPAD *pad, const PLATPADSTATE *s) {
  pad->packetNumber = s->packetNumber;
  pad->kind = 1;
  pad->leftX = SlXInputAxis(s->thumbLX);
  pad->leftY = SlXInputAxis(s->thumbLY);
  pad->rightX = SlXInputAxis(s->thumbRX);
  pad->rightY = SlXInputAxis(s->thumbRY);
  // Triggers go from 0..255 to 0..1 and, unlike the sticks, skip the dead zone.
  pad->leftTrigger = s->leftTrigger / 255.0f;
  pad->rightTrigger = s->rightTrigger / 255.0f;
  uint16_t b = s->buttons;
  pad->buttonA = ButtonValue(b, PLATPAD_A);
  pad->buttonB = ButtonValue(b, PLATPAD_B);
  pad->buttonX = ButtonValue(b, PLATPAD_X);
  pad->buttonY = ButtonValue(b, PLATPAD_Y);
  pad->rightShoulder = ButtonValue(b, PLATPAD_RIGHT_SHOULDER);
  pad->leftShoulder = ButtonValue(b, PLATPAD_LEFT_SHOULDER);
  pad->start = ButtonValue(b, PLATPAD_START);
  pad->back = ButtonValue(b, PLATPAD_BACK);
  pad->leftThumb = ButtonValue(b, PLATPAD_LEFT_THUMB);
  pad->rightThumb = ButtonValue(b, PLATPAD_RIGHT_THUMB);
  pad->dpadUp = ButtonValue(b, PLATPAD_DPAD_UP);
  pad->dpadDown = ButtonValue(b, PLATPAD_DPAD_DOWN);
  pad->dpadLeft = ButtonValue(b, PLATPAD_DPAD_LEFT);
  pad->dpadRight = ButtonValue(b, PLATPAD_DPAD_RIGHT);
}

float SlXInputAxis(int v) {
  // The half step evens out the lopsided 16-bit range: -32768 gives exactly -1 and 32767 exactly
  // 1.
  float u = (float(v) + 0.5f) / 32767.5f;
  // The dead zone works on the distance from the centre, and the sign is put back at the end. With
  // a dead zone of 0.2, u = -0.6 gives (0.6 - 0.2) * 1.25 = 0.5, returned as -0.5; inside the zone
  // the result is 0.
  float m = (std::fabs(u) - deadZone) * deadZoneRescale;
  if (m < 0)
    m = 0;
  return u >= 0 ? m : -m;
}

void SlXInputRumble(int i, float low, float high) {
  if (padsPresent)
    PlatPadRumble(i, MotorSpeed(low), MotorSpeed(high));
}

// Returns 1 when the key text occurs anywhere in name, whatever the case of its letters, by trying
// a match from each character in turn. A null or empty name gives 0.
int SlIsXInputName(const char *name) {
  static const char kKey[] = "XBOX 360";
  size_t keyLen = sizeof kKey - 1;
  for (; name && *name; name++) {
    size_t k = 0;
    while (k < keyLen && name[k] && ToUpper(name[k]) == uint8_t(kKey[k]))
      k++;
    if (k == keyLen)
      return 1;
  }
  return 0;
}
