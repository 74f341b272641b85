/*
 * Measures plane angles with arc-cosine and reflects a direction by rotating it. ArcCosineArgument
 * keeps the cosine within range for both angle functions, which then use the sign of y to pick the
 * half of the circle.
 */
#include "Src/MathVec3Arc.h"

#include <cmath>
#include <cstdio>

#include "Src/MathScalar.h"

static float ArcCosineArgument(float along, float across) {
  const float length = FloatSqrt(along * along + across * across);
  float c = length > 0.0f ? along / length : 1.0f;
  if (c > 1.0f) {
    std::fputs("ERROR: arccos argument is out of range ( greater than 1.0).\n", stdout);
    c = 1.0f;
  } else if (c < -1.0f) {
    std::fputs("ERROR: arccos argument is out of range ( less than -1.0).\n", stdout);
    c = -1.0f;
  }
  return c;
}

float Vec3AngleYZ(const VECTOR3 *v) {
  float e = std::acos(-ArcCosineArgument(v->z, v->y));
  // Arc-cosine spans only half a turn, and negative y selects the other half. For (y, z) = (1, 0)
  // the result is 0, and for (-1, 0) it is pi.
  if (v->y < 0.0f)
    e = MATH_TWO_PI - e;
  return e - MATH_HALF_PI;
}

float Vec3AngleXY(const VECTOR3 *v) {
  float e = std::acos(ArcCosineArgument(v->x, v->y));
  if (v->y < 0.0f)
    e = MATH_TWO_PI - e;
  return e - MATH_HALF_PI;
}

VECTOR3 *Vec3ReflectByRotation(VECTOR3 *out, VECTOR3 *v, const VECTOR3 *n, float *angleOut) {
  v->Set(-v->x, -v->y, -v->z);
  VECTOR3 axis;
  Vec3Cross(v, n, &axis);
  const float length = v->Length();
  // The cross product's length over that of v is the sine only if n has unit length; the cap
  // absorbs rounding before the arcsine.
  const float sine = length > 0.0f ? std::fmin(1.0f, axis.Length() / length) : 0.0f;
  const float angle = 2.0f * std::asin(sine);
  *angleOut = angle;
  // A zero axis stays zero here, and its angle is 0, so the rotation below returns the reversed v
  // unchanged.
  Vec3NormalizeFast(&axis);
  // Rodrigues: v cos + (axis x v) sin + axis (axis . v)(1 - cos).
  const float c = std::cos(angle), s = std::sin(angle);
  VECTOR3 turn;
  Vec3Cross(&axis, v, &turn);
  const float along = Vec3Dot(&axis, v) * (1.0f - c);
  out->Set(v->x * c + turn.x * s + axis.x * along, v->y * c + turn.y * s + axis.y * along,
           v->z * c + turn.z * s + axis.z * along);
  return out;
}
