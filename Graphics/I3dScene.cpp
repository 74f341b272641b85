/*
 * Keeps the world, view and projection matrices in gDx9, forwards them to the device and refreshes
 * what is derived from them. Each setter stores its matrix before the refresh, because the
 * products are computed from the stored copies. The projection builders only fill a matrix; it
 * takes effect once passed to I3dSetProjectionTransform.
 */
#include "Graphics/I3dScene.h"

#include <cmath>
#include <cstring>

#include "Graphics/I3dBillboard.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelSetters.h"
#include "Src/Dx9KernelView.h"
#include "Src/MathMat4Inverse.h"
#include "Src/MathMat4View.h"

namespace {
// Without a device the send is skipped, yet the setters still update the kept matrices and their
// products.
void I3dSendTransform(uint32_t transform, const MATRIX4 &matrix) {
  if (!gDx9.device)
    return;
  D3DMATRIX m;
  std::memcpy(&m, &matrix, sizeof(m));
  gDx9.device->SetTransform(transform, &m);
}

// View comes first because vectors are rows here. Both the view and the projection setter must
// call this, or the product goes stale.
void I3dUpdateViewProjection() { Mat4Multiply(&gDx9.view, &gDx9.projection, &gDx9.viewProjection); }
}  // namespace

void I3dSetWorldTransform(const MATRIX4 *matrix) {
  gDx9.world = *matrix;
  I3dSendTransform(D3DTS_WORLD, gDx9.world);
  Mat4InvertRigid(&gDx9.world, &gDx9.worldInverse);
  D3dUpdateMatrices();
}

void I3dSetViewTransform(const MATRIX4 *matrix) {
  gDx9.view = *matrix;
  I3dSendTransform(D3DTS_VIEW, gDx9.view);
  D3dUpdateMatrices();
  I3dUpdateViewProjection();
  I3dUpdateBillboardAxes();
}

void I3dSetProjectionTransform(const MATRIX4 *matrix, uint32_t word) {
  gDx9.projection = *matrix;
  gDx9.projectionWord = word;
  I3dSendTransform(D3DTS_PROJECTION, gDx9.projection);
  D3dUpdateMatrices();
  I3dUpdateViewProjection();
}

MATRIX4 *I3dPerspectiveMatrix(MATRIX4 *out, float fovY, float aspect, float zNear, float zFar) {
  return Mat4PerspectiveFovLH(out, fovY, aspect, zNear, zFar);
}

int I3dPerspectiveOffCentre(MATRIX4 *out, float fovY, float aspect, float zNear, float zFar, float offX,
                            float offY, float width, float height) {
  // These tests keep the divisions below finite; a zero width or height also returns -1 with out
  // untouched.
  if (std::fabs(zFar - zNear) < 0.01f || std::fabs(std::sin(fovY / 2)) < 0.01f || width == 0 || height == 0)
    return -1;
  float h = zNear * std::tan(fovY / 2), w = h * aspect;
  // w and h are half extents at the near plane. The shift moves both edges equally, so the scale
  // is unchanged: with width 800 and offX 400, left is -2w, right is 0 and m[2][0] becomes -1.
  float left = -w - offX * 2 * w / width, right = w - offX * 2 * w / width;
  float top = h - offY * 2 * h / height, bottom = -h - offY * 2 * h / height;
  std::memset(out, 0, sizeof(*out));
  out->m[0][0] = 2 * zNear / (right - left);
  out->m[1][1] = 2 * zNear / (top - bottom);
  out->m[2][0] = (right + left) / (right - left);
  out->m[2][1] = (top + bottom) / (top - bottom);
  out->m[2][2] = zFar / (zFar - zNear);
  // Copies view depth into w for the perspective divide; with the two depth terms, zNear maps to 0
  // and zFar to 1.
  out->m[2][3] = 1;
  out->m[3][2] = -zNear * zFar / (zFar - zNear);
  return 0;
}

MATRIX4 *I3dOrthoMatrix(MATRIX4 *out, float width, float height, float zNear, float zFar) {
  return Mat4OrthoScreen(out, width, height, zNear, zFar);
}

void I3dSetGammaRamp(const float *values) { D3dSetGammaRamp(values); }

int I3dBeginScene() { return D3dBeginScene(); }

int I3dEndScene() { return D3dEndScene(); }

int I3dPresent() {
  if (!gDx9.device || gDx9.device->TestCooperativeLevel() != D3D_OK)
    return -1;
  return D3dPresent();
}

HRESULT I3dClear(uint32_t flags) {
  if (!gDx9.device)
    return D3DERR_INVALIDCALL;
  // Direct3D rejects a stencil clear on a surface without stencil, and the colour and depth clears
  // would fail with it.
  if (!gDx9.hasStencil)
    flags &= ~static_cast<uint32_t>(D3DCLEAR_STENCIL);
  const I3DSTATECACHE &c = gDx9.cache;
  return gDx9.device->Clear(0, nullptr, flags, c.clearColor, c.clearDepth, c.clearStencil);
}
