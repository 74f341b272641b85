// Timers. Stand-in until the timer module lands: start and stop only.
#pragma once

void SlTimerStart();
void SlTimerStop();
