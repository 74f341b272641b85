// The keyboard reader: key transitions from the keyboard device become
// SL_KEYDOWN / SL_KEYUP events with PC scan codes (extended keys + 0x80),
// and a 256-entry table says which keys are down now. The table is kept
// current even while the event mask keeps key events back.
#pragma once

#include <cstdint>

#include "Src/SlSys.h"

int SlDiKbdStart();  // 0, or -1 (logged when the device service is missing)
void SlDiKbdStop();
void SlDiKbdAcquire(int flag);
// Gives the keyboard, shared (not grabbed), to window and acquires it again:
// 0, or -1 (logged) without a window; -1 while the keyboard is not started.
int SlDiKbdGrab(SLWINDOW window);
// Reads up to 8 waiting key records into the table and the event queue.
void SlDiKbdAddEvents();

void SlKeyTableClear();
int SlKeyIsDown(int scanCode);  // 1 while down; 0 for codes outside 0..255
const uint8_t *SlGetKeyTable();
