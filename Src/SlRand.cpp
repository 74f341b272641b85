// The engine's random generator: one linear congruential state per thread
// (state * 214013 + 2531011), draws of 15 bits, state 1 until seeded. Spans
// are scaled in 64 bits so wide ranges cannot overflow.
#include <cstdint>
#include <ctime>

#include "Src/SlSys.h"

static thread_local uint32_t gRandState = 1;

void SlRandSetState(uint32_t state) { gRandState = state; }
void SlRandSeed() { gRandState = (uint32_t)std::time(nullptr); }

int SlRandDraw() {
  gRandState = gRandState * 214013u + 2531011u;
  return (int)((gRandState >> 16) & 0x7FFF);
}

int SlRand(int n) { return (int)((int64_t)n * SlRandDraw() / 32768); }

int SlRandRange(int a, int b) {
  int64_t span = (int64_t)b - a;
  return (int)(a + (int64_t)SlRandDraw() * span / 32768);
}

float SlRandFloat(float x) {
  float scaled = (float)SlRandDraw() * x;
  return scaled / 32768.0f;
}

float SlRandFloatRange(float a, float b) {
  float span = b - a;
  float scaled = (float)SlRandDraw() * span;
  float offset = scaled / 32768.0f;
  return a + offset;
}

double SlRandDouble(double x) { return SlRandDraw() * x / 32768.0; }
double SlRandDoubleRange(double a, double b) { return a + SlRandDraw() * (b - a) / 32768.0; }

float SlRandBell(float a, float b) {
  float half = (float)((b - a) * 0.5);
  float third = half / 3.0f;
  float f = SlRandFloatRange(-third, third);
  float g = SlRandFloatRange(-third, third);
  float k = SlRandFloatRange(-third, third);
  float sum = a + half;
  sum = f + sum;
  sum = g + sum;
  return k + sum;
}
