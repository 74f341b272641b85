// Transforms, projection builders, gamma and the scene calls of the drawing
// layer. The transform setters keep the matrices in the kernel's view state
// and refresh its products and frustum. Window thread only.
#pragma once

#include <cstdint>

#include "Src/Dx9KernelState.h"

void I3dSetWorldTransform(const MATRIX4 *matrix);
void I3dSetViewTransform(const MATRIX4 *matrix);
// word is kept and read by nothing.
void I3dSetProjectionTransform(const MATRIX4 *matrix, uint32_t word);
// Left-handed perspective; screen orthographic (origin top left, y down).
MATRIX4 *I3dPerspectiveMatrix(MATRIX4 *out, float fovY, float aspect, float zNear, float zFar);
// Off-centre left-handed perspective for a viewport of width x height whose
// centre is moved by (offX, offY) pixels: 0, or -1 (out unchanged) when
// |far - near| < 0.01 or |sin(fovY / 2)| < 0.01.
int I3dPerspectiveOffCentre(MATRIX4 *out, float fovY, float aspect, float zNear, float zFar, float offX,
                            float offY, float width, float height);
MATRIX4 *I3dOrthoMatrix(MATRIX4 *out, float width, float height, float zNear, float zFar);

// values: 256 floats 0..1, the same ramp on all three channels.
void I3dSetGammaRamp(const float *values);

// 0 or -1. Begin refuses an empty screen; Present refuses a lost device and
// presents nothing (returning 0) for an empty windowed screen.
int I3dBeginScene();
int I3dEndScene();
int I3dPresent();
// Clears the viewport with the kept clear values; the stencil flag is
// dropped without stencil bits. The device's result.
HRESULT I3dClear(uint32_t flags);
