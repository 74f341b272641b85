/*
 * Checks turning a screen position into a world-space ray. The setters store view, field of view
 * and aspect, and PickRay or PickRayGeneral combines them: x and y from -1 to 1 choose a point 0.2
 * in front of the camera, which becomes the origin, and the direction leads on from there.
 * Settings last from one test to the next, so later tests set what they depend on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Src/I3dWideScale.h"
#include "Src/MathMat4View.h"
#include "Src/MathPick.h"
#include "Src/SlLog.h"
#include "MathExpect.h"
#include "support/LogRestore.h"

// The picking state is one per program: the first case sees it untouched.

namespace {

TEST(MathPick, BeforeAnyCameraTheViewIsTheIdentity) {
  MATRIX4 identity;
  Mat4Identity(&identity);
  EXPECT_EQ(Mat4IsIdentity(PickGetView()), 1);
  VECTOR3 origin, direction;
  ASSERT_TRUE(PickRay(0, 0, &origin, &direction));
  ExpectVec(origin, 0, 0, 0.2f);
  ExpectVec(direction, 0, 0, 1);
}

TEST(MathPick, RayThroughTheScreenCentreAndCorners) {
  MATRIX4 identity;
  PickSetView(Mat4Identity(&identity));
  PickSetFov(1.570796f); // tan(fov / 2) = 1
  PickSetAspectValue(2.0f);
  VECTOR3 origin(7, 7, 7), direction(7, 7, 7);
  ASSERT_TRUE(PickRay(0, 0, &origin, &direction));
  ExpectVec(origin, 0, 0, 0.2f);
  ExpectVec(direction, 0, 0, 1);

  ASSERT_TRUE(PickRay(1, 1, &origin, &direction)); // bounds allowed
  // With a tangent of 1 and aspect 2, the corner is (0.2 x 2, 0.2, 0.2). The direction (2, 1, 1)
  // has length root 6, hence n.
  ExpectVec(origin, 0.4f, 0.2f, 0.2f, 1e-5f);
  const float n = 1.0f / std::sqrt(6.0f);
  ExpectVec(direction, 2 * n, n, n, 1e-4f);

  struct Off {
    float x, y;
  } off[] = {{1.0001f, 0}, {0, -1.0001f}, {-2, 0}, {0, 5}};
  for (const Off &o : off) {
    // A refused position must leave both outputs as they were, so they start with recognisable
    // values.
    VECTOR3 keep(7, 7, 7), keepDir(8, 8, 8);
    EXPECT_FALSE(PickRay(o.x, o.y, &keep, &keepDir));
    EXPECT_FALSE(PickRayGeneral(o.x, o.y, &keep, &keepDir));
    ExpectVec(keep, 7, 7, 7, 0);
    ExpectVec(keepDir, 8, 8, 8, 0);
  }
}

TEST(MathPick, RayFollowsTheStoredCamera) {
  // Camera at (10, 0, 0) looking along -x.
  const VECTOR3 eye(10, 0, 0), target(0, 0, 0), up(0, 1, 0);
  MATRIX4 view;
  PickSetView(Mat4LookAt(&view, &eye, &target, &up));
  PickSetFov(1.0f);
  VECTOR3 origin, direction;
  ASSERT_TRUE(PickRay(0, 0, &origin, &direction));
  // The origin lies 0.2 from the eye along the view: 10 - 0.2 = 9.8.
  ExpectVec(origin, 9.8f, 0, 0, 1e-4f);
  ExpectVec(direction, -1, 0, 0, 1e-5f);

  // A view with scale needs the general inverse.
  view.m[0][0] *= 2;
  view.m[1][1] *= 2;
  view.m[2][2] *= 2;
  PickSetView(&view);
  ASSERT_TRUE(PickRayGeneral(0, 0, &origin, &direction));
  ExpectVec(direction, -1, 0, 0, 1e-5f);

  MATRIX4 singular = {};
  PickSetView(&singular);
  TmbLogRestore logRestore;
  SlLogSetOutputs(0); // the inverse logs its failure
  // Without an inverse there is no way back to world space, so the call reports false.
  EXPECT_FALSE(PickRayGeneral(0, 0, &origin, &direction));
}

TEST(MathPick, AspectFromTheScreenSize) {
  // The expected value below takes 640 / 480 unscaled, which holds only at a wide scale of 1.
  EXPECT_EQ(I3dGetWideScale(), 1.0f);
  PickSetAspect(640, 480);
  MATRIX4 identity;
  PickSetView(Mat4Identity(&identity));
  PickSetFov(1.570796f);
  VECTOR3 origin, direction;
  ASSERT_TRUE(PickRay(1, 0, &origin, &direction));
  EXPECT_NEAR(origin.x, 0.2f * 640.0f / 480.0f, 1e-6f);
  PickSetAspect(640, 0); // a minimised window keeps the old aspect
  ASSERT_TRUE(PickRay(1, 0, &origin, &direction));
  EXPECT_NEAR(origin.x, 0.2f * 640.0f / 480.0f, 1e-6f);
}

} // namespace
