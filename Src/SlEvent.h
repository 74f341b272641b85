// Input events and the event queue. Every raw input (keys, mouse, pads) and
// every notification of controls and menus travels as one SLEVENT through a
// ring of 30 entries, taken in the order posted. A post while 30 wait is
// dropped. Taking an event first reads the keyboard and mouse, so each take
// sees fresh device data. Window thread only; nothing allocates.
#pragma once

#include <cstdint>
#include <cstring>

struct SLEVENT {
  int32_t type;   // SL_ kind below, or a game-function code from 1000
  int32_t data0;  // integers, or the bits of a float for analogue kinds
  int32_t data1;
  uint32_t time;  // milliseconds at posting
};
static_assert(sizeof(SLEVENT) == 16, "four 32-bit words");

enum {
  SL_NONE = 0,
  SL_SPENT = 1,  // a handler acted on the event: no handler acts on this kind
  SL_KEYDOWN = 2,  // scan code
  SL_KEYUP = 3,
  SL_CHAR = 4,  // character code
  SL_MOUSE0UP = 6, SL_MOUSE0DOWN = 7,
  SL_MOUSE1UP = 9, SL_MOUSE1DOWN = 10,
  SL_MOUSE2UP = 12, SL_MOUSE2DOWN = 13,
  SL_MOUSE3UP = 15, SL_MOUSE3DOWN = 16,
  SL_MOUSEMOVE = 18,   // relative x, y
  SL_MOUSEWHEEL = 19,  // wheel delta, 120 per notch
  SL_JOYBTNDOWN = 20,  // button number
  SL_MOUSEPOS = 21,    // client x, y as floats
  SL_JOYBTNUP = 22,
  SL_JOYPOV = 23,  // hat angle in 1/100 degree, -1 centred
  SL_CONTROL = 27,  // control id, CTL3N_ notification
  // One kind per joystick axis, value -1024..1024.
  SL_JOYAXIS0 = 30, SL_JOYAXIS1 = 31, SL_JOYAXIS2 = 33, SL_JOYAXIS3 = 36,
  SL_JOYAXIS4 = 37, SL_JOYAXIS5 = 108, SL_JOYAXIS6 = 109,
  // Menu navigation, pad index (or 0); the release is the kind + 1.
  SL_MENUSTART = 38, SL_MENUSTART_REL = 39,
  SL_MENUUP = 40, SL_MENUUP_REL = 41,
  SL_MENUDOWN = 42, SL_MENUDOWN_REL = 43,
  SL_MENULEFT = 44, SL_MENULEFT_REL = 45,
  SL_MENURIGHT = 46, SL_MENURIGHT_REL = 47,
  SL_MENUSELECT = 48, SL_MENUSELECT_REL = 49,
  SL_MENUBACK = 50, SL_MENUBACK_REL = 51,
  SL_MENUNEXT = 52, SL_MENUNEXT_REL = 53,  // Tab: the next control in reading order
  SL_MENUPREV = 54, SL_MENUPREV_REL = 55,  // Shift+Tab: the one before
  SL_PADSTATE = 110,   // pad index in both data words (read it with SlGetPad)
  SL_EDITMOUSE = 111,  // x, y over the editor's view
};

// Notifications carried by SL_CONTROL.
enum {
  CTL3N_ACTIVATED = 0,
  CTL3N_PRESSED = 1,
  CTL3N_RELEASED = 2,
  CTL3N_FOCUSED = 3,
  CTL3N_POINTED = 4,  // the focus came with the pointer passing over: lit, not chosen
};

enum { SL_EVENT_QUEUE = 30 };

// The new count of waiting events (unchanged when the queue was full).
int SlAddEvent(int type, int data0, int data1);
// 0 with the oldest event in out, or -1 with out->type SL_NONE when none waits.
int SlGetEvent(SLEVENT *out);
void SlFlushEvents();
int SlGetEventCount();

// Bit 0 lets the keyboard post key events; bit 1 lets the mouse be read.
uint32_t SlSetEventMask(uint32_t mask);  // the previous mask
uint32_t SlGetEventMask();

// The time stamp given to posted events, in milliseconds.
uint32_t SlEventGetTime();

inline int32_t SlFloatBits(float f) {
  int32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}
inline float SlBitsFloat(int32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
