// A ray against a plane and a segment against a planar polygon.
#pragma once

#include "Src/MathVec3.h"

// Plane n.p = dist. -1 when the ray runs parallel to the plane or leaves it
// from behind (n.d >= 0); otherwise 1, with out (when given) the meeting
// point, which may lie behind the origin.
int RayHitsPlane(const VECTOR3 *origin, const VECTOR3 *d, const VECTOR3 *n, float dist, VECTOR3 *out);
// Plane n.p + dist = 0; the polygon is the count vertices named by indices,
// in order. 1 when the segment crosses the plane from the front inside the
// polygon; out holds the plane point whenever the plane is crossed.
int SegHitsPolygon(const VECTOR3 *start, const VECTOR3 *end, const VECTOR3 *vertices,
                   const int *indices, const VECTOR3 *n, float dist, int count, VECTOR3 *out);
