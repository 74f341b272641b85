// Times in seconds split into fields and printed for the HUD and menus.
// Rounding is to the nearest hundredth (59.996 shows as 1:00). Negative
// times and NaN count as 0; very long times stop at about 248 days.
// Outputs are at most TIMEFORMAT_MAX characters with the terminator.
#pragma once

#define TIMEFORMAT_MAX 32

void TimeSplit(float t, int *hours, int *minutes, int *seconds, int *hundredths);
// "m:ss.hh", or "s.hh" under a minute; hours count as 60 minutes each.
void TimeFormatCentis(char16_t *out, float t);
// "m:ss", or ":ss" under a minute; hours count as 60 minutes each.
void TimeFormatClock(char16_t *out, float t);
// "h:mm"
void TimeFormatHours(char16_t *out, float t);
// TimeFormatClock in single-byte characters: the HUD's stage timer.
void TimeFormatClockA(char *out, float t);
