/*
 * Builds view matrices from a target or from angles, and projections that differ mainly in depth
 * mapping and handedness. The angle-based views share one path: heading and pitch are taken from
 * eye to target, offsets are added, and a camera matrix is built and then inverted. The
 * projections fill in a cleared matrix: the perspective forms put z or -z in w for the later
 * divide, while the orthographic and pixel forms keep w at 1.
 */
#include "Src/MathMat4View.h"

#include <cmath>
#include <cstring>

#include "Src/MathMat4Inverse.h"
#include "Src/MathVec3Angle.h"

MATRIX4 *Mat4LookAt(MATRIX4 *out, const VECTOR3 *eye, const VECTOR3 *target, const VECTOR3 *up) {
  VECTOR3 f, r, u;
  Vec3Normalize(Vec3Sub(target, eye, &f));
  // up must not be parallel to f, or the cross product vanishes and leaves no right axis.
  Vec3Normalize(Vec3Cross(up, &f, &r));
  Vec3Normalize(Vec3Cross(&f, &r, &u));
  const VECTOR3 *axes[3] = {&r, &u, &f};
  // The axes go into columns, the transpose of a camera's rows, which inverts the rotation; the
  // dot products undo the eye's position. With eye (0, 0, -5), target at the origin and up +y,
  // m[3][2] is 5, so the target lies at depth 5.
  for (int c = 0; c < 3; c++) {
    out->m[0][c] = axes[c]->x;
    out->m[1][c] = axes[c]->y;
    out->m[2][c] = axes[c]->z;
    out->m[3][c] = -Vec3Dot(axes[c], eye);
  }
  out->m[0][3] = out->m[1][3] = out->m[2][3] = 0.0f;
  out->m[3][3] = 1.0f;
  return out;
}

// The inverse of the camera at eye rolled, pitched and turned to heading.
static MATRIX4 *Mat4ViewFromAngles(MATRIX4 *out, const VECTOR3 *eye, float heading, float pitch, float roll) {
  MATRIX4 camera;
  Mat4Identity(&camera);
  // Roll comes first, while the camera still looks along +z, so it spins about the line of sight.
  Mat4RotateZ(&camera, roll);
  Mat4RotateX(&camera, pitch);
  Mat4RotateY(&camera, heading);
  const float position[3] = {eye->x, eye->y, eye->z};
  // row[3] is 1 in the last row and 0 in the others, so this adds the position to the translation
  // alone.
  for (auto &row : camera.m)
    for (int c = 0; c < 3; c++) row[c] += row[3] * position[c];
  Mat4Inverse(&camera, out); // a rotation with a translation is never singular
  return out;
}

MATRIX4 *Mat4ViewFromTarget(MATRIX4 *out, const VECTOR3 *eye, const VECTOR3 *target, float roll) {
  return Mat4ViewFromTargetTurned(out, eye, target, roll, 0.0f);
}

MATRIX4 *Mat4ViewFromTargetTurned(MATRIX4 *out, const VECTOR3 *eye, const VECTOR3 *target, float roll,
                                  float headingOffset) {
  float heading, pitch;
  Vec3HeadingPitch(eye, target, &heading, &pitch);
  return Mat4ViewFromAngles(out, eye, heading + headingOffset, pitch, roll);
}

MATRIX4 *Mat4ViewFromTargetOffset(MATRIX4 *out, const VECTOR3 *eye, const VECTOR3 *target, float headingOffset,
                                  float pitchOffset) {
  float heading, pitch;
  Vec3HeadingPitch(eye, target, &heading, &pitch);
  return Mat4ViewFromAngles(out, eye, heading + headingOffset, pitch + pitchOffset, 0.0f);
}

static MATRIX4 *Mat4Clear(MATRIX4 *out) {
  std::memset(out, 0, sizeof *out);
  return out;
}

MATRIX4 *Mat4PerspectiveFovLH(MATRIX4 *out, float fovY, float aspect, float zn, float zf) {
  float h = std::cos(fovY / 2.0f) / std::sin(fovY / 2.0f);
  Mat4Clear(out);
  out->m[0][0] = h / aspect;
  out->m[1][1] = h;
  // With zn = 1 and zf = 101 the depth terms are 1.01 and -1.01: z = 1 gives 0, and z = 101 gives
  // 101, which the divide by w = z turns into 1.
  out->m[2][2] = zf / (zf - zn);
  out->m[2][3] = 1.0f;
  out->m[3][2] = -zn * zf / (zf - zn);
  return out;
}

// x and y scales from f = 1 / tan(fovY / 2), 10000 when the tangent is 0.
static MATRIX4 *Mat4PerspectiveTanScale(MATRIX4 *out, float fovY, float aspect) {
  float t = std::tan(fovY / 2.0f);
  float f = t == 0.0f ? 10000.0f : 1.0f / t;
  Mat4Clear(out);
  out->m[0][0] = f / aspect;
  out->m[1][1] = f;
  return out;
}

MATRIX4 *Mat4PerspectiveFovTan(MATRIX4 *out, float fovY, float aspect, float zn, float zf) {
  Mat4PerspectiveTanScale(out, fovY, aspect);
  out->m[2][2] = zf / (zn - zf);
  // w becomes -z, which is positive for points in front of a camera looking along -z.
  out->m[2][3] = -1.0f;
  out->m[3][2] = zn * zf / (zn - zf);
  return out;
}

// Orthographic scale of x and y with the given depth scale and offset.
static MATRIX4 *Mat4Ortho(MATRIX4 *out, float w, float h, float depthScale, float depthOffset) {
  Mat4Clear(out);
  // x from -w / 2 to w / 2 maps to -1..1, and y likewise with h.
  out->m[0][0] = 2.0f / w;
  out->m[1][1] = 2.0f / h;
  out->m[2][2] = depthScale;
  out->m[3][2] = depthOffset;
  out->m[3][3] = 1.0f;
  return out;
}

MATRIX4 *Mat4OrthoRH(MATRIX4 *out, float w, float h, float zn, float zf) {
  return Mat4Ortho(out, w, h, 1.0f / (zn - zf), zn / (zn - zf));
}

MATRIX4 *Mat4OrthoLH(MATRIX4 *out, float w, float h, float zn, float zf) {
  return Mat4Ortho(out, w, h, 1.0f / (zf - zn), -zn / (zf - zn));
}

// Pixel coordinates, origin top left, with the given depth scale and offset.
static MATRIX4 *Mat4OrthoPixels(MATRIX4 *out, float w, float h, float depthScale, float depthOffset) {
  Mat4Clear(out);
  out->m[0][0] = 2.0f / w;
  // The negative scale flips y: with h = 480, y = 0 gives 1 and y = 480 gives -1.
  out->m[1][1] = -2.0f / h;
  out->m[2][2] = depthScale;
  out->m[3][0] = -1.0f;
  out->m[3][1] = 1.0f;
  out->m[3][2] = depthOffset;
  out->m[3][3] = 1.0f;
  return out;
}

MATRIX4 *Mat4OrthoScreen(MATRIX4 *out, float w, float h, float zn, float zf) {
  // zn / (zn - zf) equals -zn / (zf - zn), so the depth matches Mat4OrthoLH.
  return Mat4OrthoPixels(out, w, h, 1.0f / (zf - zn), zn / (zn - zf));
}

MATRIX4 *Mat4OrthoScreenRH(MATRIX4 *out, float w, float h, float zn, float zf) {
  return Mat4OrthoPixels(out, w, h, 1.0f / (zn - zf), zn / (zn - zf));
}

MATRIX4 *Mat4PerspectiveTanLH(MATRIX4 *out, float fovY, float aspect, float zn, float zf) {
  Mat4PerspectiveTanScale(out, fovY, aspect);
  out->m[2][2] = zf / (zf - zn);
  out->m[2][3] = 1.0f;
  out->m[3][2] = -zn * zf / (zf - zn);
  return out;
}

MATRIX4 *Mat4PerspectiveTanRHSigned(MATRIX4 *out, float fovY, float aspect, float zn, float zf) {
  Mat4PerspectiveTanScale(out, fovY, aspect);
  // With zn = 1 and zf = 3 the depth terms are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3
  // gives 3 / 3 = 1.
  out->m[2][2] = (zf + zn) / (zn - zf);
  out->m[2][3] = -1.0f;
  out->m[3][2] = 2.0f * zn * zf / (zn - zf);
  return out;
}

MATRIX4 *Mat4PerspectiveTanInfiniteLH(MATRIX4 *out, float fovY, float aspect, float zn) {
  Mat4PerspectiveTanScale(out, fovY, aspect);
  // These are the limits of Mat4PerspectiveTanLH's depth terms as zf grows. Depth is 1 - zn / z: 0
  // at zn, 0.5 at 2 zn, approaching 1 without reaching it.
  out->m[2][2] = 1.0f;
  out->m[2][3] = 1.0f;
  out->m[3][2] = -zn;
  return out;
}

MATRIX4 *Mat4ScreenProjection(MATRIX4 *out, int w, int h) {
  Mat4Clear(out);
  out->m[0][0] = 2.0f / static_cast<float>(w);
  out->m[1][1] = -2.0f / static_cast<float>(h);
  // Depth passes through unchanged, so callers supply z already in the device's depth range.
  out->m[2][2] = 1.0f;
  out->m[3][0] = -1.0f;
  out->m[3][1] = 1.0f;
  out->m[3][3] = 1.0f;
  return out;
}
