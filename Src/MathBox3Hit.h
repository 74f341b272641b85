// Rays and segments against axis-aligned boxes: the division-only slab test
// under every collision and ray query, the segment form, the same tests in
// the local space of another object's matrix, and a segment against a box
// centred at the origin. Every test answers yes or no; none returns a hit
// distance. A ray parallel to a slab passes only when its origin lies inside
// that slab (divisions by zero give IEEE infinities).
#pragma once

#include "Src/MathBox3.h"

// 1 when the part of the ray inside the box reaches into (tMin, tMax), both
// measured in multiples of the direction.
int Box3HitRay(const BOX3 *box, const RAY3 *ray, float tMin, float tMax);
int RayHitsBox(const VECTOR3 *origin, const VECTOR3 *direction, const VECTOR3 *min,
               const VECTOR3 *max, float tMin, float tMax);
// Slab test over the segment's length; a segment of zero length hits nothing.
int Box3HitSegment(const BOX3 *box, const SEG3 *seg);
// 1 when the segment meets box, given in the space of m. outerBox, when
// given, is a world-space bound tested first; mInverse, when null, is the
// general inverse of m (0 when m is singular).
int Box3HitSegmentTransformed(const SEG3 *seg, const BOX3 *outerBox, const BOX3 *box,
                              const MATRIX4 *m, const MATRIX4 *mInverse);
// 0 when the ray meets box in the space of m within (0, 1000000), -1 when not;
// mInverse, when null, is the rigid inverse of m.
int Box3HitRayTransformed(const RAY3 *ray, const BOX3 *outerBox, const BOX3 *box,
                          const MATRIX4 *m, const MATRIX4 *mInverse);
// Segment against the box from -h to +h; the third argument is not read.
// The point form writes start + tNear * direction on a hit.
int SegHitsCentredBox(const VECTOR3 *start, const VECTOR3 *end, const VECTOR3 *unused,
                      const VECTOR3 *h);
int SegHitsCentredBoxPoint(const VECTOR3 *start, const VECTOR3 *end, const VECTOR3 *unused,
                           const VECTOR3 *h, VECTOR3 *out);
