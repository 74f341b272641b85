/*
 * Tests rays and segments against boxes by intersecting the distance ranges in which a line lies
 * between each pair of faces. Box3HitRay and Box3HitSegment feed RayHitsBox; the Transformed
 * versions first carry the ray or segment into the box's own space. SegHitsCentredBoxPoint does
 * its own test on a box centred at the origin.
 */
#include "Src/MathBox3Hit.h"

#include <cmath>

#include "Src/MathMat4Inverse.h"

// Entry and exit distances of one slab; a zero direction takes the first
// branch and yields infinities.
static void SlabRange(float lo, float hi, float o, float d, float *t0, float *t1) {
  // Choosing the near face by the sign of d keeps t0 at or below t1. With d zero, an origin
  // between the faces gets -infinity to +infinity, which leaves the decision to the other axes.
  if (d >= 0.0f) {
    *t0 = (lo - o) / d;
    *t1 = (hi - o) / d;
  } else {
    *t0 = (hi - o) / d;
    *t1 = (lo - o) / d;
  }
}

int RayHitsBox(const VECTOR3 *origin, const VECTOR3 *direction, const VECTOR3 *min,
               const VECTOR3 *max, float tMin, float tMax) {
  float t0, t1, s0, s1;
  SlabRange(min->x, max->x, origin->x, direction->x, &t0, &t1);
  SlabRange(min->y, max->y, origin->y, direction->y, &s0, &s1);
  // t0 to t1 is the range shared by the axes so far. If x gives 2 to 4 and y gives 5 to 6, they
  // never overlap and the ray misses.
  if (s1 < t0 || t1 < s0) return 0;
  if (s0 > t0) t0 = s0;
  if (s1 < t1) t1 = s1;
  SlabRange(min->z, max->z, origin->z, direction->z, &s0, &s1);
  if (s1 < t0 || t1 < s0) return 0;
  if (s0 > t0) t0 = s0;
  if (s1 < t1) t1 = s1;
  return t0 < tMax && t1 > tMin;
}

int Box3HitRay(const BOX3 *box, const RAY3 *ray, float tMin, float tMax) {
  return RayHitsBox(&ray->origin, &ray->direction, &box->min, &box->max, tMin, tMax);
}

int Box3HitSegment(const BOX3 *box, const SEG3 *seg) {
  VECTOR3 d;
  Vec3Sub(&seg->end, &seg->start, &d);
  // With a unit direction t measures real distance, so length is the far limit.
  float length = Vec3Length(&d);
  Vec3Set(&d, d.x / length, d.y / length, d.z / length);
  return RayHitsBox(&seg->start, &d, &box->min, &box->max, 0.0f, length);
}

int Box3HitSegmentTransformed(const SEG3 *seg, const BOX3 *outerBox, const BOX3 *box,
                              const MATRIX4 *m, const MATRIX4 *mInverse) {
  // outerBox is in the segment's space and box in the matrix's local space; this test can save the
  // inversion.
  if (outerBox && !Box3HitSegment(outerBox, seg)) return 0;
  if (!box) return 0;
  MATRIX4 inverse;
  if (!mInverse) {
    if (Mat4Inverse(m, &inverse) != 0) return 0;
    mInverse = &inverse;
  }
  SEG3 local;
  Mat4TransformPoint(&seg->start, mInverse, &local.start);
  Mat4TransformPoint(&seg->end, mInverse, &local.end);
  return Box3HitSegment(box, &local);
}

// Returns 0 for a hit and -1 for a miss, unlike the 1 and 0 of the other tests here. m is read
// only when mInverse is null.
int Box3HitRayTransformed(const RAY3 *ray, const BOX3 *outerBox, const BOX3 *box,
                          const MATRIX4 *m, const MATRIX4 *mInverse) {
  if (outerBox && !Box3HitRay(outerBox, ray, 0.0f, 1000000.0f)) return -1;
  if (!box) return -1;
  MATRIX4 inverse;
  if (!mInverse) mInverse = Mat4InvertRigid(m, &inverse);
  RAY3 local;
  Mat4TransformPoint(&ray->origin, mInverse, &local.origin);
  Mat4TransformVector(&ray->direction, mInverse, &local.direction);
  return Box3HitRay(box, &local, 0.0f, 1000000.0f) ? 0 : -1;
}

int SegHitsCentredBoxPoint(const VECTOR3 *start, const VECTOR3 *end, const VECTOR3 *,
                           const VECTOR3 *h, VECTOR3 *out) {
  // Axes in the order x, z, y.
  const int order[3] = {0, 2, 1};
  const float s[3] = {start->x, start->y, start->z};
  const float e[3] = {end->x, end->y, end->z};
  const float half[3] = {h->x, h->y, h->z};
  // Rejects a segment with both ends beyond the same face. This also spares the loop below a
  // length limit: where an end lies outside on some axis, the line only moves further away past
  // that end.
  for (int axis : order) {
    if (s[axis] > half[axis] && e[axis] > half[axis]) return 0;
    if (s[axis] < -half[axis] && e[axis] < -half[axis]) return 0;
  }

  VECTOR3 direction;
  Vec3NormalizeFast(Vec3Sub(end, start, &direction));
  const float u[3] = {direction.x, direction.y, direction.z};
  float tNear = -9999999.0f, tFar = 9999999.0f;
  for (int axis : order) {
    // Nearly parallel to these faces: the division is avoided and the position of start alone
    // decides.
    if (std::fabs(u[axis]) < 1.1920929e-7f) {
      if (s[axis] < -half[axis] || s[axis] > half[axis]) return 0;
      continue;
    }
    float t1 = (-half[axis] - s[axis]) / u[axis];
    float t2 = (half[axis] - s[axis]) / u[axis];
    // A negative direction meets the far face first: half 1, start 3, direction -1 gives 4 and 2,
    // swapped to 2 and 4.
    if (t1 > t2) {
      float swap = t1;
      t1 = t2;
      t2 = swap;
    }
    if (t1 > tNear) tNear = t1;
    if (t2 < tFar) tFar = t2;
    if (tFar < tNear || tFar < 0.0f) return 0;
  }
  if (out) Vec3Set(out, start->x + tNear * u[0], start->y + tNear * u[1], start->z + tNear * u[2]);
  return 1;
}

int SegHitsCentredBox(const VECTOR3 *start, const VECTOR3 *end, const VECTOR3 *unused,
                      const VECTOR3 *h) {
  return SegHitsCentredBoxPoint(start, end, unused, h, nullptr);
}
