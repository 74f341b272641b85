#include "Src/SlTimer.h"

// Stand-in until the timer module lands.
void SlTimerStart() {}
void SlTimerStop() {}
