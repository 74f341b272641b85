// Curves through 3-vectors: the uniform Catmull-Rom span and its polyline
// length, the cubic Hermite point and Kochanek-Bartels key tangents. t runs
// from 0 to 1.
#pragma once

#include "Src/MathVec3.h"

// Point between p1 (t = 0) and p2 (t = 1).
VECTOR3 *Vec3CatmullRom(VECTOR3 *out, const VECTOR3 *p0, const VECTOR3 *p1, const VECTOR3 *p2,
                        const VECTOR3 *p3, float t);
// Length of the p1-p2 span as a polyline of n steps (n = 1: the chord).
float Vec3CatmullRomLength(const VECTOR3 *p0, const VECTOR3 *p1, const VECTOR3 *p2,
                           const VECTOR3 *p3, int n);
VECTOR3 *Vec3Hermite(VECTOR3 *out, const VECTOR3 *p0, const VECTOR3 *p1, const VECTOR3 *m0,
                     const VECTOR3 *m1, float t);
// Incoming and outgoing tangents of key, weighted by the lengths of the spans
// before and after it (left unweighted when both lengths are 0); returns
// outTangentOut.
VECTOR3 *Vec3KochanekBartels(VECTOR3 *inTangentOut, VECTOR3 *outTangentOut, const VECTOR3 *prev,
                             const VECTOR3 *key, const VECTOR3 *next, float tension,
                             float continuity, float bias, float lenBefore, float lenAfter);
