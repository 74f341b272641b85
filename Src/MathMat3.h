// The 3x3 helpers beside MATRIX4: nine floats row by row, points and vectors
// are row vectors (v' = v x M), as for MATRIX4. Outputs may be inputs.
#pragma once

#include "Src/MathVec3.h"

struct MATRIX3 {
  float m[3][3];
};

struct VECTOR2 {
  float x, y;
};

MATRIX3 *Mat3Multiply(const MATRIX3 *a, const MATRIX3 *b, MATRIX3 *out);  // out = a x b
MATRIX3 *Mat3Transpose(const MATRIX3 *src, MATRIX3 *dst);
VECTOR3 *Mat3TransformVector(const VECTOR3 *v, const MATRIX3 *m, VECTOR3 *out);  // out = v x m
// The point (x, y, 1) x m, divided by its third component unless that is 0.
VECTOR2 *Mat3TransformPoint2(const VECTOR2 *p, const MATRIX3 *m, VECTOR2 *out);
