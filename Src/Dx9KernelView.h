// View state of the device kernel: world, view and projection matrices with
// their products, six frustum planes in the current world matrix's space, the
// eye position, far clip, level-of-detail factor and the constant colours;
// visibility tests on boxes and points with clip outcodes, projection of
// points to normalised screen coordinates and a few screen matrices.
// Matrices are row-major with row vectors (p x M).
#pragma once

#include <cstdint>

#include "Src/Dx9KernelState.h"

// Clip outcode bits of a projected point (side bits keep their meaning
// behind the eye, where the divide by a negative w mirrors them).
enum {
  D3D_CLIP_LEFT = 1,
  D3D_CLIP_RIGHT = 2,
  D3D_CLIP_TOP = 4,
  D3D_CLIP_BOTTOM = 8,
  D3D_CLIP_BEHIND = 16,
  D3D_CLIP_FAR = 32,  // reserved: never set
};

void D3dGetWorldMatrix(MATRIX4 *out);
void D3dGetViewMatrix(MATRIX4 *out);
void D3dGetProjectionMatrix(MATRIX4 *out);
void D3dGetWorldViewMatrix(MATRIX4 *out);
// world-view and world-view-projection from the kept matrices, then the frustum.
void D3dUpdateMatrices();
void D3dSetEyePosition(const VECTOR3 *eye);
void D3dSetFarClip(float distance);
float D3dGetFarClip();
void D3dSetLodFactor(float factor);
float D3dGetLodFactor();
void D3dResetViewDefaults();

// out = (x/w, y/w, z) of (point, 1) x matrix; w near 0 counts as behind the
// eye (x and y then 0), so nothing divides by zero.
void D3dProjectPoint(const VECTOR3 *point, const MATRIX4 *matrix, VECTOR3 *out);
int D3dClipCode(const VECTOR3 *point, const MATRIX4 *matrix);
// box: one corner's x, y, z, then the opposite corner's.
int D3dBoxVisibleMatrix(const float *box, const MATRIX4 *matrix);
int D3dBoxVisibleView(const float *box);
VECTOR3 *D3dTransformToView(const VECTOR3 *point, VECTOR3 *out);
int D3dProjectToScreen(const VECTOR3 *point, float *depthOut);
int D3dProjectToScreenNoFar(const VECTOR3 *point, float *depthOut);
// 1 when any part of the box may be seen; meanDepthOut (may be null) gets
// the mean undivided depth of its corners.
int D3dBoxVisible(const VECTOR3 *corner0, const VECTOR3 *corner1, float *meanDepthOut);
int D3dBoxVisibleV(const float *box, float *meanDepthOut);
void D3dUpdateFrustum();
int D3dSphereVisible(const VECTOR3 *centre, float radius);
int D3dFrustumTest(float radius);

// Screen matrices
void D3dScreenOrthoMatrix(MATRIX4 *out);
void D3dAspectMatrix(MATRIX4 *out);
void D3dViewportOrthoMatrix(MATRIX4 *out);
void D3dOrthoMatrix(MATRIX4 *out, float width, float height, float zNear, float zFar);
void D3dSetViewportRel(float fx, float fy, float fw, float fh);
// Each channel a + (b - a) x trunc(t x 255) / 256; t = 1 stops 1/256 short of b.
uint32_t D3dLerpArgb(uint32_t a, uint32_t b, float t);
