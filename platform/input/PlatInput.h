// Keyboard, mouse, pads and joysticks on SDL2, in the shape the engine's
// input layer expects of a device service: open and close, acquire and
// release (window focus decides when the engine acquires), buffered key
// records, a mouse state with motion summed since the last read.
// Window thread only. Nothing here waits or blocks.
#pragma once

// Results of device calls.
enum {
  PLATINPUT_OK = 0,
  PLATINPUT_NOTACQUIRED = -1,  // the device is released: acquire it first
  PLATINPUT_INPUTLOST = -2,    // the device went away (unplugged)
  PLATINPUT_INVALIDARG = -3,   // not open, bad index or null output
};

// Starts SDL's event and joystick services. Counted: every successful open
// needs one close. -1 when SDL refuses its event service.
int PlatInputOpen();
void PlatInputClose();

// Moves keyboard and mouse events from SDL's queue into the devices. Only
// for hosts that run no window event loop of their own (tests, tools): a
// window loop hands each event over with PlatInputHandleEvent instead.
void PlatInputPump();
