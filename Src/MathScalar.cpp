/*
 * Small single-precision helpers that wrap the standard maths calls or guard their input range.
 */
#include "Src/MathScalar.h"

#include <cmath>
#include <cstdint>
#include <cstring>

float FloatSqrt(float f) { return std::sqrt(f); }

int FloatTruncToInt(float value) {
  // The lower bound is exclusive, so -2147483648 itself also gives 0; the check must precede the
  // cast, which is undefined out of range.
  if (!(value > -2147483648.0f && value < 2147483648.0f))
    return 0;
  return static_cast<int>(value);
}

float InvSqrtFast(float x) {
  int32_t i;
  std::memcpy(&i, &x, sizeof i);
  i = 0x5f3759df - (i >> 1);
  float y;
  std::memcpy(&y, &i, sizeof y);
  float half = 0.5f * x;
  return y * (1.5f - half * y * y);
}

float MathTanf(float angle) { return std::tan(angle); }

float MathAcosClamped(float c) { return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))); }
