/*
 * Combines the kept world, view and projection matrices in gDx9 and answers visibility questions
 * with the products. Points and boxes go through one path: D3dProjectPoint divides by w,
 * D3dOutcode turns the result into side bits, and D3dBoxOutcode merges the codes of eight corners.
 * Spheres use the frustum planes instead. Both paths read products that D3dUpdateMatrices
 * computes, so it has to run after a world, view or projection change and before the tests. The
 * remaining functions build screen matrices, set a relative viewport and blend colours.
 */
#include "Src/Dx9KernelView.h"

#include <cmath>
#include <cstring>

#include "Src/I3dViewport.h"
#include "Src/MathMat4View.h"
#include "Src/MathScalar.h"

namespace {
// Below this |w| a point is treated as lying in the eye plane (behind).
constexpr float kMinW = 1e-6f;

void D3dZeroMatrix(MATRIX4 *m) { std::memset(m, 0, sizeof(*m)); }

// The projected point and its outcode, shared by the clip and screen tests.
int D3dOutcode(const VECTOR3 *point, const MATRIX4 *m, float *depthOut) {
  // Depth decides how x and y are read: behind the eye the divide has flipped their signs, so x =
  // 3 there means left, while in front it means right.
  VECTOR3 p;
  D3dProjectPoint(point, m, &p);
  if (depthOut)
    *depthOut = p.z;
  int code = 0;
  if (p.z <= 0.0f) {
    code = D3D_CLIP_BEHIND;
    if (p.x > 1.0f)
      code |= D3D_CLIP_LEFT;
    else if (p.x < -1.0f)
      code |= D3D_CLIP_RIGHT;
    if (p.y > 1.0f)
      code |= D3D_CLIP_BOTTOM;
    else if (p.y < -1.0f)
      code |= D3D_CLIP_TOP;
  } else {
    if (p.x > 1.0f)
      code |= D3D_CLIP_RIGHT;
    else if (p.x < -1.0f)
      code |= D3D_CLIP_LEFT;
    if (p.y > 1.0f)
      code |= D3D_CLIP_TOP;
    else if (p.y < -1.0f)
      code |= D3D_CLIP_BOTTOM;
  }
  return code;
}

// AND of the eight corners' outcodes; depthSum gets the sum of their depths.
int D3dBoxOutcode(const float *box, const MATRIX4 *m, float *depthSum) {
  // Starts with all bits set so the AND keeps just those every corner shares. Corner codes 2 and 6
  // leave 2, so the whole box lies beyond the right side; codes 1 and 2 leave 0 and the box is
  // kept, even if no part of it is really on screen.
  int all = ~0;
  float sum = 0.0f;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose between the two corners for x, y and z: i = 5 takes x and z from
    // the second corner and y from the first. The corners therefore need no min/max order.
    VECTOR3 corner(box[(i & 1) ? 3 : 0], box[(i & 2) ? 4 : 1], box[(i & 4) ? 5 : 2]);
    float depth;
    all &= D3dOutcode(&corner, m, &depth);
    sum += depth;
  }
  if (depthSum)
    *depthSum = sum;
  return all;
}
}  // namespace

// Matrices

void D3dGetWorldMatrix(MATRIX4 *out) { *out = gDx9.world; }
void D3dGetViewMatrix(MATRIX4 *out) { *out = gDx9.view; }
void D3dGetProjectionMatrix(MATRIX4 *out) { *out = gDx9.projection; }
void D3dGetWorldViewMatrix(MATRIX4 *out) { *out = gDx9.worldView; }

void D3dUpdateMatrices() {
  // The order matters: the second product reads worldView, and the frustum planes are taken from
  // the second product.
  Mat4Multiply(&gDx9.world, &gDx9.view, &gDx9.worldView);
  Mat4Multiply(&gDx9.worldView, &gDx9.projection, &gDx9.worldViewProjection);
  D3dUpdateFrustum();
}

void D3dSetEyePosition(const VECTOR3 *eye) { gDx9.eyePosition = *eye; }
void D3dSetFarClip(float distance) { gDx9.farClip = distance; }
float D3dGetFarClip() { return gDx9.farClip; }
void D3dSetLodFactor(float factor) { gDx9.lodFactor = factor; }
float D3dGetLodFactor() { return gDx9.lodFactor; }

// Leaves the matrices, eye position and far clip as they are.
void D3dResetViewDefaults() {
  for (int i = 0; i < 4; ++i) {
    gDx9.colorZero[i] = 0.0f;
    gDx9.colorWhite[i] = 1.0f;
  }
  gDx9.lodFactor = 1.0f;
  gDx9.matrixConvention = 0;
}

// Visibility and projection

void D3dProjectPoint(const VECTOR3 *point, const MATRIX4 *m, VECTOR3 *out) {
  const float(*r)[4] = m->m;
  // All four sums are finished before out is written, so out may be the same vector as point.
  float x = point->x * r[0][0] + point->y * r[1][0] + point->z * r[2][0] + r[3][0];
  float y = point->x * r[0][1] + point->y * r[1][1] + point->z * r[2][1] + r[3][1];
  float z = point->x * r[0][2] + point->y * r[1][2] + point->z * r[2][2] + r[3][2];
  float w = point->x * r[0][3] + point->y * r[1][3] + point->z * r[2][3] + r[3][3];
  if (std::fabs(w) < kMinW) {
    // In the eye plane: no screen position; the depth says behind.
    out->x = 0.0f;
    out->y = 0.0f;
    // A positive depth is forced to 0 because D3dOutcode tests z <= 0 for behind; x = y = 0 then
    // adds no side bits.
    out->z = z > 0.0f ? 0.0f : z;
    return;
  }
  out->x = x / w;
  out->y = y / w;
  out->z = z;
}

int D3dClipCode(const VECTOR3 *point, const MATRIX4 *matrix) { return D3dOutcode(point, matrix, nullptr); }

int D3dBoxVisibleMatrix(const float *box, const MATRIX4 *matrix) {
  return D3dBoxOutcode(box, matrix, nullptr) ? 0 : 1;
}

// Takes the box without the world matrix. D3dUpdateMatrices does not compute viewProjection, so it
// must be current before this call.
int D3dBoxVisibleView(const float *box) { return D3dBoxVisibleMatrix(box, &gDx9.viewProjection); }

// Goes all the way through projection: x and y come back divided by w, z undivided.
VECTOR3 *D3dTransformToView(const VECTOR3 *point, VECTOR3 *out) {
  D3dProjectPoint(point, &gDx9.worldViewProjection, out);
  return out;
}

int D3dProjectToScreen(const VECTOR3 *point, float *depthOut) {
  float depth;
  int code = D3dOutcode(point, &gDx9.worldViewProjection, &depth);
  if (depthOut)
    *depthOut = depth;
  return code;
}

int D3dProjectToScreenNoFar(const VECTOR3 *point, float *depthOut) {
  // The same test serves, since D3dOutcode sets no far bit.
  return D3dProjectToScreen(point, depthOut);
}

int D3dBoxVisible(const VECTOR3 *corner0, const VECTOR3 *corner1, float *meanDepthOut) {
  const float box[6] = {corner0->x, corner0->y, corner0->z, corner1->x, corner1->y, corner1->z};
  return D3dBoxVisibleV(box, meanDepthOut);
}

int D3dBoxVisibleV(const float *box, float *meanDepthOut) {
  float sum;
  // A culled box returns before meanDepthOut is written, so the caller's old value stays.
  if (D3dBoxOutcode(box, &gDx9.worldViewProjection, &sum))
    return 0;
  if (meanDepthOut)
    *meanDepthOut = sum / 8.0f;
  return 1;
}

void D3dUpdateFrustum() {
  const float(*m)[4] = gDx9.worldViewProjection.m;
  // Column 3 plus or minus columns 0, 1, 2: left, right, top, bottom, near, far.
  static const int kColumn[6] = {0, 0, 1, 1, 2, 2};
  static const float kSign[6] = {1.0f, -1.0f, -1.0f, 1.0f, 1.0f, -1.0f};
  // With row vectors, column 3 yields w and column 0 yields x. The right plane is column 3 minus
  // column 0, so its value w - x is positive while x < w, on the inner side.
  for (int i = 0; i < 6; ++i) {
    float *plane = gDx9.frustum[i];
    for (int r = 0; r < 4; ++r)
      plane[r] = m[r][3] + kSign[i] * m[r][kColumn[i]];
    // d scales with the normal, so plane distances are true distances.
    float scale = InvSqrtFast(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
    for (int r = 0; r < 4; ++r)
      plane[r] *= scale;
  }
}

int D3dSphereVisible(const VECTOR3 *centre, float radius) {
  // The planes point inward, so a negative distance is outside. With radius 2, a centre at -1.5 is
  // kept and one at -2 is rejected.
  for (const float *p : gDx9.frustum)
    if (p[0] * centre->x + p[1] * centre->y + p[2] * centre->z + p[3] <= -radius)
      return 0;
  return 1;
}

int D3dFrustumTest(float radius) {
  // The sphere test for a centre at the origin of the world matrix's space: the normal's terms
  // vanish and the plane's d alone is the distance.
  for (const float *p : gDx9.frustum)
    if (p[3] <= -radius)
      return 0;
  return 1;
}

// Screen operations

void D3dScreenOrthoMatrix(MATRIX4 *out) {
  D3dZeroMatrix(out);
  // Maps x from 0 to aspect and y from 0 to 1 onto -1 to 1. With aspect 1.5, x = 1.5 gives 2 - 1 =
  // 1.
  out->m[0][0] = 2.0f / gDx9.aspect;
  out->m[1][1] = 2.0f;
  out->m[2][2] = 1.0f;
  out->m[3][3] = 1.0f;
  out->m[3][0] = -1.0f;
  out->m[3][1] = -1.0f;
}

void D3dAspectMatrix(MATRIX4 *out) {
  D3dZeroMatrix(out);
  out->m[0][0] = 1.0f / gDx9.aspect;
  out->m[1][1] = out->m[2][2] = out->m[3][3] = 1.0f;
}

void D3dViewportOrthoMatrix(MATRIX4 *out) {
  Mat4ScreenProjection(out, gDx9.viewportWidth, gDx9.viewportHeight);
}

void D3dOrthoMatrix(MATRIX4 *out, float width, float height, float zNear, float zFar) {
  D3dZeroMatrix(out);
  out->m[0][0] = 2.0f / width;
  out->m[1][1] = 2.0f / height;
  out->m[2][2] = -2.0f / (zFar - zNear);
  out->m[2][3] = 1.0f;
  out->m[3][3] = 1.0f;
}

void D3dSetViewportRel(float fx, float fy, float fw, float fh) {
  float w = static_cast<float>(gDx9.screenWidth), h = static_cast<float>(gDx9.screenHeight);
  // Fractions of the screen size, truncated to whole pixels: half of 641 gives 320. I3dSetViewport
  // then checks the result against the render target, whose size may differ.
  I3dSetViewport(static_cast<int>(w * fx), static_cast<int>(h * fy), static_cast<int>(w * fw),
                 static_cast<int>(h * fh), 0.0f, 1.0f);
}

uint32_t D3dLerpArgb(uint32_t a, uint32_t b, float t) {
  int s = static_cast<int>(t * 255.0f);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
    // For channels 0 and 200 at t = 0.5, s is 127 and 25400 >> 8 gives 99. t must stay within 0 to
    // 1, as the mask below wraps a channel instead of clamping it.
    int c = ca + (((cb - ca) * s) >> 8);
    out |= (static_cast<uint32_t>(c) & 0xFF) << shift;
  }
  return out;
}
