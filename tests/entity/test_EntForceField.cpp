#include <gtest/gtest.h>

#include "entity/EntForceField.h"

namespace {

TEST(EntForceField, StrengthAndDirectionByDistance) {
  struct Case {
    bool radial, horizontal;
    VECTOR3 point;
    float strength;
    VECTOR3 force;
  } cases[] = {
      {true, false, {1, 0, 0}, 10, {10, 0, 0}},          // inside the inner radius
      {true, false, {0, 6, 0}, 5, {0, 5, 0}},            // half-way out
      {true, false, {0, 0, -8}, 0, {0, 0, 0}},           // at the outer radius
      {true, false, {0, 0, 9}, 0, {0, 0, 0}},            // beyond it
      {true, true, {0, 50, 3}, 10, {0, 0, 10}},          // height does not count
      {false, false, {0, 0, 6}, 5, {5, 0, 0}},           // along the field's direction
      {false, true, {3, 0, 0}, 10, {10, 0, 0}},
      {true, false, {0, 0, 0}, 10, {0, 0, 0}},           // at the centre: no direction
  };
  for (const Case &c : cases) {
    ENTFORCEFIELD field = {{0, 0, 0}, 4, 8, 10, c.radial, {2, 2, 0}, c.horizontal};
    VECTOR3 force;
    const VECTOR3 at = c.point;
    if (!c.radial)
      field.direction = c.horizontal ? VECTOR3(1, 3, 0) : VECTOR3(2, 0, 0);
    EXPECT_FLOAT_EQ(EntForceAt(&field, &at, &force), c.strength) << at.x << "," << at.y << "," << at.z;
    EXPECT_NEAR(force.x, c.force.x, 1e-5f);
    EXPECT_NEAR(force.y, c.force.y, 1e-5f);
    EXPECT_NEAR(force.z, c.force.z, 1e-5f);
  }
}

}  // namespace
