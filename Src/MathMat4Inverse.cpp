#include "Src/MathMat4Inverse.h"

#include <cmath>

#include "Src/SlLog.h"

float Mat2Determinant(float a, float b, float c, float d) { return a * d - b * c; }

float Mat3Determinant(float a, float b, float c, float d, float e, float f, float g, float h, float i) {
  return a * Mat2Determinant(e, f, h, i) - d * Mat2Determinant(b, c, h, i) + g * Mat2Determinant(b, c, e, f);
}

// The three rows (or columns) left when one is struck out.
static const int mat4Others[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};

// Signed minor of element [row][col]: the 3x3 determinant without that row
// and column.
static float Mat4Cofactor(const MATRIX4 *m, int row, int col) {
  const int *r = mat4Others[row], *c = mat4Others[col];
  const float(*e)[4] = m->m;
  float minor = Mat3Determinant(e[r[0]][c[0]], e[r[0]][c[1]], e[r[0]][c[2]], e[r[1]][c[0]], e[r[1]][c[1]],
                                e[r[1]][c[2]], e[r[2]][c[0]], e[r[2]][c[1]], e[r[2]][c[2]]);
  return (row + col) % 2 ? -minor : minor;
}

MATRIX4 *Mat4Adjoint(const MATRIX4 *m, MATRIX4 *out) {
  MATRIX4 adjoint; // out may be m
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) adjoint.m[j][i] = Mat4Cofactor(m, i, j);
  *out = adjoint;
  return out;
}

// Row 0 of m against column 0 of its adjoint, which holds row 0's cofactors.
static float Mat4DeterminantFromAdjoint(const MATRIX4 *m, const MATRIX4 *adjoint) {
  return m->m[0][0] * adjoint->m[0][0] + m->m[0][1] * adjoint->m[1][0] +
         m->m[0][2] * adjoint->m[2][0] + m->m[0][3] * adjoint->m[3][0];
}

float Mat4Determinant(const MATRIX4 *m) {
  MATRIX4 adjoint;
  return Mat4DeterminantFromAdjoint(m, Mat4Adjoint(m, &adjoint));
}

int Mat4Inverse(const MATRIX4 *m, MATRIX4 *out) {
  MATRIX4 adjoint;
  Mat4Adjoint(m, &adjoint);
  float det = Mat4DeterminantFromAdjoint(m, &adjoint);
  if (!(std::fabs(det) >= 1e-8)) { // NaN counts as singular too
    SlLog(SLLOG_GFX, "Mat4Inverse(): Non-singular matrix, no inverse!\n");
    Mat4Identity(out);
    return -1;
  }
  for (auto &row : adjoint.m)
    for (float &e : row) e /= det;
  *out = adjoint;
  return 0;
}

MATRIX4 *Mat4InvertRigid(const MATRIX4 *m, MATRIX4 *out) {
  MATRIX4 translation, rotation;
  Mat4Identity(&translation);
  Mat4Identity(&rotation);
  for (int i = 0; i < 3; i++) {
    translation.m[3][i] = -m->m[3][i];
    for (int j = 0; j < 3; j++) rotation.m[i][j] = m->m[j][i];
  }
  return Mat4Multiply(&translation, &rotation, out);
}
