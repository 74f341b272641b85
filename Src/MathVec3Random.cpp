/*
 * Draws random directions and disc offsets by shaping uniform random numbers.
 */
#include "Src/MathVec3Random.h"

#include <cmath>

#include "Src/MathScalar.h"
#include "Src/SlSys.h"

VECTOR3 *Vec3RandomAroundZ(VECTOR3 *v) {
  float z = SlRandFloatRange(-1.0f, 1.0f);
  float a = SlRandFloatRange(0.0f, MATH_TWO_PI);
  float r = FloatSqrt(1.0f - z * z);
  return Vec3Set(v, r * std::cos(a), r * std::sin(a), z);
}

VECTOR3 *Vec3RandomInCone(VECTOR3 *out, const VECTOR3 *axis, float angle) {
  Vec3RandomAroundZ(out);
  // An offset of this length tilts a unit axis by at most angle, for angles up to a quarter turn.
  Vec3SetLength(out, std::sin(angle));
  Vec3AddTo(out, axis);
  return Vec3NormalizeFast(out);
}

float *RandPointInDisc(float *xOut, float *zOut, float radius) {
  float a = SlRandFloat(MATH_TWO_PI);
  // The root evens out density by area: a draw of 0.25 gives half the radius.
  float d = radius * FloatSqrt(SlRandFloat(1.0f));
  *xOut = d * std::cos(a);
  *zOut = d * std::sin(a);
  return xOut;
}
