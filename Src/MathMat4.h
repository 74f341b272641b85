// The engine's 4x4 matrix in Direct3D's layout and convention: sixteen floats
// row by row, points are row vectors (p' = p x M), rows 0-2 are the images of
// the x, y and z axes and row 3 the translation. Mat4Multiply(a, b) applies a
// first, then b; the in-place rotations give M x R. Rotations are
// right-handed: +x about its axis turns +y to +z, y turns +z to +x, z turns
// +x to +y. Every output may be the same matrix or vector as an input.
// Inverses are in MathMat4Inverse.h, view and projection builders in
// MathMat4View.h.
#pragma once

#include "Src/MathVec3.h"

struct MATRIX4 {
  float m[4][4];
};
static_assert(sizeof(MATRIX4) == 64, "MATRIX4 goes to the device as sixteen floats");

MATRIX4 *Mat4Identity(MATRIX4 *m);
// Uniform scale about the origin, then a move to at
MATRIX4 *Mat4ScaleTranslate(MATRIX4 *out, float scale, const VECTOR3 *at);
// Rows 0-2 = x, y, z with w 0; row 3 = (0, 0, 0, 1)
MATRIX4 *Mat4FromAxes(MATRIX4 *out, const VECTOR3 *x, const VECTOR3 *y, const VECTOR3 *z);
MATRIX4 *Mat4FromAxesRows(MATRIX4 *out, const VECTOR3 *x, const VECTOR3 *y, const VECTOR3 *z);  // the same
MATRIX4 *Mat4Multiply(const MATRIX4 *a, const MATRIX4 *b, MATRIX4 *out); // out = a x b
MATRIX4 *Mat4Transpose(const MATRIX4 *src, MATRIX4 *dst);

// In place, about the origin of m's output space (m = m x R)
MATRIX4 *Mat4RotateX(MATRIX4 *m, float angle);
MATRIX4 *Mat4RotateY(MATRIX4 *m, float angle);
MATRIX4 *Mat4RotateZ(MATRIX4 *m, float angle);
// Every row: x += a y, z += b y (m = m x Mat4ShearMatrix(a, b))
MATRIX4 *Mat4Shear(MATRIX4 *m, float a, float b);
MATRIX4 *Mat4ShearMatrix(MATRIX4 *out, float a, float b);
// Rotation about z by a, x by b, y by c, composed Rx(b) x Rz(a) x Ry(c)
MATRIX4 *Mat4FromEuler(MATRIX4 *out, float a, float b, float c);

// out = (p, 1) x m without division by w; vectors take the upper 3x3 only
VECTOR3 *Mat4TransformPoint(const VECTOR3 *p, const MATRIX4 *m, VECTOR3 *out);
VECTOR3 *Mat4TransformVector(const VECTOR3 *v, const MATRIX4 *m, VECTOR3 *out);

int Mat4IsIdentity(const MATRIX4 *m);     // exact
int Mat4IsNearIdentity(const MATRIX4 *m); // every element within 0.0001
// Pitch acos(m[2][1]) and heading (0 to 2 pi) of the forward row; the
// arc-cosine arguments are clamped, and a vertical forward row has heading 0.
float Mat4GetPitch(const MATRIX4 *m);
float Mat4GetHeading(const MATRIX4 *m);
// Writes the matrix to the engine log on the graphics channel.
void Mat4Print(const MATRIX4 *m);
