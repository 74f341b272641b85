/*
 * Checks the spline helpers and the projectile and drag steps against values worked out by hand.
 * The spline tests share four fixed points and mostly look at the ends of the curve, where the
 * answer is known exactly. The motion tests run one step on a velocity and compare what was
 * written back through the pointers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Src/MathMotion.h"
#include "Src/MathSpline.h"
#include "MathExpect.h"

namespace {

const VECTOR3 p0(0, 0, 0), p1(1, 2, 0), p2(3, 2, 1), p3(4, 0, 1);

TEST(MathSpline, CatmullRomRunsFromP1ToP2) {
  VECTOR3 out;
  ExpectVec(*Vec3CatmullRom(&out, &p0, &p1, &p2, &p3, 0.0f), 1, 2, 0);
  ExpectVec(*Vec3CatmullRom(&out, &p0, &p1, &p2, &p3, 1.0f), 3, 2, 1);
  // Evenly spaced collinear points: constant speed.
  const VECTOR3 a(0, 0, 0), b(1, 0, 0), c(2, 0, 0), d(3, 0, 0);
  for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) EXPECT_NEAR(Vec3CatmullRom(&out, &a, &b, &c, &d, t)->x, 1 + t, 1e-6f);
}

TEST(MathSpline, CatmullRomLengthIsNeverShorterThanTheChord) {
  float chord = Vec3Distance(&p1, &p2);
  EXPECT_EQ(Vec3CatmullRomLength(&p0, &p1, &p2, &p3, 1), chord);
  float previous = chord;
  // Each count divides the next, so with evenly spaced parameters the finer polyline passes
  // through the coarser one's points and cannot be shorter. The 1e-5 allows for rounding in the
  // longer sums.
  for (int n : {2, 8, 64}) {
    float length = Vec3CatmullRomLength(&p0, &p1, &p2, &p3, n);
    EXPECT_GE(length, previous - 1e-5f) << n;
    previous = length;
  }
  EXPECT_EQ(Vec3CatmullRomLength(&p0, &p1, &p2, &p3, 0), 0.0f);
}

TEST(MathSpline, HermiteEndsAtItsPoints) {
  VECTOR3 out, m0(1, 0, 0), m1(0, 1, 0);
  ExpectVec(*Vec3Hermite(&out, &p1, &p2, &m0, &m1, 0.0f), 1, 2, 0);
  ExpectVec(*Vec3Hermite(&out, &p1, &p2, &m0, &m1, 1.0f), 3, 2, 1);
}

TEST(MathSpline, KochanekBartelsTangents) {
  const VECTOR3 prev(0, 0, 0), key(1, 0, 0), next(3, 0, 0);
  VECTOR3 in, out;
  // No tension, continuity or bias, equal spans: both are the mean of the two chords.
  EXPECT_EQ(Vec3KochanekBartels(&in, &out, &prev, &key, &next, 0, 0, 0, 1, 1), &out);
  ExpectVec(in, 1.5f, 0, 0);
  ExpectVec(out, 1.5f, 0, 0);
  // Full tension flattens both.
  Vec3KochanekBartels(&in, &out, &prev, &key, &next, 1, 0, 0, 1, 1);
  ExpectVec(in, 0, 0, 0);
  // Two spans of zero length: no division by zero.
  Vec3KochanekBartels(&in, &out, &prev, &key, &next, 0, 0, 0, 0, 0);
  EXPECT_TRUE(std::isfinite(in.x) && std::isfinite(out.x));
  // Zero spans give the same tangent as equal spans: (1 + 2) / 2 = 1.5.
  ExpectVec(out, 1.5f, 0, 0);
}

TEST(MathMotion, ProjectileStepUsesTheVelocityBeforeTheStep) {
  VECTOR3 velocity(1, 10, 0), position(0, 0, 0), down(0, -1, 0);
  ProjectileStep(&velocity, &position, &down, 2.0f, 9.8f);
  // y = 10 * 2 - 9.8 * 2 * 2 / 2 = 0.4; starting from the reduced speed would land lower.
  ExpectVec(position, 2, 20 - 19.6f, 0, 1e-4f);
  ExpectVec(velocity, 1, 10 - 19.6f, 0, 1e-4f);
}

TEST(MathMotion, DragSlowsAlongTheRelativeVelocity) {
  const VECTOR3 ax(0, 0, 1), ay(1, 0, 0), az(0, 1, 0), k(1, 1, 1), still(0, 0, 0);
  VECTOR3 velocity(2, 0, 0);
  // r = (2, 0, 0): drag x = k.x (dt / 2) c2^3 / |r| = 1 * 0.5 * 8 / 2 = 2
  DragStep(&velocity, &velocity, &still, 1.0f, &k, &ax, &ay, &az);
  ExpectVec(velocity, 0, 0, 0);

  velocity.Set(2, 0, 0);
  VECTOR3 wind(-2, 0, 0); // moving with the medium: no drag
  // The wind is added to the velocity, so r = 2 + -2 = 0.
  DragStep(&velocity, &velocity, &wind, 1.0f, &k, &ax, &ay, &az);
  ExpectVec(velocity, 2, 0, 0);

  // Unclamped drag would again take off 2; the limit lets only 0.5 through, leaving 1.5.
  DragStepClamped(&velocity, &velocity, &still, 1.0f, &k, &ax, &ay, &az, 0.5f);
  ExpectVec(velocity, 1.5f, 0, 0, 0.01f);
}

} // namespace
