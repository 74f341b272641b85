// Random directions and points, drawn from the engine's single random
// generator (SlSys.h). Window thread only: the generator is not locked.
#pragma once

#include "Src/MathVec3.h"

// Unit vector uniform on the sphere; z is drawn first, then the angle.
VECTOR3 *Vec3RandomAroundZ(VECTOR3 *v);
// Unit vector leaning at most angle from a unit axis (not uniform over the cone).
VECTOR3 *Vec3RandomInCone(VECTOR3 *out, const VECTOR3 *axis, float angle);
// Offset within a disc of the radius: angle first, then distance; returns xOut.
float *RandPointInDisc(float *xOut, float *zOut, float radius);
