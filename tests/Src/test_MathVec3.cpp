/*
 * Checks vector normalising, cross products, angle conversions and random directions, with stress
 * on the degenerate inputs: zero vectors, vertical directions and outputs that overlap inputs.
 * Expected angles are in radians and fix the sign conventions, which differ between some of the
 * helpers. The random test seeds the shared generator first, so its draws can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Src/MathScalar.h"
#include "Src/MathVec3.h"
#include "Src/MathVec3Angle.h"
#include "Src/MathVec3Random.h"
#include "Src/SlSys.h"
#include "MathExpect.h"

namespace {

TEST(MathVec3, InvSqrtFastTakesExactlyOneNewtonStep) {
  // One step leaves about 0.9983 for an input of 1. A second step would give about 0.999996 and
  // fail the tolerance, as would an exact square root.
  EXPECT_NEAR(InvSqrtFast(1.0f), 0.99830f, 0.00001f);
  EXPECT_NEAR(InvSqrtFast(4.0f), 0.49915f, 0.00001f);
  EXPECT_TRUE(std::isfinite(InvSqrtFast(0.0f)));
}

TEST(MathVec3, NormalisationLeavesTheZeroVectorZero) {
  VECTOR3 a(0, 0, 0), b(0, 0, 0), c(0, 0, 0);
  Vec3Normalize(&a);
  b.Normalize();
  Vec3NormalizeFast(&c);
  for (const VECTOR3 &v : {a, b, c}) ExpectVec(v, 0, 0, 0, 0);

  VECTOR3 d(3, 0, 4);
  Vec3Normalize(&d);
  ExpectVec(d, 0.6f, 0, 0.8f);
  VECTOR3 e(0, 2, 0);
  Vec3SetLength(&e, 5);
  EXPECT_NEAR(e.y, 5.0f, 0.01f); // fast inverse square root
}

TEST(MathVec3, CrossMayWriteIntoEitherInput) {
  VECTOR3 x(1, 0, 0), y(0, 1, 0);
  VECTOR3 a = x;
  // The result goes into the last argument, here the left operand and below the right one. Storing
  // a component before the others are computed would spoil them.
  Vec3Cross(&a, &y, &a);
  ExpectVec(a, 0, 0, 1, 0);
  VECTOR3 b = y;
  Vec3Cross(&x, &b, &b);
  ExpectVec(b, 0, 0, 1, 0);
}

TEST(MathVec3, HeadingRunsFromPlusZTowardsPlusX) {
  // (1, 0, -1) lies three eighths of a turn from +z, which is pi - pi/4. Straight back gives -pi
  // here but +pi from Vec3HeadingPitch, and a vertical vector gives -pi/2 here but 0 there.
  struct Case {
    VECTOR3 v;
    float heading;
  } cases[] = {
      {{1, 0, 0}, 1.570796f},  {{-1, 0, 0}, -1.570796f},       {{0, 0, 1}, 0.0f},
      {{0, 0, -1}, -3.141592f}, {{1, 0, -1}, 3.141592f - 0.785398f}, {{0, 5, 0}, -1.570796f},
  };
  for (const Case &c : cases) EXPECT_NEAR(Vec3Heading(&c.v), c.heading, 1e-5f) << c.v.x << "," << c.v.z;
}

TEST(MathVec3, HeadingAndPitchOfDirections) {
  // Vertical directions and from = to give heading 0 rather than 0/0.
  struct Case {
    VECTOR3 to;
    float heading, pitch;
  } cases[] = {
      {{1, 0, 0}, 1.570796f, 0.0f},  {{0, 0, -1}, 3.141592f, 0.0f}, {{-1, 0, 0}, -1.570796f, 0.0f},
      {{0, 3, 0}, 0.0f, -1.570796f}, {{0, -3, 0}, 0.0f, 1.570796f}, {{0, 0, 0}, 0.0f, 0.0f},
      {{0, 1, 1}, 0.0f, -0.785398f},
  };
  const VECTOR3 from(0, 0, 0);
  for (const Case &c : cases) {
    // 99 is no possible result, so an output left unwritten shows up. Upward directions have
    // negative pitch.
    float heading = 99, pitch = 99;
    EXPECT_EQ(Vec3HeadingPitch(&from, &c.to, &heading, &pitch), 0);
    EXPECT_NEAR(heading, c.heading, 1e-5f) << c.to.x << "," << c.to.y << "," << c.to.z;
    EXPECT_NEAR(pitch, c.pitch, 1e-5f) << c.to.x << "," << c.to.y << "," << c.to.z;
  }
}

TEST(MathVec3, SphericalAndPolarConversions) {
  VECTOR3 out, centre(1, 2, 3);
  // Both angles zero point along +x from the centre; the second angle raises the point towards +y.
  Vec3FromSpherical(&out, &centre, 0.0f, 0.0f, 2.0f);
  ExpectVec(out, 3, 2, 3);
  Vec3FromSpherical(&out, &centre, 0.0f, 1.570796f, 2.0f);
  ExpectVec(out, 1, 4, 3);

  // (r, a, b) = (2, 0, 0) lies on +x; b = pi/2 turns it to -y.
  VECTOR3 polar(2, 0, 0);
  Vec3FromPolar(&out, &polar);
  ExpectVec(out, 2, 0, 0);
  polar.z = 1.570796f;
  Vec3FromPolar(&out, &polar);
  ExpectVec(out, 0, -2, 0);

  VECTOR3 v(0, 0, 3), back;
  Vec3ToPolar(&out, &v);
  Vec3FromPolar(&back, &out);
  ExpectVec(back, 0, 0, 3);
  VECTOR3 up(0, 4, 0);
  Vec3ToPolar(&out, &up); // azimuth undefined: 0, not NaN
  ExpectVec(out, 4, 0, -1.570796f);
}

TEST(MathVec3, RandomDirectionsAndDiscPointsStayInBounds) {
  SlRandSetState(12345);
  const VECTOR3 axis(0, 1, 0);
  for (int i = 0; i < 500; i++) {
    VECTOR3 v;
    Vec3RandomAroundZ(&v);
    EXPECT_NEAR(v.Length(), 1.0f, 1e-5f);
    Vec3RandomInCone(&v, &axis, 0.3f);
    // The cone helper gets a wider length tolerance than the one above, and the cosine bound below
    // is loosened to match.
    EXPECT_NEAR(v.Length(), 1.0f, 0.01f);
    EXPECT_GE(Vec3Dot(&v, &axis), std::cos(0.3f) - 0.01f);
    float x, z;
    EXPECT_EQ(RandPointInDisc(&x, &z, 2.5f), &x);
    EXPECT_LE(x * x + z * z, 2.5f * 2.5f * 1.0001f);
  }
}

TEST(MathVec3, MathTanfIsSinglePrecisionTangent) {
  EXPECT_FLOAT_EQ(MathTanf(0.785398f), std::tan(0.785398f));
  EXPECT_EQ(MathTanf(0.0f), 0.0f);
}

} // namespace
