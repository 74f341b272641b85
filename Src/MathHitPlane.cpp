/*
 * Finds where a ray meets a plane and whether a segment passes through a flat polygon, accepting
 * just crossings that run against the normal. The two take dist with opposite signs: the plane z =
 * 5 with normal +z has dist 5 for the ray and -5 for the segment. The polygon test finds the plane
 * point first, then counts edge crossings around it in two dimensions.
 */
#include "Src/MathHitPlane.h"

int RayHitsPlane(const VECTOR3 *origin, const VECTOR3 *d, const VECTOR3 *n, float dist, VECTOR3 *out) {
  float e = Vec3Dot(n, d);
  if (e >= 0.0f) return -1;
  if (!out) return 1;
  float t = -(Vec3Dot(n, origin) - dist) / e;
  Vec3Set(out, origin->x + t * d->x, origin->y + t * d->y, origin->z + t * d->z);
  return 1;
}

static float Vec3Component(const VECTOR3 *v, int axis) {
  return axis == 0 ? v->x : axis == 1 ? v->y : v->z;
}

// Crossings test in its multiply form: count the edges that cross the line
// through the point parallel to axis u on the point's positive side.
static int PolygonHoldsPoint(const VECTOR3 *p, const VECTOR3 *vertices, const int *indices,
                             int count, int u, int v) {
  float tu = Vec3Component(p, u), tv = Vec3Component(p, v);
  const VECTOR3 *v0 = &vertices[indices[count - 1]];
  int above0 = Vec3Component(v0, v) >= tv;
  int inside = 0;
  for (int i = 0; i < count; i++) {
    const VECTOR3 *v1 = &vertices[indices[i]];
    int above1 = Vec3Component(v1, v) >= tv;
    if (above0 != above1) {
      float lhs = (Vec3Component(v1, v) - tv) * (Vec3Component(v0, u) - Vec3Component(v1, u));
      float rhs = (Vec3Component(v1, u) - tu) * (Vec3Component(v0, v) - Vec3Component(v1, v));
      // The factor v0 - v1 is negative on an upward edge, hence the flipped sense. For the point
      // (1, 1) and the edge (3, 0) to (3, 2), lhs is 0 and rhs is -4, so the edge counts.
      if ((lhs >= rhs) == (above1 != 0)) inside = !inside;
    }
    above0 = above1;
    v0 = v1;
  }
  return inside;
}

int SegHitsPolygon(const VECTOR3 *start, const VECTOR3 *end, const VECTOR3 *vertices,
                   const int *indices, const VECTOR3 *n, float dist, int count, VECTOR3 *out) {
  VECTOR3 d;
  Vec3Sub(end, start, &d);
  float length = Vec3Length(&d);
  Vec3Set(&d, d.x / length, d.y / length, d.z / length);
  float r = Vec3Dot(n, &d);
  // A zero-length segment makes d and r NaN, which this negated form rejects.
  if (!(r < 0.0f)) return 0;
  float t = -(Vec3Dot(n, start) + dist) / r;
  if (t > length || t < 0.0f) return 0;
  Vec3Set(out, start->x + t * d.x, start->y + t * d.y, start->z + t * d.z);
  if (count < 3) return 0;

  // Project onto the plane of the two axes the normal leans on least.
  float nx = n->x * n->x, ny = n->y * n->y, nz = n->z * n->z;
  // Dropping the largest component keeps the projected polygon from collapsing to a line.
  int dropped = (nx >= ny && nx >= nz) ? 0 : (ny >= nz ? 1 : 2);
  int u = dropped == 0 ? 1 : 0;
  int v = dropped == 2 ? 1 : 2;
  return PolygonHoldsPoint(out, vertices, indices, count, u, v);
}
