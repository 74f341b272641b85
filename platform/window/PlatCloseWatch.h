// The game window's close, seen from a thread of its own. While the window
// thread is held (a frame of minutes, a library call that does not return),
// nothing takes the close box's request from the queues: it waits in SDL's
// event queue, or still in the X server connection's, where only a look
// from outside finds it. The watch looks at both a few times a second,
// taking nothing from either, and tells the last resort
// (PlatLastResort.h) that the program was asked to end.
#pragma once

struct PLATWINDOW;

// Window thread: the window whose close ends the program, or null for none
// (before it is made, while its close means something else, before it
// goes). The first window starts the watch's thread.
void PlatCloseWatchSet(PLATWINDOW *window);
// Whether the watch has seen the watched window's close: a load, for checks
// made often (the frame's walks), where a look at the queues would cost.
bool PlatCloseWatchSawClose();
