// The mouse reader: each read of the mouse device posts the motion and wheel
// summed since the previous read, then one event per button whose state
// changed (a click that starts and ends between two reads posts nothing).
// Buttons 0-3: left, right, middle, side.
#pragma once

int SlDiMouseStart(int mode);  // 0 or -1 (logged); the mode changes nothing here
void SlDiMouseStop();
void SlDiMouseAcquire(int flag);
// Exclusive: the main window holds the pointer and gets relative motion
// only; otherwise it is let go. Nothing while the mouse is not started; a
// refusal is logged and the mouse stays acquired.
void SlMouseCapture(int exclusive);
void SlDiMouseAddEvents();
