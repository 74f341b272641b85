// Spheres against spheres, points and segments, and a segment against an
// ellipsoid centred at the origin. A segment meets a sphere only where the
// sphere's stretch of the line overlaps the segment itself, so a sphere
// wholly behind the start is missed; a start inside the sphere is a hit.
#pragma once

#include "Src/MathVec3.h"

// 1 when the centres are closer than r1 + r2 (touching spheres do not meet).
int SphereHitsSphere(const VECTOR3 *c1, float r1, const VECTOR3 *c2, float r2);
int SphereHoldsPoint(const VECTOR3 *centre, const VECTOR3 *p, float r); // bound inside
int SphereHitsSegment(const VECTOR3 *start, const VECTOR3 *end, const VECTOR3 *centre, float r);
// On a hit, out = the entry point of the line into the sphere (behind the
// start when the start lies inside).
int SphereHitsSegmentPoint(const VECTOR3 *start, const VECTOR3 *end, const VECTOR3 *centre,
                           float r, VECTOR3 *out);
// Ellipsoid at the origin with semi-axes radii; the third argument is not read.
int EllipsoidHitsSegment(const VECTOR3 *start, const VECTOR3 *end, const VECTOR3 *unused,
                         const VECTOR3 *radii);
int EllipsoidHitsSegmentPoint(const VECTOR3 *start, const VECTOR3 *end, const VECTOR3 *unused,
                              const VECTOR3 *radii, VECTOR3 *out);
