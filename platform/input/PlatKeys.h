// The keyboard as a buffered device: every key transition becomes one record
// of a PC scan code (set 1, extended keys with 0x80 added) and 0x80 for a
// press or 0 for a release. Keys are positional (the key's place on the
// board, not its letter); auto-repeats are dropped. Records are kept while
// the device is released too, so the key releases SDL sends when the window
// loses focus still arrive once it is acquired again; 32 wait at most,
// later ones are lost and the next read reports the overflow. Reads follow
// frames (PlatInputNextFrame): the release of a key whose press a read of
// this frame gave waits for the next frame, so a tap reads as pressed for
// one frame, then released.
#pragma once

#include <cstdint>

struct PLATKEYRECORD {
  uint8_t scanCode;
  uint8_t data;  // 0x80 pressed, 0 released
};

int PlatKbdOpen();   // PLATINPUT_OK, or PLATINPUT_INVALIDARG without PlatInputOpen
void PlatKbdClose();
int PlatKbdAcquire(int flag);
// Takes up to max records; the count, or a PLATINPUT_ error. *overflowed is
// set to 1 when records were lost since the previous read.
int PlatKbdRead(PLATKEYRECORD *out, int max, int *overflowed);

// The scan code of an SDL scancode, 0 for keys without one.
int PlatKeyFromScancode(int sdlScancode);
// The SDL scancode of a scan code, 0 (unknown) for codes without one.
int PlatKeyToScancode(int scanCode);
