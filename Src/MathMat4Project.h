// Matrix operations beside the drawing layer's: a shear with a y scale, a
// simple perspective folded into a matrix, projecting and dividing points,
// and the pitch of a matrix's -x axis. Outputs may be inputs.
#pragma once

#include "Src/MathMat4.h"

// Every row: x += a y, then y += y b.
MATRIX4 *Mat4ShearScaleY(MATRIX4 *m, float a, float b);
// Every row: w += z / d, then z = 0 (a viewer at distance d on -z).
MATRIX4 *Mat4ApplyPerspective(MATRIX4 *m, float d);
// out = (p, 1) x m with w; z += 400; x, y and z divided by w unless w is 0.
VECTOR3 *Mat4ProjectPoint(const VECTOR3 *p, const MATRIX4 *m, VECTOR3 *out);
// A zero z becomes 1; x = s x / z, y = s y / z.
VECTOR3 *Vec3PerspectiveDivide(VECTOR3 *v, float s);
// acos (clamped) of the y of the point (-1, 0, 0) transformed by m.
float Mat4GetForwardPitch(const MATRIX4 *m);
