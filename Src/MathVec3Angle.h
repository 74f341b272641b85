// Heading and pitch angles of directions, and spherical and polar
// conversions. y is up; a heading runs in the x-z plane from +z towards +x
// (+x has heading pi/2); pitch is measured from the horizontal and is
// negative for a target above. Angles in radians, with the engine's
// single-precision constants (MathScalar.h).
#pragma once

#include "Src/MathVec3.h"

// Heading of v: 0 for +z, pi/2 for +x, -pi for -z; (0, y, 0) gives -pi/2.
float Vec3Heading(const VECTOR3 *v);
// Heading and pitch of the direction from -> to; returns 0. A vertical
// direction has heading 0, and from = to gives heading 0 and pitch 0.
int Vec3HeadingPitch(const VECTOR3 *from, const VECTOR3 *to, float *headingOut, float *pitchOut);
// out = centre + (d cos p cos h, d sin p, d cos p sin h)
VECTOR3 *Vec3FromSpherical(VECTOR3 *out, const VECTOR3 *centre, float h, float p, float d);
// polar = (r, a, b): out = (r cos a sin(b + pi/2), r cos(b + pi/2), r sin a sin(b + pi/2))
VECTOR3 *Vec3FromPolar(VECTOR3 *out, const VECTOR3 *polar);
// out = (|v|, azimuth, elevation); the angles are 0 where they are undefined
VECTOR3 *Vec3ToPolar(VECTOR3 *out, const VECTOR3 *v);
