// A button as a frame reads it. Levels that change faster than the game
// reads would be lost (a click pressed and released between two frames), so
// every change is shown for at least one frame: a level that a frame read
// gives way to the next change only when the following frame begins, and
// all reads within one frame see the same level. Up to three changes wait
// their frames (a double click within one frame reads as press, release,
// press, release over four frames); beyond that a press-and-release pair
// is dropped. A zeroed latch is up with nothing waiting.
#pragma once

#include <cstdint>

struct PLATLATCH {
  uint8_t shown;    // the level reads report: 1 down, 0 up
  uint8_t pending;  // changes after it, not shown yet
  uint8_t seen;     // a read saw the shown level
  uint8_t holding;  // the shown level waits for a frame to read it
};

// The device's level now: a change shows at once unless the shown level is
// still held, else it waits for the frames after.
void PlatLatchSet(PLATLATCH *latch, int down);
int PlatLatchRead(PLATLATCH *latch);  // the shown level; marks it seen
void PlatLatchNextFrame(PLATLATCH *latch);
// Forgets the changes no frame has shown: the latch reads the device's last
// level (for a device acquired again, whose reads were paused).
void PlatLatchDrop(PLATLATCH *latch);
