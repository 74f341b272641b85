/*
 * Checks the damped smoothing that moves a value towards a target, first on the single spring,
 * then in the vector and pose forms, and last in the two types that drive springs themselves, a
 * kick and a random sway. State advances only through Update with a time step, and velocity
 * carries over between steps, so the order and length of the steps shape the results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Src/FltSpring.h"
#include "Src/MathSmooth.h"
#include "Src/SlSys.h"
#include "Src/SpringJolt.h"
#include "Src/SpringSway.h"

namespace {

TEST(FltSpring, OneStepFromRestMatchesTheReference) {
  FLTSPRING spring;
  EXPECT_EQ(spring.GetValue(), 0.0f);
  EXPECT_EQ(spring.smoothTime, 1.0f);
  spring.SetTarget(1.0f);
  spring.Update(0.5f);
  // With smooth time 1 and step 0.5 these are 2/2.715 and 1 - 2/2.715, where 2.715 is 1 + 1 + 0.48
  // + 0.235. A true exponential would give 0.735759 and 0.264241, outside the tolerance, so the
  // test pins the approximation.
  EXPECT_NEAR(spring.velocity, 0.736648f, 1e-6f);
  EXPECT_NEAR(spring.GetValue(), 0.263352f, 1e-6f);
}

TEST(FltSpring, StaysPutWithoutStepOrDistance) {
  FLTSPRING spring;
  spring.Reset(5.0f);
  for (int i = 0; i < 100; i++) spring.Update(0.016f);
  EXPECT_EQ(spring.GetValue(), 5.0f);
  EXPECT_EQ(spring.velocity, 0.0f);

  spring.SetValue(0.25f);
  spring.SetTarget(1.0f);
  // A real step comes first so that the spring has a velocity which the zero step could wrongly
  // apply.
  spring.Update(0.1f);
  float value = spring.GetValue(), velocity = spring.velocity;
  spring.Update(0.0f);
  EXPECT_EQ(spring.GetValue(), value);
  EXPECT_EQ(spring.velocity, velocity);
}

TEST(FltSpring, ZeroSmoothTimeSnapsToTheTarget) {
  // NAN fails every ordered comparison, so a plain "not above zero" test written as <= 0 would let
  // it through.
  for (float smoothTime : {0.0f, -1.0f, NAN}) {
    FLTSPRING spring;
    spring.SetSmoothTime(smoothTime);
    spring.SetTarget(3.0f);
    spring.Update(0.1f);
    EXPECT_EQ(spring.GetValue(), 3.0f);
    EXPECT_EQ(spring.velocity, 0.0f);
  }
}

TEST(FltSpring, ConvergesWithoutOvershoot) {
  FLTSPRING spring;
  spring.SetSmoothTime(0.3f);
  spring.SetTarget(10.0f);
  float previous = 0.0f;
  for (int i = 0; i < 300; i++) {
    spring.Update(1.0f / 60.0f);
    EXPECT_GE(spring.GetValue(), previous);
    EXPECT_LE(spring.GetValue(), 10.0f);
    previous = spring.GetValue();
  }
  EXPECT_NEAR(previous, 10.0f, 1e-3f);
}

TEST(SmoothDamp, VectorFormMatchesTheScalarForm) {
  VECTOR3 current(0, 1, 2), velocity(0, 0.5f, 0);
  float v[3] = {0, 0.5f, 0}, c[3] = {0, 1, 2};
  const float target[3] = {4, -1, 2};
  SmoothDampVec3(&current, target[0], target[1], target[2], &velocity, 0.7f, 0.05f);
  // The comparison below is exact, so both forms must do the same arithmetic on each axis.
  for (int i = 0; i < 3; i++) c[i] = SmoothDamp(c[i], target[i], &v[i], 0.7f, 0.05f);
  EXPECT_EQ(current.x, c[0]);
  EXPECT_EQ(current.y, c[1]);
  EXPECT_EQ(current.z, c[2]);
  EXPECT_EQ(velocity.y, v[1]);
}

TEST(SmoothDamp, PoseMatrixIsTheRotationMovedToThePosition) {
  SMOOTHPOSE pose = {};
  pose.smoothTime = 0.5f;
  pose.targetPos.Set(1, 2, 3);
  pose.targetAngles.Set(0, 1.570796f, 0); // a quarter turn about y
  pose.Update(0.1f);
  EXPECT_GT(pose.pos.x, 0.0f);
  EXPECT_LT(pose.pos.x, 1.0f);
  pose.Snap();
  MATRIX4 m;
  pose.GetMatrix(&m);
  // The quarter turn takes (0, 0, 1) to (1, 0, 0), and adding the position (1, 2, 3) gives (2, 2,
  // 3).
  VECTOR3 forward(0, 0, 1), out;
  Mat4TransformPoint(&forward, &m, &out);
  EXPECT_NEAR(out.x, 2.0f, 1e-5f);
  EXPECT_NEAR(out.y, 2.0f, 1e-5f);
  EXPECT_NEAR(out.z, 3.0f, 1e-5f);
}

TEST(SpringJolt, KickHoldsThenRecoversFromTheFirstLongStep) {
  SPRINGJOLT jolt;
  EXPECT_EQ(jolt.GetValue(), 0.0f);
  jolt.SetKick(-0.5f, 0.025f, 0.2f);
  EXPECT_EQ(jolt.GetValue(), -0.5f);
  jolt.Update(0.02f); // longer than the hold: recovery starts at once
  EXPECT_EQ(jolt.spring.target, 0.0f);
  EXPECT_EQ(jolt.spring.smoothTime, 0.2f);
  EXPECT_GT(jolt.GetValue(), -0.5f);
  for (int i = 0; i < 200; i++) jolt.Update(0.02f);
  EXPECT_NEAR(jolt.GetValue(), 0.0f, 1e-4f);

  jolt.Kick(); // short steps hold the kick value
  jolt.Update(0.004f);
  EXPECT_EQ(jolt.GetValue(), -0.5f);
  jolt.Reset();
  EXPECT_EQ(jolt.GetValue(), 0.0f);
  EXPECT_EQ(jolt.timer, 0.0f);
}

TEST(SpringSway, StaysWithinItsAmplitudes) {
  // A fixed random state makes the ten simulated seconds repeatable.
  SlRandSetState(99);
  SPRINGSWAY sway;
  for (int i = 0; i < 600; i++) {
    sway.Update(1.0f / 60.0f);
    EXPECT_GE(sway.timer, 0.0f);
    EXPECT_LE(sway.timer, 1.0f);
    for (const FLTSPRING &spring : sway.springs) {
      EXPECT_LE(std::fabs(spring.target), 0.1f);
      EXPECT_LE(std::fabs(spring.GetValue()), 0.1f);
    }
  }
}

} // namespace
