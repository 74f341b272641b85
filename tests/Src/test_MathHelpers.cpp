// The helpers nothing in the game calls yet: 3x3 matrices, the projection
// extras, arc-cosine angles and reflection by rotation.
#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"
#include "Src/MathBox3.h"
#include "Src/MathMat3.h"
#include "Src/MathMat4Project.h"
#include "Src/MathMat4View.h"
#include "Src/MathScalar.h"
#include "Src/MathVec3Arc.h"

namespace {

// Vectors are rows on the left. Row 0 of the product is 1 x (0,1,0) + 2 x (-1,0,0) = (-2,1,0), and
// (1,1,1) times a is the sum of a's rows, (4,3,1).
TEST(MathMat3, ProductTransposeAndTransforms) {
  const MATRIX3 a = {{{1, 2, 0}, {0, 1, 0}, {3, 0, 1}}};
  const MATRIX3 b = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 2}}};
  MATRIX3 ab;
  Mat3Multiply(&a, &b, &ab);
  const MATRIX3 expected = {{{-2, 1, 0}, {-1, 0, 0}, {0, 3, 2}}};
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) EXPECT_FLOAT_EQ(ab.m[i][j], expected.m[i][j]) << i << j;
  MATRIX3 t = a;
  Mat3Transpose(&t, &t);  // in place
  EXPECT_FLOAT_EQ(t.m[0][2], 3.0f);
  EXPECT_FLOAT_EQ(t.m[2][0], 0.0f);
  VECTOR3 v(1, 1, 1);
  Mat3TransformVector(&v, &a, &v);
  ExpectVec(v, 4, 3, 1);
  // (x, y, 1) x m with a third column: the point is divided by it.
  const MATRIX3 h = {{{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}};
  VECTOR2 p = {3, -5};
  // (3, -5, 1) times h is (6, -10, 2); dividing by the third component 2 brings back (3, -5).
  Mat3TransformPoint2(&p, &h, &p);
  EXPECT_FLOAT_EQ(p.x, 3.0f);
  EXPECT_FLOAT_EQ(p.y, -5.0f);
  const MATRIX3 flat = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 0}}};
  p = {3, -5};
  Mat3TransformPoint2(&p, &flat, &p);
  EXPECT_FLOAT_EQ(p.x, 3.0f) << "a zero third component divides nothing";
}

TEST(MathMat4Project, RowOperations) {
  MATRIX4 m;
  Mat4Identity(&m);
  m.m[3][1] = 2.0f;
  // Each row adds 0.5 times its y to x and 1.0 times its y to y. Row 3 starts with y = 2, so x
  // becomes 1 and y becomes 4; x has to use the old y, or it would come out as 2.
  Mat4ShearScaleY(&m, 0.5f, 1.0f);
  EXPECT_FLOAT_EQ(m.m[1][0], 0.5f);
  EXPECT_FLOAT_EQ(m.m[1][1], 2.0f);
  EXPECT_FLOAT_EQ(m.m[3][0], 1.0f);
  EXPECT_FLOAT_EQ(m.m[3][1], 4.0f);
  Mat4Identity(&m);
  // The distance goes in as its reciprocal, 1 / 4, in the column that feeds w, and the depth term
  // m[2][2] drops to 0.
  Mat4ApplyPerspective(&m, 4.0f);
  EXPECT_FLOAT_EQ(m.m[2][3], 0.25f);
  EXPECT_FLOAT_EQ(m.m[2][2], 0.0f);
  EXPECT_FLOAT_EQ(m.m[3][3], 1.0f);
}

TEST(MathMat4Project, PointsAndDivisions) {
  MATRIX4 m;
  Mat4Identity(&m);
  m.m[2][3] = 1.0f;  // w = z + 1
  VECTOR3 p(2, 4, 1), out;
  Mat4ProjectPoint(&p, &m, &out);
  // Depth comes back as (z + 400) / w, here (1 + 400) / 2, while x and y are just divided by w =
  // 2.
  ExpectVec(out, 1, 2, 401.0f / 2);
  m.m[2][3] = 0.0f;
  m.m[3][3] = 0.0f;  // w = 0: no division
  Mat4ProjectPoint(&p, &m, &out);
  ExpectVec(out, 2, 4, 401);

  // x and y become value x s / z, so (2, 4) with s = 3 and z = 2 gives (3, 6). A z of 0 is
  // replaced by 1, also in the stored vector, which avoids dividing by zero. A negative z flips
  // both signs.
  struct Case {
    VECTOR3 v;
    float s, x, y, z;
  } cases[] = {{{2, 4, 2}, 3, 3, 6, 2}, {{2, 4, 0}, 3, 6, 12, 1}, {{-1, 1, -4}, 8, 2, -2, -4}};
  for (Case &c : cases) {
    Vec3PerspectiveDivide(&c.v, c.s);
    ExpectVec(c.v, c.x, c.y, c.z);
  }
}

TEST(MathMat4Project, ForwardPitchReadsTheMinusXAxis) {
  MATRIX4 m;
  Mat4Identity(&m);
  // The pitch is the arc cosine of the axis's y part: a level axis has y = 0 and gives a quarter
  // turn, a vertical one has y = 1 and gives 0.
  EXPECT_NEAR(Mat4GetForwardPitch(&m), MATH_HALF_PI, 1e-6f);
  Mat4RotateZ(&m, -MATH_HALF_PI);  // -x turns to +y
  EXPECT_NEAR(Mat4GetForwardPitch(&m), 0.0f, 1e-3f);
  // Adding 5 takes y far beyond 1, where an arc cosine has no value.
  m.m[3][1] = 5.0f;  // clamped, never NaN
  EXPECT_EQ(Mat4GetForwardPitch(&m), 0.0f);
}

TEST(MathMat4View, MoreProjectionBuilders) {
  MATRIX4 m;
  VECTOR3 p;
  // Mat4ProjectPoint adds 400 / w to the depth; taking that off again leaves plain z / w. The
  // lambda refers to m, so it measures whichever matrix was built last.
  auto depth = [&](float z) {
    const VECTOR3 point(0, 0, z);
    Mat4ProjectPoint(&point, &m, &p);
    return (p.z - 400.0f * (1.0f / (z * m.m[2][3] + m.m[3][3])));
  };
  // Right-handed, so the visible range lies on negative z: -1 is near with depth 0, -11 is far
  // with depth 1. The bottom right pixel lands at (1, -1).
  Mat4OrthoScreenRH(&m, 640, 480, 1, 11);
  VECTOR3 corner(640, 480, -1), c;
  Mat4TransformPoint(&corner, &m, &c);
  ExpectVec(c, 1, -1, 0);
  EXPECT_NEAR(depth(-11), 1.0f, 1e-5f);
  Mat4PerspectiveTanLH(&m, MATH_HALF_PI, 2, 1, 100);
  // The tangent of half the angle is 1, and the aspect of 2 halves the x scale.
  EXPECT_NEAR(m.m[0][0], 0.5f, 1e-5f);
  EXPECT_NEAR(depth(1), 0.0f, 1e-5f);
  EXPECT_NEAR(depth(100), 1.0f, 1e-5f);
  // The signed form spreads depth from -1 at the near plane to 1 at the far plane, not from 0.
  Mat4PerspectiveTanRHSigned(&m, MATH_HALF_PI, 1, 1, 100);
  EXPECT_NEAR(depth(-1), -1.0f, 1e-5f);
  EXPECT_NEAR(depth(-100), 1.0f, 1e-4f);
  // With an angle of 0 the tangent is held at 0.0001, hence 10000 rather than a division by zero.
  // No far plane is given: depth is 0 at z = 2 and approaches 1 with distance.
  Mat4PerspectiveTanInfiniteLH(&m, 0, 1, 2);
  EXPECT_FLOAT_EQ(m.m[1][1], 10000.0f);
  EXPECT_NEAR(depth(2), 0.0f, 1e-5f);
  EXPECT_NEAR(depth(1e6f), 1.0f, 1e-5f);
}

TEST(MathMat4View, TargetViewsTurnedByTheirOffsets) {
  // The target is straight ahead on +z, and ahead lies 5 units from the eye on +x, so a quarter
  // turn should bring ahead to (0, 0, 5) in view space.
  const VECTOR3 eye(1, 2, 3), target(1, 2, 13), ahead(6, 2, 3);
  MATRIX4 plain, turned, offset;
  Mat4ViewFromTarget(&plain, &eye, &target, 0.3f);
  Mat4ViewFromTargetTurned(&turned, &eye, &target, 0.3f, 0.0f);
  ExpectMatNear(plain, turned, 1e-6f);
  // A quarter turn of heading looks along +x; the roll spins about that line.
  Mat4ViewFromTargetTurned(&turned, &eye, &target, 0.3f, MATH_HALF_PI);
  Mat4ViewFromTargetOffset(&offset, &eye, &target, MATH_HALF_PI, 0.0f);
  VECTOR3 seen;
  ExpectVec(*Mat4TransformPoint(&ahead, &turned, &seen), 0, 0, 5, 1e-4f);
  ExpectVec(*Mat4TransformPoint(&ahead, &offset, &seen), 0, 0, 5, 1e-4f);
  // A pitch offset tilts the line of sight off the target's.
  Mat4ViewFromTargetOffset(&offset, &eye, &target, 0.0f, 0.5f);
  Mat4TransformPoint(&target, &offset, &seen);
  // Only the size of the tilt is checked, not whether it goes up or down.
  EXPECT_NEAR(std::fabs(std::atan2(seen.y, seen.z)), 0.5f, 1e-4f);
  EXPECT_EQ(Box3TrueStubA() + Box3TrueStubB(), 2);
}

TEST(MathVec3Arc, AnglesByArcCosine) {
  struct Case {
    VECTOR3 v;
    float yz, xy;
  } cases[] = {
      {{0, 1, 0}, 0, 0},
      {{0, 0, -1}, -MATH_HALF_PI, -MATH_HALF_PI},
      {{1, 0, 1}, MATH_HALF_PI, -MATH_HALF_PI},
      {{-1, -1, 0}, MATH_PI, MATH_PI - MATH_PI / 4},
      {{1, 0, 0}, MATH_HALF_PI, -MATH_HALF_PI},  // no y-z part: c = 1
  };
  // Each angle is the arc cosine of y over the length within the plane. For y-z it turns negative
  // when z < 0; for x-y it is positive only when x < 0, so (-1,-1,0) gives +135 degrees. If the
  // length within the plane is 0 it is replaced by 1, which gives a quarter turn.
  for (const Case &c : cases) {
    EXPECT_NEAR(Vec3AngleYZ(&c.v), c.yz, 1e-5f) << c.v.x << "," << c.v.y << "," << c.v.z;
    EXPECT_NEAR(Vec3AngleXY(&c.v), c.xy, 1e-5f) << c.v.x << "," << c.v.y << "," << c.v.z;
  }
}

TEST(MathVec3Arc, ReflectionByRotationMatchesTheMirror) {
  const VECTOR3 n(0, 1, 0);
  for (VECTOR3 d : {VECTOR3(1, -1, 0), VECTOR3(0.3f, -2, 0.5f), VECTOR3(0, -1, 0)}) {
    VECTOR3 incoming = d, reflected, mirror;
    Vec3Normalize(&incoming);
    Vec3Reflect(&mirror, &incoming, &n);
    // v is passed as a copy because the call negates it in place; incoming is still needed for the
    // comparison.
    VECTOR3 v = incoming;
    float angle = -1;
    Vec3ReflectByRotation(&reflected, &v, &n, &angle);
    ExpectVec(v, -incoming.x, -incoming.y, -incoming.z);
    ExpectVec(reflected, mirror.x, mirror.y, mirror.z, 2e-3f);
    // The negated vector turns about the normal by twice the angle between them: (1,-1,0) stands
    // 45 degrees off n and turns by 90. The fmin keeps a dot product rounded above 1 from making
    // acos return NaN.
    EXPECT_NEAR(angle, 2 * std::acos(std::fmin(1.0f, Vec3Dot(&v, &n))), 1e-3f);
  }
  VECTOR3 zero(0, 0, 0), out;
  float angle = -1;
  Vec3ReflectByRotation(&out, &zero, &n, &angle);
  EXPECT_EQ(angle, 0.0f);
  ExpectVec(out, 0, 0, 0);
}

}  // namespace
