#include "Src/SlTimer.h"

#include <atomic>
#include <chrono>

// The counter runs in nanoseconds: its frequency is known at compile time,
// so the factors are constants and valid before SlTimerStart.
static constexpr uint64_t kCountsPerMs = 1000000;
static constexpr uint64_t kCountsPerUs = 1000;
static constexpr double kSecondsPerCount = 1e-9;

static std::atomic<SLTIMERSOURCE> gSource{nullptr};

static uint64_t TimerReadCounter()
{
  SLTIMERSOURCE source = gSource.load(std::memory_order_relaxed);
  if (source)
    return source();
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return (uint64_t)std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

void SlTimerStart() {}

void SlTimerStop() {}

uint32_t SlGetMilliseconds()
{
  return (uint32_t)(TimerReadCounter() / kCountsPerMs);
}

uint64_t SlGetMicroseconds()
{
  return TimerReadCounter() / kCountsPerUs;
}

float SlGetSeconds()
{
  return (float)((double)TimerReadCounter() * kSecondsPerCount);
}

void SlTimerSetSource(SLTIMERSOURCE source)
{
  gSource.store(source, std::memory_order_relaxed);
}
