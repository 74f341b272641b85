/*
 * Turns raw keyboard, mouse and pad events into game-function events. FindKeyName resolves a name
 * through a constant table to a device and an index, BindKey stores a code at that index, and
 * MapEvent reads the same slot when an event with that index arrives. Key presses also note what
 * they posted in keyPressed, which the key-up reads back. Axes and the hat skip the bindings and
 * post fixed codes. InputMapMenuKeys uses no INPUTMAP and works from scan codes alone.
 */
#include "Src/InputMap.h"

#include "Src/SlKeyboard.h"

namespace {

// device is an INPUTDEV_ value and code an index into that device's binding array. Names may share
// a code: "Crl" and "LCtrl" both give 29, so binding either sets the same slot.
struct KeyName {
  const char *name;
  int device;
  int code;
};

// The first 83 keys take scan codes 1 to 83 in order; the keypad keys
// carry the names of their arrow and editing functions.
const KeyName kKeyNames[] = {
    {"Esc", 0, 1}, {"1", 0, 2}, {"2", 0, 3}, {"3", 0, 4}, {"4", 0, 5}, {"5", 0, 6},
    {"6", 0, 7}, {"7", 0, 8}, {"8", 0, 9}, {"9", 0, 10}, {"0", 0, 11}, {"-", 0, 12},
    {"=", 0, 13}, {"Backspace", 0, 14}, {"Tab", 0, 15}, {"Q", 0, 16}, {"W", 0, 17},
    {"E", 0, 18}, {"R", 0, 19}, {"T", 0, 20}, {"Y", 0, 21}, {"U", 0, 22}, {"I", 0, 23},
    {"O", 0, 24}, {"P", 0, 25}, {"[", 0, 26}, {"]", 0, 27}, {"Enter", 0, 28}, {"Crl", 0, 29},
    {"A", 0, 30}, {"S", 0, 31}, {"D", 0, 32}, {"F", 0, 33}, {"G", 0, 34}, {"H", 0, 35},
    {"J", 0, 36}, {"K", 0, 37}, {"L", 0, 38}, {";", 0, 39}, {"'", 0, 40}, {"~", 0, 41},
    {"LSHIFT", 0, 42}, {"\\", 0, 43}, {"Z", 0, 44}, {"X", 0, 45}, {"C", 0, 46}, {"V", 0, 47},
    {"B", 0, 48}, {"N", 0, 49}, {"M", 0, 50}, {",", 0, 51}, {".", 0, 52}, {"/", 0, 53},
    {"RSHIFT", 0, 54}, {"PRINTSCR", 0, 55}, {"LALT", 0, 56}, {"Space", 0, 57},
    {"CAPSLOCK", 0, 58}, {"F1", 0, 59}, {"F2", 0, 60}, {"F3", 0, 61}, {"F4", 0, 62},
    {"F5", 0, 63}, {"F6", 0, 64}, {"F7", 0, 65}, {"F8", 0, 66}, {"F9", 0, 67},
    {"F10", 0, 68}, {"NumLock", 0, 69}, {"ScrollLock", 0, 70}, {"Home", 0, 71},
    {"Up", 0, 72}, {"PgUp", 0, 73}, {"Kp-", 0, 74}, {"Left", 0, 75}, {"Kp5x", 0, 76},
    {"Right", 0, 77}, {"Plus", 0, 78}, {"End", 0, 79}, {"Down", 0, 80}, {"PgDown", 0, 81},
    {"Ins", 0, 82}, {"Del", 0, 83},
    {"F11", 0, 87}, {"F12", 0, 88}, {"RAlt", 0, 184}, {"LCtrl", 0, 29}, {"RCtrl", 0, 157},
    {"PrintScreen", 0, 183}, {"Pause", 0, 197}, {"ExInsert", 0, 210}, {"ExHome", 0, 199},
    {"ExPageUp", 0, 201}, {"ExPageDown", 0, 209}, {"ExDelete", 0, 211}, {"ExEnd", 0, 207},
    {"ExUp", 0, 200}, {"ExDown", 0, 208}, {"ExLeft", 0, 203}, {"ExRight", 0, 205},
    {"LWin", 0, 219}, {"RWin", 0, 220}, {"WinMenu", 0, 221}, {"WinMenu", 0, 221},
    {"MouseLeft", 1, 0}, {"MouseRight", 1, 1}, {"MouseCenter", 1, 2},
    {"MouseWheelUp", 1, 3}, {"MouseWheelDown", 1, 4}, {"MouseSide", 1, 5},
    {"PadButton1", 2, 0}, {"PadButton2", 2, 1}, {"PadButton3", 2, 2}, {"PadButton4", 2, 3},
    {"PadButton5", 2, 4}, {"PadButton6", 2, 5}, {"PadButton7", 2, 6}, {"PadButton8", 2, 7},
    {"PadButton9", 2, 8}, {"PadButton10", 2, 9}, {"PadButton11", 2, 10},
    {"", 0, 0},
};
static_assert(sizeof kKeyNames / sizeof kKeyNames[0] == 122, "121 names and the end entry");

enum { kShiftL = 42, kShiftR = 54, kCtrlL = 29, kCtrlR = 157, kAltL = 56, kAltR = 184 };

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool NamesEqual(const char *a, const char *b) {
  for (; *a && *b; a++, b++)
    if (LowerAscii(*a) != LowerAscii(*b))
      return false;
  // The loop stops at the end of the shorter name, so this succeeds only when both end together:
  // "F1" against "F10" compares the terminator with '0' and fails.
  return *a == *b;
}

void PostFloat(int code, float value) { SlAddEvent(code, SlFloatBits(value), 0); }

// s squared with its sign; a value of 0 counts as positive.
float SignedSquare(float s) { return s >= 0 ? s * s : -(s * s); }

// angle runs clockwise in hundredths of a degree. Diagonals fold into one neighbour: 4500 goes
// right, 13500 and 22500 down, 31500 left. Only these exact values count; others centre the hat.
int PovCode(int angle) {
  switch (angle) {
  case 0: return GFN_HAT_UP;
  case 4500: case 9000: return GFN_HAT_RIGHT;
  case 13500: case 18000: case 22500: return GFN_HAT_DOWN;
  case 27000: case 31500: return GFN_HAT_LEFT;
  default: return GFN_HAT_CENTRE;
  }
}

}  // namespace

void InputPostGfnPress(int code) {
  if (code != GFN_NULL)
    SlAddEvent(code, 0, 0);
}

// Without the test an unbound control would post 1001 on its release.
void InputPostGfnRelease(int code) {
  if (code != GFN_NULL)
    SlAddEvent(code + 1, 0, 0);
}

INPUTMAP::INPUTMAP() {
  SetDeadZone(20);
  SetAxisScale(1.0f);
  Clear();
}

// Empties keyPressed along with the bindings, so a key held across this call posts nothing when it
// comes up.
void INPUTMAP::Clear() {
  for (auto &layer : keys)
    for (uint16_t &code : layer)
      code = GFN_NULL;
  for (uint16_t &code : padButtons)
    code = GFN_NULL;
  for (uint16_t &code : mouseButtons)
    code = GFN_NULL;
  for (auto &pressed : keyPressed)
    pressed[0] = pressed[1] = GFN_NULL;
}

int INPUTMAP::FindKeyName(const char *name, int *device, int *code) {
  if (!name)
    return -1;
  for (const KeyName *k = kKeyNames; k->name[0]; k++) {
    if (NamesEqual(k->name, name)) {
      *device = k->device;
      *code = k->code;
      return 0;
    }
  }
  return -1;
}

void INPUTMAP::SetDefaults() {
  static const struct {
    const char *name;
    int layer, code;
  } kDefaults[] = {
      {"W", 0, 1003},           {"S", 0, 1005},           {"A", 0, 1007},           {"D", 0, 1009},
      {"Tab", 0, 1045},         {"P", 0, 1116},           {"Pause", 0, 1116},       {"H", 0, 1108},
      {"X", 3, 1083},           {"PadButton1", 0, 1089},  {"PadButton2", 0, 1091},  {"PadButton3", 0, 1011},
      {"PadButton4", 0, 1130},  {"PadButton5", 0, 1110},  {"PadButton6", 0, 1045},  {"PadButton7", 0, 1116},
      {"PadButton8", 0, 1003},  {"PadButton9", 0, 48},
  };
  Clear();
  for (const auto &d : kDefaults)
    BindKey(d.name, d.layer, d.code);
}

void INPUTMAP::BindKey(const char *name, int layer, int code) {
  int device, index;
  // The lookup runs first because index is unset until it succeeds. Table codes stay inside the
  // arrays (at most 221 for keys, 5 for the mouse, 10 for the pad), so index gets no range check;
  // new table entries must keep to that.
  if (FindKeyName(name, &device, &index) != 0 || layer < 0 || layer > 3)
    return;
  if (layer > 0)
    keys[layer][index] = uint16_t(code);
  else if (device == INPUTDEV_MOUSE)
    mouseButtons[index] = uint16_t(code);
  else if (device == INPUTDEV_PAD)
    padButtons[index] = uint16_t(code);
  else
    keys[0][index] = uint16_t(code);
}

// axisRange is derived here, so change deadZone through this method or ScaleAxis falls out of
// step. A dead zone of 20 leaves a range of 1004.
void INPUTMAP::SetDeadZone(int n) {
  deadZone = n;
  axisRange = float(1024 - n);
}

void INPUTMAP::SetAxisScale(float x) { axisScale = x; }

// Output rises from 0 at the edge of the dead zone, so there is no jump there. With dead zone 20
// and scale 1, 15 gives 0, 522 gives (522 - 20) / 1004 = 0.5, and 1024 or more gives exactly 1.
float INPUTMAP::ScaleAxis(int v) const {
  if (v > 0) {
    if (v < deadZone)
      return 0;
    if (v >= 1024)
      return axisScale;
    return float(v - deadZone) / axisRange * axisScale;
  }
  if (v > -deadZone)
    return 0;
  if (v <= -1024)
    return -axisScale;
  return float(v + deadZone) / axisRange * axisScale;
}

void INPUTMAP::MapEvent(const SLEVENT *event) {
  int c = event->data0;
  switch (event->type) {
  case SL_KEYDOWN: {
    if (c < 0 || c >= 256)
      return;
    // One layer is chosen, Shift before Ctrl before Alt: with Shift and Alt both held, the Shift
    // entry is used.
    int layer = 0;
    if (SlKeyIsDown(kShiftL) || SlKeyIsDown(kShiftR))
      layer = 1;
    else if (SlKeyIsDown(kCtrlL) || SlKeyIsDown(kCtrlR))
      layer = 2;
    else if (SlKeyIsDown(kAltL) || SlKeyIsDown(kAltR))
      layer = 3;
    uint16_t *pressed = keyPressed[c];
    // A press can post two codes. Shift+W posts keys[1][17] and then keys[0][17], so plain
    // bindings keep working under Shift or Ctrl; the Alt layer silences the plain code.
    pressed[0] = layer ? keys[layer][c] : uint16_t(GFN_NULL);
    pressed[1] = layer == 3 ? uint16_t(GFN_NULL) : keys[0][c];
    InputPostGfnPress(pressed[0]);
    InputPostGfnPress(pressed[1]);
    return;
  }
  case SL_KEYUP:
    if (c < 0 || c >= 256)
      return;
    // Modifiers are not consulted here: letting go of Shift before the key still releases the
    // Shift code. The slots are then emptied, so a second key-up posts nothing.
    InputPostGfnRelease(keyPressed[c][0]);
    InputPostGfnRelease(keyPressed[c][1]);
    keyPressed[c][0] = keyPressed[c][1] = GFN_NULL;
    return;
  case SL_MOUSE0DOWN: InputPostGfnPress(mouseButtons[0]); return;
  case SL_MOUSE0UP: InputPostGfnRelease(mouseButtons[0]); return;
  case SL_MOUSE1DOWN: InputPostGfnPress(mouseButtons[1]); return;
  case SL_MOUSE1UP: InputPostGfnRelease(mouseButtons[1]); return;
  case SL_MOUSE2DOWN: InputPostGfnPress(mouseButtons[2]); return;
  case SL_MOUSE2UP: InputPostGfnRelease(mouseButtons[2]); return;
  case SL_MOUSE3DOWN: InputPostGfnPress(mouseButtons[3]); return;
  case SL_MOUSE3UP: InputPostGfnRelease(mouseButtons[3]); return;
  case SL_JOYBTNDOWN:
    if (c >= 0 && c < 64)
      InputPostGfnPress(padButtons[c]);
    return;
  case SL_JOYBTNUP:
    if (c >= 0 && c < 64)
      InputPostGfnRelease(padButtons[c]);
    return;
  case SL_JOYPOV:
    SlAddEvent(PovCode(c), 0, 0);
    return;
  // A scaled value of 0.5 posts 0.25 and -0.5 posts -0.25. axisScale is squared as well: a scale
  // of 2 peaks at 4.
  case SL_JOYAXIS0: PostFloat(GFN_AXIS0, SignedSquare(ScaleAxis(c))); return;
  case SL_JOYAXIS1: PostFloat(GFN_AXIS1, SignedSquare(ScaleAxis(c))); return;
  case SL_JOYAXIS4: PostFloat(GFN_AXIS4, SignedSquare(ScaleAxis(c))); return;
  case SL_JOYAXIS3: {
    float s = SignedSquare(ScaleAxis(c));
    PostFloat(GFN_AXIS3, s);
    PostFloat(GFN_AXIS3B, s);
    return;
  }
  // These three bypass ScaleAxis, so dead zone, scale and clamping do not apply: 512 posts 0.5.
  case SL_JOYAXIS2: PostFloat(GFN_AXIS2, c / 1024.0f); return;
  case SL_JOYAXIS5: PostFloat(GFN_AXIS5, c / 1024.0f); return;
  case SL_JOYAXIS6: PostFloat(GFN_AXIS6, c / 1024.0f); return;
  default:
    return;
  }
}

bool InputMapMenuKeys(const SLEVENT *event) {
  if (event->type != SL_KEYDOWN && event->type != SL_KEYUP)
    return false;
  int kind;
  // Each arrow has two scan codes, the keypad key (72 for up) and the separate arrow key (200).
  switch (event->data0) {
  case 1: kind = SL_MENUBACK; break;
  case 28: kind = SL_MENUSELECT; break;
  case 72: case 200: kind = SL_MENUUP; break;
  case 75: case 203: kind = SL_MENULEFT; break;
  case 77: case 205: kind = SL_MENURIGHT; break;
  case 80: case 208: kind = SL_MENUDOWN; break;
  case 15: kind = SlKeyIsDown(kShiftL) || SlKeyIsDown(kShiftR) ? SL_MENUPREV : SL_MENUNEXT; break;
  default: return false;
  }
  SlAddEvent(event->type == SL_KEYDOWN ? kind : kind + 1, 0, 0);
  return true;
}
