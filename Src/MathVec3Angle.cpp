/*
 * Converts between directions and angles with inverse trigonometric functions, choosing the
 * quadrant by component signs. Each conversion handles zero lengths apart, so that no 0/0 reaches
 * an angle. Vec3ToPolar and Vec3FromPolar undo each other up to rounding, for polar input with a
 * positive radius and angles in the principal range.
 */
#include "Src/MathVec3Angle.h"

#include <cmath>

#include "Src/MathScalar.h"

float Vec3Heading(const VECTOR3 *v) {
  if (v->z == 0.0f) return v->x > 0.0f ? MATH_HALF_PI : -MATH_HALF_PI;
  if (v->z > 0.0f) return std::atan(v->x / v->z);
  // Arctangent covers only the half plane in front, so a direction behind is mirrored and then
  // taken from half a turn. (1, 0, -1) gives d = pi/4 and heading 3 pi/4; (-1, 0, -1) gives -3
  // pi/4.
  float d = std::atan(v->x / -v->z);
  return v->x > 0.0f ? MATH_PI - d : -MATH_PI - d;
}

int Vec3HeadingPitch(const VECTOR3 *from, const VECTOR3 *to, float *headingOut, float *pitchOut) {
  float dx = to->x - from->x;
  float dy = to->y - from->y;
  float dz = to->z - from->z;
  float h = FloatSqrt(dx * dx + dz * dz);

  // A vertical direction has no heading; 0 rather than 0/0.
  float heading = 0.0f;
  if (h > 0.0f) {
    float c = dz / h;
    // Rounding can push the ratio just past 1 or -1, where arc-cosine would return NaN.
    if (c >= 1.0f)
      heading = 0.0f;
    else if (c <= -1.0f)
      heading = MATH_PI;
    else
      heading = dx < 0.0f ? -std::acos(c) : std::acos(c);
  }

  float length = FloatSqrt(dy * dy + h * h);
  float pitch = 0.0f;
  if (length > 0.0f) {
    float q = h / length;
    // Arc-cosine has no sign, so dy supplies it: one unit out and one up gives about -pi/4.
    if (q < 1.0f) pitch = dy > 0.0f ? -std::acos(q) : std::acos(q);
  }

  *headingOut = heading;
  *pitchOut = pitch;
  return 0;
}

VECTOR3 *Vec3FromSpherical(VECTOR3 *out, const VECTOR3 *centre, float h, float p, float d) {
  float cosP = std::cos(p);
  return Vec3Set(out, centre->x + d * cosP * std::cos(h), centre->y + d * std::sin(p),
                 centre->z + d * cosP * std::sin(h));
}

VECTOR3 *Vec3FromPolar(VECTOR3 *out, const VECTOR3 *polar) {
  float r = polar->x;
  float a = polar->y;
  float b = polar->z + MATH_HALF_PI;
  return Vec3Set(out, r * std::cos(a) * std::sin(b), r * std::cos(b), r * std::sin(a) * std::sin(b));
}

VECTOR3 *Vec3ToPolar(VECTOR3 *out, const VECTOR3 *v) {
  float length = Vec3Length(v);
  float azimuth = 0.0f;
  if (v->x != 0.0f || v->z != 0.0f) {
    // When x is 0 the quotient is infinite and its arctangent is a quarter turn with the sign of
    // the quotient.
    azimuth = std::atan(v->z / v->x);
    if (v->x < 0.0f) azimuth += v->z > 0.0f ? MATH_PI : -MATH_PI;
  }
  float elevation = 0.0f;
  if (length > 0.0f) elevation = std::acos(std::fmax(-1.0f, std::fmin(1.0f, v->y / length))) - MATH_HALF_PI;
  return Vec3Set(out, length, azimuth, elevation);
}
