/*
 * Multiplies, transposes and applies 3x3 matrices, reading the inputs into locals or building the
 * result there before the output is written, so that it may alias an input.
 */
#include "Src/MathMat3.h"

MATRIX3 *Mat3Multiply(const MATRIX3 *a, const MATRIX3 *b, MATRIX3 *out) {
  MATRIX3 r;
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++)
      r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j];
  *out = r;
  return out;
}

MATRIX3 *Mat3Transpose(const MATRIX3 *src, MATRIX3 *dst) {
  MATRIX3 r;
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++)
      r.m[i][j] = src->m[j][i];
  *dst = r;
  return dst;
}

VECTOR3 *Mat3TransformVector(const VECTOR3 *v, const MATRIX3 *m, VECTOR3 *out) {
  const float x = v->x, y = v->y, z = v->z;
  out->x = x * m->m[0][0] + y * m->m[1][0] + z * m->m[2][0];
  out->y = x * m->m[0][1] + y * m->m[1][1] + z * m->m[2][1];
  out->z = x * m->m[0][2] + y * m->m[1][2] + z * m->m[2][2];
  return out;
}

VECTOR2 *Mat3TransformPoint2(const VECTOR2 *p, const MATRIX3 *m, VECTOR2 *out) {
  const float x = p->x, y = p->y;
  float rx = x * m->m[0][0] + y * m->m[1][0] + m->m[2][0];
  float ry = x * m->m[0][1] + y * m->m[1][1] + m->m[2][1];
  // The third column gives w: with (0, 0, 2) there in an otherwise identity matrix, the point (4,
  // 6) has w = 2 and becomes (2, 3).
  const float w = x * m->m[0][2] + y * m->m[1][2] + m->m[2][2];
  if (w != 0.0f) {
    rx /= w;
    ry /= w;
  }
  out->x = rx;
  out->y = ry;
  return out;
}
