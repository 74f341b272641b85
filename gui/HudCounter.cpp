/*
 * Moves a shown number toward a target; SetTarget picks the rate from the remaining gap and Step
 * applies it.
 */
#include "gui/HudCounter.h"

#include <cmath>

#include "gui/HudBase.h"

void HUDCOUNTER::Reset() {
  countTime = 0;
  rate = 200;
  value = shown = 0;
  accumulator = 0;
}

void HUDCOUNTER::SetTarget(int v) {
  if (v == value)
    return;
  value = v > HUD_COUNT_MAX ? HUD_COUNT_MAX : v;
  if (value != shown)
    rate = static_cast<float>(value - shown) * 0.5f;
}

bool HUDCOUNTER::Step(float dt, bool keepAccumulator) {
  if (shown == value)
    return false;
  countTime += dt;
  // Keeps the fractions that shown drops: at rate 12.5 and steps of 0.1 s, shown goes 1, 2, 3, 5.
  accumulator += dt * rate;
  shown = static_cast<int32_t>(accumulator);
  if ((shown >= value && rate > 0) || (value >= shown && rate < 0)) {
    shown = value;
    if (!keepAccumulator)
      accumulator = static_cast<float>(value);
  }
  return true;
}

float HUDCOUNTER::PulseScale(float amplitude) const {
  return Counting() ? 1 + amplitude * std::sin(4 * HUD_PI * countTime) : 1.0f;
}
