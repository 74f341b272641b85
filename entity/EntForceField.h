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

// A force record of the effect classes, read by kind (EntForceVector).
enum {
  ENT_FORCE_CONSTANT = 4,   // direction x strength everywhere
  ENT_FORCE_NONE6 = 6,      // no force
  ENT_FORCE_SPHERE = 7,     // the constant force within radius of centre
  ENT_FORCE_RECT = 9,       // the constant force inside rectMin..rectMax in x and z
  ENT_FORCE_NONE11 = 11,    // no force
  ENT_FORCE_WHIRL = 12,     // horizontal whirl, below
};

struct ENTFORCE {
  int kind;
  VECTOR3 centre;
  VECTOR3 direction;
  float strength;
  float radius;
  float rectMin[2], rectMax[2];  // x, z
};

// The force of record at point into out: 1 for the kinds above (the zero
// vector outside the record's area), 0 with out untouched for other kinds.
// The whirl, within radius but at least 4 units of the centre (horizontal
// distances), pushes with strength along the normalised cross product of
// the normalised horizontal offset and the vertical axis.
int EntForceVector(VECTOR3 *out, const ENTFORCE *record, const VECTOR3 *point);
