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

// Begins a frame of reading: every read of the keyboard and the mouse until
// the next call belongs to it. A key or mouse button shows each press for a
// whole frame, also when its release came before the frame read it; only
// in the frame after that does the release show. The game calls it once a
// frame, before its reads. Pads and joysticks count their polls as frames.
void PlatInputNextFrame();

// Moves keyboard, mouse and joystick button events from SDL's queue into
// the devices. Only for hosts that run no window event loop of their own
// (tests, tools): a window loop hands each event over with
// PlatInputHandleEvent instead.
void PlatInputPump();
