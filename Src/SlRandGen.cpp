/*
 * Shapes the integer draws of a pluggable function into ranges, unit floats and a bell curve. The
 * shorter constructors delegate to the full one, which seeds the draw function at once.
 */
#include "Src/SlRandGen.h"

#include <ctime>

#include "Src/SlSys.h"

RANDGEN::RANDGEN(uint32_t s, uint32_t max, RANDSEEDFN seedFn, RANDDRAWFN drawFn)
    : draw(drawFn), seedFunction(seedFn), seed(s), maximum(max) {
  seedFunction(seed);
}

RANDGEN::RANDGEN(RANDSEEDFN seedFn, RANDDRAWFN drawFn) : RANDGEN(TimeSeed(), 0x7FFF, seedFn, drawFn) {}

// Creating a default object therefore reseeds the engine's generator for the calling thread.
RANDGEN::RANDGEN() : RANDGEN(SlRandSetState, SlRandDraw) {}

uint32_t RANDGEN::TimeSeed() { return static_cast<uint32_t>(std::time(nullptr)); }

uint32_t RANDGEN::SeedFromTime() {
  seed = TimeSeed();
  return seed;
}

float RANDGEN::NextUnit() { return static_cast<float>(draw()) / static_cast<float>(maximum); }

int RANDGEN::NextIntRange(int a, int b) {
  // 64-bit so that wide ranges cannot overflow.
  int64_t span = static_cast<int64_t>(b) - a + 1;
  // Dividing by maximum + 1 keeps b reachable but not passed: for 1..6 the draw 32767 gives 1 + 5.
  return static_cast<int>(a + static_cast<int64_t>(draw()) * span / (static_cast<int64_t>(maximum) + 1));
}

float RANDGEN::NextFloatRange(float a, float b) { return a + NextUnit() * (b - a); }

float RANDGEN::NextBell() {
  float sum = 0.0f;
  for (int i = 0; i < 4; i++) sum += NextFloatRange(0.0f, 0.25f);
  return sum;
}

// A bell of 0.5 returns x, 0.25 halves it and 0.75 goes halfway from x to 1.
float RANDGEN::Bias(float x) {
  if (x <= 0.0f) return 0.0f;
  if (x >= 1.0f) return 1.0f;
  float b = NextBell();
  if (b <= 0.5f) return x * b * 2.0f;
  return x + (1.0f - x) * 2.0f * (b - 0.5f);
}
