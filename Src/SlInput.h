// Start and stop of input as a whole, the per-frame pad poll and the
// acquiring of devices as the window gains and loses activation. The
// device service (keyboard, mouse and joysticks share it) is started by
// the first device and stopped with the last.
#pragma once

#include <cstdint>

struct SLEVENT;

// Clears the key table, sets the pad dead zone to 0.25, starts pads,
// keyboard, mouse and joysticks (a failing device leaves the others
// running), sets the event mask to 0xFFFF and empties the queue. 0.
int SlInputStart(int ignored, int mouseMode);
int SlInputStop();
// Once a frame, before the frame's first take from the queue: begins the
// frame for keyboard and mouse (a press that came and went since the last
// frame reads as held for this one) and refills the four pad records and
// their button masks.
void SlInputPoll();

// Empties the queue, takes one event unseen, then takes events (reading the
// devices and the window's messages between takes) until a key, mouse
// button or joystick button is released, and returns that event in a
// record of its own. Gives up after timeoutMs: the record then holds
// SL_NONE, so a lost release never holds the window thread for ever.
enum { SL_WAIT_RELEASE_MS = 10000 };
const SLEVENT *SlWaitForRelease(uint32_t timeoutMs = SL_WAIT_RELEASE_MS);

void SlKbdAcquire(int flag);
void SlMouseAcquire(int flag);
void SlJoyAcquire(int index, int flag);

const char *SlGetBuildName();

// The shared device service, counted.
int SlInitDiObject();  // 0, or nonzero when it cannot be had
int SlReleaseDiObject();  // the new use count
