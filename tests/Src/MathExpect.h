// Tolerance checks on vectors and matrices shared by the maths tests.
#pragma once

#include <gtest/gtest.h>

#include "Src/MathMat4.h"

inline void ExpectVec(const VECTOR3 &v, float x, float y, float z, float tolerance = 1e-5f) {
  EXPECT_NEAR(v.x, x, tolerance);
  EXPECT_NEAR(v.y, y, tolerance);
  EXPECT_NEAR(v.z, z, tolerance);
}

inline void ExpectMatNear(const MATRIX4 &a, const MATRIX4 &b, float tolerance) {
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) EXPECT_NEAR(a.m[i][j], b.m[i][j], tolerance) << i << "," << j;
}
