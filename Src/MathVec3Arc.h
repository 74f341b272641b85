// Angles of a vector in the y-z and x-y planes by arc-cosine, and reflection
// of a direction by rotating it about the axis it makes with a normal.
#pragma once

#include "Src/MathVec3.h"

// e = acos(-z / |(y, z)|), 2 pi - e when y < 0; returns e - pi/2. An
// argument outside -1..1 is clamped with a line on the standard output; a
// vector along x (no y-z part) counts as c = 1.
float Vec3AngleYZ(const VECTOR3 *v);
// As Vec3AngleYZ with e = acos(x / |(x, y)|).
float Vec3AngleXY(const VECTOR3 *v);
// v is reversed in place; out = -v rotated about -v x n by twice the angle
// between them, which *angleOut receives. For a unit n and a v less than 90
// degrees from -n this is Vec3Reflect. A zero v or one parallel to n is
// turned by angle 0.
VECTOR3 *Vec3ReflectByRotation(VECTOR3 *out, VECTOR3 *v, const VECTOR3 *n, float *angleOut);
