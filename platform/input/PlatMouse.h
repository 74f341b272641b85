// The mouse as a state device: motion and wheel summed since the last read
// (wheel 120 per notch, away from the user positive) and the current state
// of four buttons: left, right, middle, first side button. Motion counts
// only while the device is acquired; buttons are followed all the time, so
// a read after acquiring shows what is held (a click made while released
// is not replayed). A button reads as the frame's level (PlatInputNextFrame):
// a click that went down and up before a frame read it reads pressed for
// that frame and released in the next.
#pragma once

#include <cstdint>

struct PLATMOUSESTATE {
  int32_t x, y, wheel;
  uint8_t buttons[4];  // 0x80 while held
};

int PlatMouseOpen();  // PLATINPUT_OK, or PLATINPUT_INVALIDARG without PlatInputOpen
void PlatMouseClose();
int PlatMouseAcquire(int flag);  // acquiring restarts the sums
int PlatMouseRead(PLATMOUSESTATE *out);  // PLATINPUT_OK or an error
