// The count-up that the score and coin counters share: the shown value
// approaches the target pushed last so that it arrives two seconds after
// the push, wherever it stood; a later push restarts the approach.
#pragma once

#include <cstdint>

struct HUDCOUNTER {
  float countTime;  // advanced only while the shown value differs from the target
  float rate;       // signed, per second
  int32_t value;    // the target
  int32_t shown;
  float accumulator;

  void Reset();  // rate 200, all else 0
  // Nothing when v equals the target; else the target is v (cut at
  // HUD_COUNT_MAX) and the rate (target - shown) / 2 s.
  void SetTarget(int v);
  // One step while counting; true when the shown value was rebuilt. On
  // arrival the shown value becomes the target, and the accumulator too
  // unless keepAccumulator.
  bool Step(float dt, bool keepAccumulator);
  bool Counting() const { return shown != value; }
  // 1 + amplitude x sin(4 pi countTime) while counting, else 1.
  float PulseScale(float amplitude) const;
};
