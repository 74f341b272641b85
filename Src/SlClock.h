// The game clock. Once a frame SlClockUpdate turns the real time since the
// last update into a real step, an unpaused game step and a scaled game step.
// The scale is in 1/1024 units; only the scaled step is limited to maxStepMs,
// so a long stall (loading, a debugger) never becomes one huge game step.
// Times are unsigned 32-bit milliseconds and survive the timer's wrap.
// Window thread only.
#pragma once

#include <cstdint>

struct SLCLOCK {
  int32_t scale;           // 1024 = 1.0
  int32_t skipFrames;      // nonzero: the next update yields no game time
  int32_t pauseNesting;    // > 0: paused
  uint32_t lastTick;       // timer at the last update
  uint32_t realStepMs;     // real time since the last update
  float realStep;          // the same in seconds
  uint32_t frameCount;     // updates since the reset
  uint32_t totalMs;        // sum of the unpaused steps
  uint32_t stepMs;         // unpaused game step (0 while paused or skipped)
  float step;              // the same in seconds
  uint32_t runFrames;      // updates that produced game time
  uint32_t totalScaledMs;  // sum of the scaled steps
  uint32_t scaledStepMs;   // scaled game step
  float scaledStep;        // the same in seconds
  uint32_t maxStepMs;      // the largest real step that is scaled
};

// A zeroed clock after SlClockReset; null when out of memory.
SLCLOCK *SlClockCreate();
void SlClockDestroy(SLCLOCK *clock);
// Scale 1024, maximum step 1000 ms, counters and pause cleared, started now.
// A pending frame skip is kept.
void SlClockReset(SLCLOCK *clock);
void SlClockUpdate(SLCLOCK *clock);

// Pause also skips one frame, so a pause undone before the next update still
// gives that update no game time. Resume never takes the nesting below 0.
void SlClockPause(SLCLOCK *clock);
void SlClockResume(SLCLOCK *clock);
void SlClockSkipFrame(SLCLOCK *clock);

void SlClockSetScale(SLCLOCK *clock, int32_t scale);
int32_t SlClockGetScale(const SLCLOCK *clock);
void SlClockSetMaxStep(SLCLOCK *clock, uint32_t milliseconds);
