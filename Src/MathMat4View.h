// View and projection matrices in Direct3D's layout, handed to the device
// unchanged. View matrices are left-handed (the camera looks along +z).
// Projection builders do not guard a zero width, height or depth range
// (IEEE infinities result); only Mat4PerspectiveFovTan guards its tangent.
#pragma once

#include "Src/MathMat4.h"

// Left-handed look-at view matrix.
MATRIX4 *Mat4LookAt(MATRIX4 *out, const VECTOR3 *eye, const VECTOR3 *target, const VECTOR3 *up);
// View from eye towards target, rolled about the line of sight.
MATRIX4 *Mat4ViewFromTarget(MATRIX4 *out, const VECTOR3 *eye, const VECTOR3 *target, float roll);
// The same with the heading turned further by headingOffset.
MATRIX4 *Mat4ViewFromTargetTurned(MATRIX4 *out, const VECTOR3 *eye, const VECTOR3 *target, float roll,
                                  float headingOffset);
// Without roll, the heading and the pitch turned further by the offsets.
MATRIX4 *Mat4ViewFromTargetOffset(MATRIX4 *out, const VECTOR3 *eye, const VECTOR3 *target, float headingOffset,
                                  float pitchOffset);

// Left-handed perspective: h = cot(fovY / 2), depth 0 at zn to 1 at zf.
MATRIX4 *Mat4PerspectiveFovLH(MATRIX4 *out, float fovY, float aspect, float zn, float zf);
// Right-handed perspective; f = 10000 when tan(fovY / 2) is exactly 0.
MATRIX4 *Mat4PerspectiveFovTan(MATRIX4 *out, float fovY, float aspect, float zn, float zf);
MATRIX4 *Mat4OrthoRH(MATRIX4 *out, float w, float h, float zn, float zf);
MATRIX4 *Mat4OrthoLH(MATRIX4 *out, float w, float h, float zn, float zf);
// Pixel coordinates, origin top left, y downwards.
MATRIX4 *Mat4OrthoScreen(MATRIX4 *out, float w, float h, float zn, float zf);
MATRIX4 *Mat4ScreenProjection(MATRIX4 *out, int w, int h);
// Pixel coordinates with a right-handed depth range: z = -zn gives 0, -zf 1.
MATRIX4 *Mat4OrthoScreenRH(MATRIX4 *out, float w, float h, float zn, float zf);
// Perspective variants from f as Mat4PerspectiveFovTan's: left-handed with
// depth 0..1, right-handed with GL's depth -1..1, and left-handed with the
// far plane at infinity.
MATRIX4 *Mat4PerspectiveTanLH(MATRIX4 *out, float fovY, float aspect, float zn, float zf);
MATRIX4 *Mat4PerspectiveTanRHSigned(MATRIX4 *out, float fovY, float aspect, float zn, float zf);
MATRIX4 *Mat4PerspectiveTanInfiniteLH(MATRIX4 *out, float fovY, float aspect, float zn);
