// The strength and direction of a force field at a point (nothing in the
// game calls it yet): full strength inside the inner radius, none beyond the
// outer one, and falling off linearly between them. A radial field pushes
// away from the centre, another along its fixed direction; a horizontal one
// measures and pushes in x and z only.
#pragma once

#include "Src/MathVec3.h"

struct ENTFORCEFIELD {
  VECTOR3 centre;
  float innerRadius, outerRadius;
  float strength;
  bool radial;      // else along direction
  VECTOR3 direction;
  bool horizontal;  // distance and push in x and z only
};

// The strength at point, with *out the force (direction times strength);
// 0 and a zero vector beyond the outer radius.
float EntForceAt(const ENTFORCEFIELD *field, const VECTOR3 *point, VECTOR3 *out);
