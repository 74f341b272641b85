/*
 * Turns a time into one rounded whole number of hundredths and cuts every field from it by integer
 * division, so a carry from rounding reaches seconds, minutes and hours together. ClockSplit folds
 * hours into minutes for the clock formats.
 */
#include "Src/TimeFormat.h"

#include <climits>
#include <cstdio>

#include "Src/SwPrintf.h"

// Whole hundredths, rounded; clamped to 0 .. INT_MAX.
static int TimeHundredths(float t) {
  float h = t * 100.0f + 0.5f;
  // Written as a negated test so that NaN, which fails every comparison, also gives 0.
  if (!(h >= 1.0f)) return 0;
  // Checked before the cast, which is undefined for a float beyond the int range.
  if (h >= static_cast<float>(INT_MAX)) return INT_MAX;
  return static_cast<int>(h);
}

// 3725.5 seconds is 372550 hundredths: 1 hour, 2 minutes, 5 seconds and 50 hundredths.
void TimeSplit(float t, int *hours, int *minutes, int *seconds, int *hundredths) {
  int h = TimeHundredths(t);
  *hours = h / 360000;
  *minutes = h % 360000 / 6000;
  *seconds = h % 6000 / 100;
  *hundredths = h % 100;
}

// Minutes with the hours counted in: a clock past an hour never shows 0.
static void ClockSplit(float t, int *minutes, int *seconds, int *hundredths) {
  int hours;
  TimeSplit(t, &hours, minutes, seconds, hundredths);
  *minutes += hours * 60;
}

void TimeFormatCentis(char16_t *out, float t) {
  int minutes, seconds, hundredths;
  ClockSplit(t, &minutes, &seconds, &hundredths);
  if (minutes > 0)
    SwPrintf(out, TIMEFORMAT_MAX, u"%i:%02i.%02i", minutes, seconds, hundredths);
  else
    SwPrintf(out, TIMEFORMAT_MAX, u"%i.%02i", seconds, hundredths);
}

void TimeFormatClock(char16_t *out, float t) {
  int minutes, seconds, hundredths;
  ClockSplit(t, &minutes, &seconds, &hundredths);
  if (minutes > 0)
    SwPrintf(out, TIMEFORMAT_MAX, u"%i:%02i", minutes, seconds);
  else
    SwPrintf(out, TIMEFORMAT_MAX, u":%02i", seconds);
}

void TimeFormatHours(char16_t *out, float t) {
  int hours, minutes, seconds, hundredths;
  TimeSplit(t, &hours, &minutes, &seconds, &hundredths);
  // Seconds are dropped, not rounded: 3725.5 prints "1:02".
  SwPrintf(out, TIMEFORMAT_MAX, u"%i:%02i", hours, minutes);
}

void TimeFormatClockA(char *out, float t) {
  int minutes, seconds, hundredths;
  ClockSplit(t, &minutes, &seconds, &hundredths);
  if (minutes > 0)
    std::snprintf(out, TIMEFORMAT_MAX, "%i:%02i", minutes, seconds);
  else
    std::snprintf(out, TIMEFORMAT_MAX, ":%02i", seconds);
}
