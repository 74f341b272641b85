// Inverses and determinants of 4x4 matrices. Mat4InvertRigid is the cheap
// inverse for camera and object matrices (rotation plus translation; exact
// only for an orthonormal rotation); Mat4Inverse handles scale and shear.
// Both are re-entrant and their output may be their input.
#pragma once

#include "Src/MathMat4.h"

// General inverse by adjoint and determinant. A singular matrix (|det| below
// 1e-8) logs a line on the graphics channel, leaves the identity in out and
// returns -1; 0 on success.
int Mat4Inverse(const MATRIX4 *m, MATRIX4 *out);
// out = T(-t) x R transposed; column 3 of m is ignored.
MATRIX4 *Mat4InvertRigid(const MATRIX4 *m, MATRIX4 *out);
// Transposed cofactor matrix.
MATRIX4 *Mat4Adjoint(const MATRIX4 *m, MATRIX4 *out);
float Mat4Determinant(const MATRIX4 *m); // expansion along row 0
// The 3x3 matrix whose columns are (a, b, c), (d, e, f), (g, h, i)
float Mat3Determinant(float a, float b, float c, float d, float e, float f, float g, float h, float i);
float Mat2Determinant(float a, float b, float c, float d); // a d - b c
