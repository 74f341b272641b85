/*
 * Turns readings of the millisecond timer into per-frame steps stored in the caller's SLCLOCK.
 * SlClockUpdate measures the time since lastTick, then either zeroes the game steps, for a pause
 * or a pending skip, or fills them and adds to the totals. Pause, skip, scale and step limit are
 * fields that take effect at the next update.
 */
#include "Src/SlClock.h"

#include "Src/SlSys.h"
#include "Src/SlTimer.h"

SLCLOCK *SlClockCreate()
{
  SLCLOCK *clock = (SLCLOCK *)SlMalloc(sizeof(SLCLOCK));
  if (!clock)
    return nullptr;
  // SlClockReset leaves skipFrames alone, so this zeroing is what gives it a defined value in a
  // new clock.
  SlMemZero(clock, sizeof(SLCLOCK));
  SlClockReset(clock);
  return clock;
}

void SlClockDestroy(SLCLOCK *clock)
{
  SlFree(clock);
}

void SlClockReset(SLCLOCK *clock)
{
  clock->scale = 1024;
  clock->maxStepMs = 1000;
  clock->lastTick = SlGetMilliseconds();
  clock->pauseNesting = 0;
  clock->realStepMs = 0;
  clock->realStep = 0.0f;
  clock->frameCount = 0;
  clock->totalMs = 0;
  clock->stepMs = 0;
  clock->step = 0.0f;
  clock->runFrames = 0;
  clock->totalScaledMs = 0;
  clock->scaledStepMs = 0;
  clock->scaledStep = 0.0f;
}

static void ClockZeroSteps(SLCLOCK *clock)
{
  clock->stepMs = 0;
  clock->step = 0.0f;
  clock->scaledStepMs = 0;
  clock->scaledStep = 0.0f;
}

void SlClockUpdate(SLCLOCK *clock)
{
  uint32_t now = SlGetMilliseconds();
  // Unsigned subtraction stays right across the timer's wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms.
  clock->realStepMs = now - clock->lastTick;
  clock->realStep = clock->realStepMs / 1000.0f;
  clock->lastTick = now;
  clock->frameCount++;

  if (clock->pauseNesting > 0) {
    ClockZeroSteps(clock);
    return;
  }
  // The pause branch returns earlier, so the skip added by SlClockPause outlasts the pause and
  // blanks the first update after it.
  if (clock->skipFrames) {
    ClockZeroSteps(clock);
    clock->skipFrames = 0;
    return;
  }
  clock->stepMs = clock->realStepMs;
  clock->totalMs += clock->realStepMs;
  clock->step = clock->realStepMs / 1000.0f;
  clock->runFrames++;
  // At scale 512, 17 ms becomes (8704 + 512) >> 10 = 9 ms.
  uint32_t d = clock->realStepMs < clock->maxStepMs ? clock->realStepMs : clock->maxStepMs;
  // 32-bit product and a logical shift: rounded to the nearest millisecond.
  clock->scaledStepMs = (d * (uint32_t)clock->scale + 512u) >> 10;
  clock->totalScaledMs += clock->scaledStepMs;
  clock->scaledStep = clock->scaledStepMs / 1000.0f;
}

void SlClockPause(SLCLOCK *clock)
{
  clock->skipFrames++;
  clock->pauseNesting++;
}

void SlClockResume(SLCLOCK *clock)
{
  if (clock->pauseNesting > 0)
    clock->pauseNesting--;
}

void SlClockSkipFrame(SLCLOCK *clock)
{
  clock->skipFrames++;
}

void SlClockSetScale(SLCLOCK *clock, int32_t scale)
{
  clock->scale = scale;
}

int32_t SlClockGetScale(const SLCLOCK *clock)
{
  return clock->scale;
}

void SlClockSetMaxStep(SLCLOCK *clock, uint32_t milliseconds)
{
  clock->maxStepMs = milliseconds;
}
