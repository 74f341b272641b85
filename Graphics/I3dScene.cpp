#include "Graphics/I3dScene.h"

#include <cstring>

#include "Graphics/I3dBillboard.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelSetters.h"
#include "Src/Dx9KernelView.h"
#include "Src/MathMat4Inverse.h"
#include "Src/MathMat4View.h"

namespace {
void I3dSendTransform(uint32_t transform, const MATRIX4 &matrix) {
  if (!gDx9.device)
    return;
  D3DMATRIX m;
  std::memcpy(&m, &matrix, sizeof(m));
  gDx9.device->SetTransform(transform, &m);
}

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
  if (!gDx9.hasStencil)
    flags &= ~static_cast<uint32_t>(D3DCLEAR_STENCIL);
  const I3DSTATECACHE &c = gDx9.cache;
  return gDx9.device->Clear(0, nullptr, flags, c.clearColor, c.clearDepth, c.clearStencil);
}
