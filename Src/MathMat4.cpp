/*
 * Builds, combines, applies and inspects 4x4 row-vector matrices. The in-place rotations and
 * shears combine columns within every row, which equals multiplying on the right, so successive
 * calls take effect in the order they are made. Products and transposes are built in a local
 * first, so out may be an input.
 */
#include "Src/MathMat4.h"

#include <cmath>
#include <cstring>

#include "Src/MathScalar.h"
#include "Src/SlLog.h"

MATRIX4 *Mat4Identity(MATRIX4 *m) {
  std::memset(m, 0, sizeof *m);
  m->m[0][0] = m->m[1][1] = m->m[2][2] = m->m[3][3] = 1.0f;
  return m;
}

MATRIX4 *Mat4ScaleTranslate(MATRIX4 *out, float scale, const VECTOR3 *at) {
  Mat4Identity(out);
  out->m[0][0] = out->m[1][1] = out->m[2][2] = scale;
  out->m[3][0] = at->x;
  out->m[3][1] = at->y;
  out->m[3][2] = at->z;
  return out;
}

MATRIX4 *Mat4FromAxes(MATRIX4 *out, const VECTOR3 *x, const VECTOR3 *y, const VECTOR3 *z) {
  // Copied before the identity is written, because the axes may point into out.
  const VECTOR3 rows[3] = {*x, *y, *z};
  Mat4Identity(out);
  for (int r = 0; r < 3; r++) {
    out->m[r][0] = rows[r].x;
    out->m[r][1] = rows[r].y;
    out->m[r][2] = rows[r].z;
    out->m[r][3] = 0.0f;
  }
  return out;
}

MATRIX4 *Mat4FromAxesRows(MATRIX4 *out, const VECTOR3 *x, const VECTOR3 *y, const VECTOR3 *z) {
  return Mat4FromAxes(out, x, y, z);
}

MATRIX4 *Mat4Multiply(const MATRIX4 *a, const MATRIX4 *b, MATRIX4 *out) {
  MATRIX4 product; // out may be a or b
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < 4; j++) {
      float sum = 0.0f;
      for (int k = 0; k < 4; k++) sum += a->m[i][k] * b->m[k][j];
      product.m[i][j] = sum;
    }
  }
  *out = product;
  return out;
}

MATRIX4 *Mat4Transpose(const MATRIX4 *src, MATRIX4 *dst) {
  MATRIX4 t;
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) t.m[i][j] = src->m[j][i];
  *dst = t;
  return dst;
}

// Turns components a and b of every row by the angle, a towards b.
static MATRIX4 *Mat4RotatePlane(MATRIX4 *m, int a, int b, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  // Row 3 is turned too, so a matrix that already holds a translation swings around the origin
  // instead of spinning in place.
  for (auto &row : m->m) {
    float u = row[a], v = row[b];
    row[a] = u * c - v * s;
    row[b] = u * s + v * c;
  }
  return m;
}

MATRIX4 *Mat4RotateX(MATRIX4 *m, float angle) { return Mat4RotatePlane(m, 1, 2, angle); }

// The pair is (2, 0), not (0, 2): its order sets the sense, and swapping it would reverse the
// turn.
MATRIX4 *Mat4RotateY(MATRIX4 *m, float angle) { return Mat4RotatePlane(m, 2, 0, angle); }

MATRIX4 *Mat4RotateZ(MATRIX4 *m, float angle) { return Mat4RotatePlane(m, 0, 1, angle); }

MATRIX4 *Mat4Shear(MATRIX4 *m, float a, float b) {
  for (auto &row : m->m) {
    row[0] += a * row[1];
    row[2] += b * row[1];
  }
  return m;
}

MATRIX4 *Mat4ShearMatrix(MATRIX4 *out, float a, float b) {
  Mat4Identity(out);
  out->m[1][0] = a;
  out->m[1][2] = b;
  return out;
}

MATRIX4 *Mat4FromEuler(MATRIX4 *out, float a, float b, float c) {
  Mat4Identity(out);
  // The first angle goes to z although x is turned first; reordering these calls gives a different
  // rotation.
  Mat4RotateX(out, b);
  Mat4RotateZ(out, a);
  return Mat4RotateY(out, c);
}

VECTOR3 *Mat4TransformPoint(const VECTOR3 *p, const MATRIX4 *m, VECTOR3 *out) {
  const float(*e)[4] = m->m;
  // All three sums are evaluated before Vec3Set is entered, so out may be p.
  return Vec3Set(out, p->x * e[0][0] + p->y * e[1][0] + p->z * e[2][0] + e[3][0],
                 p->x * e[0][1] + p->y * e[1][1] + p->z * e[2][1] + e[3][1],
                 p->x * e[0][2] + p->y * e[1][2] + p->z * e[2][2] + e[3][2]);
}

VECTOR3 *Mat4TransformVector(const VECTOR3 *v, const MATRIX4 *m, VECTOR3 *out) {
  const float(*e)[4] = m->m;
  return Vec3Set(out, v->x * e[0][0] + v->y * e[1][0] + v->z * e[2][0],
                 v->x * e[0][1] + v->y * e[1][1] + v->z * e[2][1],
                 v->x * e[0][2] + v->y * e[1][2] + v->z * e[2][2]);
}

static int Mat4IsWithin(const MATRIX4 *m, float tolerance) {
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < 4; j++) {
      float expected = i == j ? 1.0f : 0.0f;
      // Written negated so that a NaN element fails; a plain > would let it pass.
      if (!(std::fabs(m->m[i][j] - expected) <= tolerance)) return 0;
    }
  }
  return 1;
}

int Mat4IsIdentity(const MATRIX4 *m) { return Mat4IsWithin(m, 0.0f); }

int Mat4IsNearIdentity(const MATRIX4 *m) { return Mat4IsWithin(m, 0.0001f); }


// Reads the y of the forward row as a cosine, so that row must have unit length: straight up gives
// 0, level gives a quarter turn.
float Mat4GetPitch(const MATRIX4 *m) { return MathAcosClamped(m->m[2][1]); }

float Mat4GetHeading(const MATRIX4 *m) {
  float x = m->m[2][0], z = m->m[2][2];
  float length = FloatSqrt(x * x + z * z);
  if (length == 0.0f) return 0.0f;
  float d = MathAcosClamped(z / length);
  // The arc-cosine covers half a turn, and the sign of x picks the side: forward (-1, 0, 0) gives
  // d = pi / 2 and returns 3 pi / 2.
  return x < 0.0f ? MATH_TWO_PI - d : d;
}

void Mat4Print(const MATRIX4 *m) {
  for (const auto &row : m->m) SlLog(SLLOG_GFX, "%8.4f %8.4f %8.4f %8.4f \n", row[0], row[1], row[2], row[3]);
}
