/*
 * Tests spheres by comparing squared distances, and segments by solving for the stretch of the
 * line inside the sphere. Both segment forms go through one helper that yields the entry distance,
 * and the ellipsoid forms rescale space so that the same helper serves them.
 */
#include "Src/MathHitSphere.h"

#include "Src/MathScalar.h"

int SphereHitsSphere(const VECTOR3 *c1, float r1, const VECTOR3 *c2, float r2) {
  float reach = r1 + r2;
  return Vec3DistanceSq(c1, c2) < reach * reach;
}

int SphereHoldsPoint(const VECTOR3 *centre, const VECTOR3 *p, float r) {
  return Vec3DistanceSq(centre, p) <= r * r;
}

// Entry distance t along the unit direction u from start; 0 on a miss.
static int SphereSegmentEntry(const VECTOR3 *start, const VECTOR3 *end, const VECTOR3 *centre,
                              float r, float *t, VECTOR3 *u) {
  VECTOR3 toCentre;
  Vec3Sub(end, start, u);
  Vec3Sub(centre, start, &toCentre);
  // Taken before u is normalised, since the end check below needs the segment's length.
  float lengthSq = Vec3LengthSq(u);
  Vec3NormalizeFast(u);
  float c = Vec3Dot(&toCentre, u);
  // The bracket is the squared distance from the centre to the line. From (0, 0, 0) towards +x,
  // with the centre at (5, 3, 0) and r = 5, it is 34 - 25 = 9, so disc is 16, root 4 and t = 1.
  float disc = r * r - (Vec3LengthSq(&toCentre) - c * c);
  if (disc < 0.0f) return 0; // the line passes the sphere

  float root = FloatSqrt(disc);
  *t = c - root;
  if (*t > FloatSqrt(lengthSq)) return 0; // the sphere lies beyond the end
  if (c + root < 0.0f) return 0;           // ... or wholly behind the start
  return 1;
}

int SphereHitsSegment(const VECTOR3 *start, const VECTOR3 *end, const VECTOR3 *centre, float r) {
  float t;
  VECTOR3 u;
  return SphereSegmentEntry(start, end, centre, r, &t, &u);
}

int SphereHitsSegmentPoint(const VECTOR3 *start, const VECTOR3 *end, const VECTOR3 *centre,
                           float r, VECTOR3 *out) {
  float t;
  VECTOR3 u;
  if (!SphereSegmentEntry(start, end, centre, r, &t, &u)) return 0;
  Vec3Set(out, start->x + t * u.x, start->y + t * u.y, start->z + t * u.z);
  return 1;
}

int EllipsoidHitsSegment(const VECTOR3 *start, const VECTOR3 *end, const VECTOR3 *unused,
                         const VECTOR3 *radii) {
  VECTOR3 point;
  return EllipsoidHitsSegmentPoint(start, end, unused, radii, &point);
}

int EllipsoidHitsSegmentPoint(const VECTOR3 *start, const VECTOR3 *end, const VECTOR3 *,
                              const VECTOR3 *radii, VECTOR3 *out) {
  // Scaling x and z turns the ellipsoid into the sphere of radius radii.y.
  float kx = radii->y / radii->x;
  // The radii x and z must not be 0. With radii (2, 4, 1), kx is 2 and kz is 4, so (2, 0, 0) and
  // (0, 0, 1) both land at distance 4.
  float kz = radii->y / radii->z;
  VECTOR3 s(start->x * kx, start->y, start->z * kz);
  VECTOR3 e(end->x * kx, end->y, end->z * kz);
  VECTOR3 origin(0.0f, 0.0f, 0.0f), hit;
  if (!SphereHitsSegmentPoint(&s, &e, &origin, radii->y, &hit)) return 0;
  Vec3Set(out, hit.x / kx, hit.y, hit.z / kz);
  return 1;
}
