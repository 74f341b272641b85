/*
 * Applies shear, perspective and divide steps to matrices and points, where statement order
 * matters because later ones overwrite what earlier ones read.
 */
#include "Src/MathMat4Project.h"

#include <cmath>

#include "Src/MathScalar.h"

MATRIX4 *Mat4ShearScaleY(MATRIX4 *m, float a, float b) {
  for (auto &row : m->m) {
    row[0] += a * row[1];
    row[1] += row[1] * b;
  }
  return m;
}

MATRIX4 *Mat4ApplyPerspective(MATRIX4 *m, float d) {
  const float inverse = 1.0f / d;
  for (auto &row : m->m) {
    // z must feed w before it is cleared, and d must not be 0. With d = 100, a row with z = 100
    // and w = 1 gets w = 2.
    row[3] += row[2] * inverse;
    row[2] = 0.0f;
  }
  return m;
}

VECTOR3 *Mat4ProjectPoint(const VECTOR3 *p, const MATRIX4 *m, VECTOR3 *out) {
  float r[4];
  for (int c = 0; c < 4; c++)
    r[c] = p->x * m->m[0][c] + p->y * m->m[1][c] + p->z * m->m[2][c] + m->m[3][c];
  // Added before the divide, so the offset is scaled by 1 / w as well.
  r[2] += 400.0f;
  if (r[3] != 0.0f)
    for (int c = 0; c < 3; c++) r[c] /= r[3];
  out->Set(r[0], r[1], r[2]);
  return out;
}

VECTOR3 *Vec3PerspectiveDivide(VECTOR3 *v, float s) {
  if (v->z == 0.0f)
    v->z = 1.0f;
  v->x = s * v->x / v->z;
  v->y = s * v->y / v->z;
  return v;
}

float Mat4GetForwardPitch(const MATRIX4 *m) { return MathAcosClamped(m->m[3][1] - m->m[0][1]); }
