// Timers: the monotonic clock read as milliseconds, microseconds or seconds.
// Milliseconds are 32-bit and wrap after about 49.7 days; every user compares
// them by unsigned difference. Safe to read from any thread, valid even
// before SlTimerStart.
#pragma once

#include <cstdint>

// Called by SlStart and SlStop; the counter needs no set-up, so both are empty.
void SlTimerStart();
void SlTimerStop();

uint32_t SlGetMilliseconds();
uint64_t SlGetMicroseconds();
float SlGetSeconds();

// Tests replace the counter: source returns nanoseconds. Null restores the
// monotonic clock.
typedef uint64_t (*SLTIMERSOURCE)();
void SlTimerSetSource(SLTIMERSOURCE source);
