/*
 * Checks the 4x4 matrices that carry points from model to view to screen. Vectors are rows on the
 * left, so axes sit in rows 0 to 2, translation in row 3, and in a product the left matrix acts
 * first. The tests build rotations, views and projections and send known points through them,
 * while RandomAffine feeds those on inverses and shared operands. A tolerance of 0 is used where
 * two paths should give equal numbers, a small one where rounding is expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "Src/MathMat4.h"
#include "Src/MathMat4Inverse.h"
#include "Src/MathMat4View.h"
#include "Src/SlLog.h"
#include "MathExpect.h"
#include "support/LogRestore.h"
#include "support/TestSupport.h"

namespace {

// A random rotation, scale and translation, fixed by the generator's seed.
MATRIX4 RandomAffine(std::mt19937 &rng) {
  // Scales start at 0.3, away from 0, so that no axis collapses and an inverse exists.
  std::uniform_real_distribution<float> angle(-3.0f, 3.0f), scale(0.3f, 3.0f), move(-50.0f, 50.0f);
  MATRIX4 m;
  Mat4Identity(&m);
  m.m[0][0] = scale(rng);
  m.m[1][1] = scale(rng);
  m.m[2][2] = scale(rng);
  Mat4RotateX(&m, angle(rng));
  Mat4RotateY(&m, angle(rng));
  Mat4RotateZ(&m, angle(rng));
  m.m[3][0] = move(rng);
  m.m[3][1] = move(rng);
  m.m[3][2] = move(rng);
  return m;
}

TEST(MathMat4, RotationsAreRightHanded) {
  // A quarter turn takes y to z about x, z to x about y, and x to y about z. Swapping the sign of
  // one rotation would send its axis to the negative side.
  struct Case {
    MATRIX4 *(*rotate)(MATRIX4 *, float);
    VECTOR3 from, to;
  } cases[] = {
      {Mat4RotateX, {0, 1, 0}, {0, 0, 1}},
      {Mat4RotateY, {0, 0, 1}, {1, 0, 0}},
      {Mat4RotateZ, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Case &c : cases) {
    MATRIX4 m;
    c.rotate(Mat4Identity(&m), 1.570796f);
    VECTOR3 out;
    Mat4TransformPoint(&c.from, &m, &out);
    ExpectVec(out, c.to.x, c.to.y, c.to.z);
  }
}

TEST(MathMat4, EulerWithOneAngleEqualsThatRotation) {
  MATRIX4 euler, single;
  // The three angles turn about z, x and y in that argument order. With the other two at 0 the
  // result has to match the single rotation without any tolerance.
  ExpectMatNear(*Mat4FromEuler(&euler, 0.7f, 0, 0), *Mat4RotateZ(Mat4Identity(&single), 0.7f), 0);
  ExpectMatNear(*Mat4FromEuler(&euler, 0, 0.7f, 0), *Mat4RotateX(Mat4Identity(&single), 0.7f), 0);
  ExpectMatNear(*Mat4FromEuler(&euler, 0, 0, 0.7f), *Mat4RotateY(Mat4Identity(&single), 0.7f), 0);
}

TEST(MathMat4, MultiplyAppliesTheLeftMatrixFirst) {
  // Translate by +x, then rotate a quarter turn about y: (0,0,0) -> (1,0,0) -> (0,0,-1).
  MATRIX4 move, turn, both;
  Mat4Identity(&move);
  move.m[3][0] = 1;
  Mat4RotateY(Mat4Identity(&turn), 1.570796f);
  // In the other order the origin would stay put under the turn and end at (1, 0, 0).
  Mat4Multiply(&move, &turn, &both);
  VECTOR3 origin(0, 0, 0), out;
  ExpectVec(*Mat4TransformPoint(&origin, &both, &out), 0, 0, -1);
}

TEST(MathMat4, ScaleTranslateScalesAboutTheOriginThenMoves) {
  MATRIX4 m;
  // The filler reads as a huge float, about 3.4e38, so an element left unwritten can't pass for 0
  // or 1.
  memset(&m, 0x7F, sizeof m);  // every element written
  const VECTOR3 at(4, -2, 7), p(1, 2, -3), v(0, 1, 0);
  Mat4ScaleTranslate(&m, 3, &at);
  VECTOR3 out;
  // 3 x (1, 2, -3) + (4, -2, 7) = (7, 4, -2). The direction below is scaled the same way but not
  // moved.
  ExpectVec(*Mat4TransformPoint(&p, &m, &out), 7, 4, -2);
  ExpectVec(*Mat4TransformVector(&v, &m, &out), 0, 3, 0);
  EXPECT_EQ(m.m[0][3] + m.m[1][3] + m.m[2][3], 0);
  EXPECT_EQ(m.m[3][3], 1);
}

TEST(MathMat4, FromAxesPutsTheAxesInRowsBothWays) {
  const VECTOR3 x(1, 2, 3), y(4, 5, 6), z(7, 8, 9);
  // Both builders have the same signature and must fill the matrix alike and return it.
  for (auto build : {Mat4FromAxes, Mat4FromAxesRows}) {
    MATRIX4 m;
    memset(&m, 0x7F, sizeof m);  // every element written
    ASSERT_EQ(build(&m, &x, &y, &z), &m);
    const float want[4][4] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {0, 0, 0, 1}};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        EXPECT_EQ(m.m[r][c], want[r][c]) << r << "," << c;
  }
}

TEST(MathMat4, OutputsMayBeTheirInputs) {
  std::mt19937 rng(7);
  MATRIX4 a = RandomAffine(rng), b = RandomAffine(rng), expected;
  Mat4Multiply(&a, &b, &expected);
  // Each operand gets its turn as the output. A multiply that wrote its result straight into the
  // matrix would read elements it had already replaced.
  MATRIX4 left = a, right = b;
  ExpectMatNear(*Mat4Multiply(&left, &b, &left), expected, 0);
  ExpectMatNear(*Mat4Multiply(&a, &right, &right), expected, 0);

  MATRIX4 t = a, transposed;
  Mat4Transpose(&a, &transposed);
  ExpectMatNear(*Mat4Transpose(&t, &t), transposed, 0);

  // A point takes the translation and a direction doesn't, so each has its own expected value;
  // both are then computed again into their own input.
  VECTOR3 p(1, 2, 3), q(1, 2, 3), expectedPoint, expectedVector;
  Mat4TransformPoint(&p, &a, &expectedPoint);
  Mat4TransformVector(&q, &a, &expectedVector);
  Mat4TransformPoint(&p, &a, &p);
  Mat4TransformVector(&q, &a, &q);
  ExpectVec(p, expectedPoint.x, expectedPoint.y, expectedPoint.z, 0);
  ExpectVec(q, expectedVector.x, expectedVector.y, expectedVector.z, 0);

  MATRIX4 inverse, inPlace = a, rigid = a, rigidExpected;
  Mat4Inverse(&a, &inverse);
  Mat4Inverse(&inPlace, &inPlace);
  ExpectMatNear(inPlace, inverse, 0);
  // The matrix has scale, which a rigid inverse doesn't allow for, so this only compares the
  // in-place call with the separate one. It says nothing about the result being a true inverse.
  Mat4InvertRigid(&a, &rigidExpected);
  ExpectMatNear(*Mat4InvertRigid(&rigid, &rigid), rigidExpected, 0);
}

TEST(MathMat4, InverseTimesMatrixIsIdentityForRandomAffineMatrices) {
  std::mt19937 rng(20261214);
  for (int i = 0; i < 200; i++) {
    MATRIX4 m = RandomAffine(rng), inverse, product, identity;
    // 0 means success; on a failure there would be nothing useful to multiply, so the test stops
    // here.
    ASSERT_EQ(Mat4Inverse(&m, &inverse), 0);
    ExpectMatNear(*Mat4Multiply(&inverse, &m, &product), *Mat4Identity(&identity), 1e-4f);
  }
}

TEST(MathMat4, RigidInverseUndoesRotationAndTranslation) {
  MATRIX4 m, inverse;
  Mat4Identity(&m);
  m.m[3][0] = 1;
  m.m[3][1] = 2;
  m.m[3][2] = 3;
  Mat4InvertRigid(&m, &inverse);
  // Without rotation the inverse is the negated translation, with no rounding at all.
  EXPECT_EQ(inverse.m[3][0], -1.0f);
  EXPECT_EQ(inverse.m[3][1], -2.0f);
  EXPECT_EQ(inverse.m[3][2], -3.0f);

  Mat4RotateY(&m, 0.9f);
  Mat4RotateX(&m, -0.4f);
  Mat4InvertRigid(&m, &inverse);
  VECTOR3 p(4, -5, 6), moved, back;
  Mat4TransformPoint(&p, &m, &moved);
  // With rotation the point is sent out and brought back, which fails if the translation isn't
  // turned back along with the axes.
  ExpectVec(*Mat4TransformPoint(&moved, &inverse, &back), 4, -5, 6, 1e-4f);
}

TEST(MathMat4, SingularInverseFailsWithIdentityAndLogs) {
  TmbTempDir dir;
  const std::string logPath = dir.File("log.txt");
  // Declared after dir, so it is destroyed first: the log settings are dealt with while the
  // directory object still exists.
  TmbLogRestore logRestore;
  SlLogSetFile(logPath.c_str());
  SlLogSetOutputs(SLLOG_TOFILE);
  SlLogSetLevels(SLLOG_GFX);

  MATRIX4 zero = {}, flat, out, identity;
  Mat4Identity(&flat);
  flat.m[1][1] = 0; // squashes y
  Mat4Identity(&identity);
  for (const MATRIX4 *m : {&zero, &flat}) {
    // Reset before each call, so the identity found afterwards must have been written by the
    // failing Mat4Inverse. A caller that ignores the -1 therefore goes on with an identity.
    out = zero;
    EXPECT_EQ(Mat4Inverse(m, &out), -1);
    ExpectMatNear(out, identity, 0);
  }
  SlLogSetOutputs(0);
  EXPECT_NE(TmbReadFile(logPath).find("Mat4Inverse(): Non-singular matrix, no inverse!"), std::string::npos);
}

TEST(MathMat4, DeterminantsAndAdjoint) {
  // 1 x 4 - 2 x 3 = -2, and the diagonal below gives 2 x 3 x 4 = 24.
  EXPECT_EQ(Mat2Determinant(1, 2, 3, 4), -2.0f);
  EXPECT_EQ(Mat3Determinant(2, 0, 0, 0, 3, 0, 0, 0, 4), 24.0f);
  MATRIX4 m;
  Mat4Identity(&m);
  m.m[0][0] = 2;
  m.m[1][1] = 3;
  m.m[2][2] = 4;
  // Translation doesn't alter the determinant, so it stays 24.
  m.m[3][0] = 5;
  EXPECT_EQ(Mat4Determinant(&m), 24.0f);
  MATRIX4 adjoint, product;
  // A matrix times its adjoint is the determinant times the identity, which puts 24 on the
  // diagonal. The other elements aren't compared.
  Mat4Multiply(&m, Mat4Adjoint(&m, &adjoint), &product);
  for (int i = 0; i < 4; i++) EXPECT_NEAR(product.m[i][i], 24.0f, 1e-4f);
}

TEST(MathMat4, IdentityTestsAndTheirBounds) {
  MATRIX4 m;
  Mat4Identity(&m);
  EXPECT_EQ(Mat4IsIdentity(&m), 1);
  // The exact test refuses any difference, while the near one still accepts 0.0001 itself and
  // refuses 0.00011.
  m.m[2][1] = 0.0001f;
  EXPECT_EQ(Mat4IsIdentity(&m), 0);
  EXPECT_EQ(Mat4IsNearIdentity(&m), 1);
  m.m[2][1] = 0.00011f;
  EXPECT_EQ(Mat4IsNearIdentity(&m), 0);
}

TEST(MathMat4, PitchAndHeadingReadBackFromTheForwardRow) {
  MATRIX4 m;
  Mat4RotateY(Mat4Identity(&m), 1.0f);
  EXPECT_NEAR(Mat4GetHeading(&m), 1.0f, 1e-5f);
  Mat4RotateY(Mat4Identity(&m), -1.0f);
  // Headings are returned from 0 up to a full turn, so -1 reads back as 2 pi - 1.
  EXPECT_NEAR(Mat4GetHeading(&m), 6.283185f - 1.0f, 1e-5f);
  // Pitch is measured from straight up: a level forward row gives a quarter turn and a vertical
  // one gives 0.
  EXPECT_NEAR(Mat4GetPitch(&m), 1.570796f, 1e-5f);

  // Rounding beyond 1 and a vertical forward row: no NaN.
  Mat4Identity(&m);
  m.m[2][0] = 0;
  m.m[2][1] = 1.0000001f;
  m.m[2][2] = 0;
  // A y just above 1 has to be clamped before the arc cosine. With x and z both 0 there is no
  // heading to find, and 0 is returned.
  EXPECT_EQ(Mat4GetPitch(&m), 0.0f);
  EXPECT_EQ(Mat4GetHeading(&m), 0.0f);
}

TEST(MathMat4, LookAtAndViewFromTargetPutTheTargetOnPlusZ) {
  const VECTOR3 eye(3, 4, -5), target(-2, 1, 7), up(0, 1, 0);
  const float distance = Vec3Distance(&eye, &target);
  MATRIX4 look, view;
  Mat4LookAt(&look, &eye, &target, &up);
  Mat4ViewFromTarget(&view, &eye, &target, 0.0f);
  VECTOR3 out;
  ExpectVec(*Mat4TransformPoint(&eye, &look, &out), 0, 0, 0, 1e-4f);
  // A view only turns and moves, so the target's depth must equal its distance from the eye, with
  // nothing left on x or y.
  ExpectVec(*Mat4TransformPoint(&target, &look, &out), 0, 0, distance, 1e-4f);
  ExpectVec(*Mat4TransformPoint(&target, &view, &out), 0, 0, distance, 1e-3f);
}

TEST(MathMat4, ProjectionElements) {
  MATRIX4 m;
  Mat4PerspectiveFovTan(&m, 0.0f, 1.0f, 1.0f, 100.0f);
  // The tangent of a zero angle is held at 0.0001, so the scale is 10000 and not infinite.
  EXPECT_EQ(m.m[1][1], 10000.0f);
  Mat4PerspectiveFovLH(&m, 1.570796f, 2.0f, 1.0f, 101.0f);
  EXPECT_NEAR(m.m[1][1], 1.0f, 1e-6f);
  EXPECT_NEAR(m.m[0][0], 0.5f, 1e-6f);
  // Near plane to depth 0, far plane to depth 1.
  EXPECT_NEAR(1.0f * m.m[2][2] + m.m[3][2], 0.0f, 1e-5f);
  // w equals z in this projection, so the far depth has to be divided by 101. At the near plane z
  // is 1 and the division changes nothing.
  EXPECT_NEAR((101.0f * m.m[2][2] + m.m[3][2]) / 101.0f, 1.0f, 1e-5f);

  // Orthographic depth runs 0 to 1 from near to far: +z left-handed, -z right-handed.
  VECTOR3 out;
  struct Ortho {
    MATRIX4 *(*build)(MATRIX4 *, float, float, float, float);
    float nearZ, farZ;
  } orthos[] = {{Mat4OrthoLH, 1, 11}, {Mat4OrthoRH, -1, -11}};
  for (const Ortho &o : orthos) {
    o.build(&m, 4, 2, 1, 11);
    // Width 4 and height 2 put the edges at x = 2 and y = 1. Opposite corners at the near and far
    // planes check the signs of x and y and both ends of the depth range together.
    VECTOR3 nearCorner(2, 1, o.nearZ), farCorner(-2, -1, o.farZ);
    ExpectVec(*Mat4TransformPoint(&nearCorner, &m, &out), 1, 1, 0);
    ExpectVec(*Mat4TransformPoint(&farCorner, &m, &out), -1, -1, 1);
  }

  // Pixel (0, 0) is the top-left corner, (w, h) the bottom right.
  Mat4OrthoScreen(&m, 640, 480, 0, 200);
  VECTOR3 corner(640, 480, 0);
  ExpectVec(*Mat4TransformPoint(&corner, &m, &out), 1, -1, 0);
  Mat4ScreenProjection(&m, 640, 480);
  ExpectVec(*Mat4TransformPoint(&corner, &m, &out), 1, -1, 0);
}

} // namespace
