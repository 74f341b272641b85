#include "Graphics/TerrainRay.h"

#include <cmath>
#include <limits>

#include "Graphics/TerrainQuery.h"

// Whether p lies in triangle t of cell (i, j); the shared edges count for both.
static bool TerInTriangle(int i, int j, int t, const VECTOR3 *p) {
  float u = p->x - (float)i, v = p->z - (float)j;
  if (((i + j) & 1) == 0) {
    if (t == 0) return u >= 0.0f && v <= 1.0f && u <= v;
    return u <= 1.0f && v >= 0.0f && u >= v;
  }
  if (t == 0) return u >= 0.0f && v >= 0.0f && v <= 1.0f - u;
  return u <= 1.0f && v <= 1.0f && v >= 1.0f - u;
}

// Hit of o + t d with 0 <= t <= maxT on the upward faces of cell (i, j).
static int TerCellHit(const TERRAIN *terrain, int i, int j, const VECTOR3 *o, const VECTOR3 *d,
                      float maxT, VECTOR3 *hitOut) {
  VECTOR3 n[2];
  float dp[2];
  TerCellPlanes(terrain, i, j, &n[0], &n[1], &dp[0], &dp[1]);
  for (int t = 0; t < 2; t++) {
    float facing = Vec3Dot(&n[t], d);
    if (!(facing < 0.0f)) continue;  // only the upward face stops a ray
    float along = -(Vec3Dot(&n[t], o) + dp[t]) / facing;
    if (!(along >= 0.0f && along <= maxT)) continue;  // behind the origin or past the end
    VECTOR3 p(o->x + along * d->x, o->y + along * d->y, o->z + along * d->z);
    if (!TerInTriangle(i, j, t, &p)) continue;
    Vec3Set(hitOut, p.x * terrain->scale.x, p.y * terrain->scale.y, p.z * terrain->scale.z);
    return 1;
  }
  return 0;
}

int TerCellHitRay(const TERRAIN *terrain, int i, int j, const VECTOR3 *o, const VECTOR3 *d,
                  VECTOR3 *hitOut) {
  return TerCellHit(terrain, i, j, o, d, std::numeric_limits<float>::infinity(), hitOut);
}

// 0 when p lies beyond the box on some axis and d does not point back to it.
static int TerRayMayHit(const TERRAIN *terrain, const VECTOR3 *p, const VECTOR3 *d) {
  if (p->y > terrain->maxHeight && d->y >= 0.0f) return 0;
  if (p->y < terrain->minHeight && d->y <= 0.0f) return 0;
  if (p->x > (float)terrain->cellsX && d->x >= 0.0f) return 0;
  if (p->x < 0.0f && d->x <= 0.0f) return 0;
  if (p->z > (float)terrain->cellsZ && d->z >= 0.0f) return 0;
  if (p->z < 0.0f && d->z <= 0.0f) return 0;
  return 1;
}

// Moves o along d onto the plane where component *c equals bound.
static void TerRayMoveTo(VECTOR3 *o, const VECTOR3 *d, float *c, float dc, float bound) {
  float t = -(*c - bound) / dc;
  o->x += t * d->x;
  o->y += t * d->y;
  o->z += t * d->z;
  *c = bound;
}

// Brings o onto the box in height, then x, then z; 0 when the ray misses it.
static int TerRayBoxEntry(const TERRAIN *terrain, VECTOR3 *o, const VECTOR3 *d) {
  if (!TerRayMayHit(terrain, o, d)) return 0;
  if (o->y < terrain->minHeight || o->y > terrain->maxHeight) {
    float bound = o->y < terrain->minHeight ? terrain->minHeight : terrain->maxHeight;
    TerRayMoveTo(o, d, &o->y, d->y, bound);
    if (!TerRayMayHit(terrain, o, d)) return 0;
  }
  if (o->x < 0.0f || o->x > (float)terrain->cellsX) {
    TerRayMoveTo(o, d, &o->x, d->x, o->x < 0.0f ? 0.0f : (float)terrain->cellsX);
    if (!TerRayMayHit(terrain, o, d)) return 0;
  }
  if (o->z < 0.0f || o->z > (float)terrain->cellsZ) {
    TerRayMoveTo(o, d, &o->z, d->z, o->z < 0.0f ? 0.0f : (float)terrain->cellsZ);
    if (!TerRayMayHit(terrain, o, d)) return 0;
  }
  return 1;
}

// Truncated index of v when it lies in 0..limit; compared as floats first, so
// huge or NaN values never reach an integer conversion.
static bool TerTruncIndex(float v, int limit, int *out) {
  if (!(v > -1.0f && v < (float)limit + 1.0f)) return false;
  *out = (int)v;
  return true;
}

// Start cell of a walk: 0, or -1 (z) / -2 (x) outside the grid.
static int TerStartCell(const TERRAIN *terrain, const VECTOR3 *o, int *i, int *j) {
  if (!TerTruncIndex(o->z, terrain->cellsZ, j)) return -1;
  if (!TerTruncIndex(o->x, terrain->cellsX, i)) return -2;
  return 0;
}

// Walks the columns (or rows) after start cell (i0, j0) has been tested.
// end: a segment's end (grid units) reached at maxT, or null for a ray.
static int TerWalkCells(const TERRAIN *terrain, const VECTOR3 *o, const VECTOR3 *d, int i0,
                        int j0, const VECTOR3 *end, float maxT, VECTOR3 *hitOut) {
  bool xMajor = d->x != 0.0f && std::fabs(d->z / d->x) < 1.0f;
  float oMajor = xMajor ? o->x : o->z, oMinor = xMajor ? o->z : o->x;
  float dMajor = xMajor ? d->x : d->z, dMinor = xMajor ? d->z : d->x;
  int limitMajor = xMajor ? terrain->cellsX : terrain->cellsZ;
  int limitMinor = xMajor ? terrain->cellsZ : terrain->cellsX;
  if (dMajor == 0.0f) return 0;  // vertical: the start cell was all there was
  int step = dMajor > 0.0f ? 1 : -1;
  float slope = dMinor / dMajor;
  int major = xMajor ? i0 : j0, prevMinor = xMajor ? j0 : i0;
  auto test = [&](int m, int n) {
    return xMajor ? TerCellHit(terrain, m, n, o, d, maxT, hitOut)
                  : TerCellHit(terrain, n, m, o, d, maxT, hitOut);
  };
  for (;;) {
    float exitMajor = (float)(step > 0 ? major + 1 : major);
    float exitMinor = oMinor + (exitMajor - oMajor) * slope;
    int minor = prevMinor;
    bool inside = exitMinor >= 0.0f && TerTruncIndex(exitMinor, limitMinor, &minor);
    // The cell crossed on entering the column, when the ray changes row within it.
    if (!inside || minor != prevMinor) {
      if (prevMinor >= 0 && prevMinor <= limitMinor && test(major, prevMinor)) return 1;
    }
    if (!inside) return 0;
    if (test(major, minor)) return 1;
    if (end) {
      float endMajor = xMajor ? end->x : end->z;
      if (step > 0 ? exitMajor > endMajor : exitMajor <= endMajor) return 0;
    }
    major += step;
    if (major < 0 || major > limitMajor) return 0;
    prevMinor = minor;
  }
}

int TerRayIntersect(const TERRAIN *terrain, const VECTOR3 *origin, const VECTOR3 *direction,
                    VECTOR3 *hitOut) {
  VECTOR3 o(origin->x * terrain->invScale.x, origin->y * terrain->invScale.y,
            origin->z * terrain->invScale.z);
  if (!TerRayBoxEntry(terrain, &o, direction)) return 0;
  int i, j;
  int start = TerStartCell(terrain, &o, &i, &j);
  if (start != 0) return start;
  if (TerCellHitRay(terrain, i, j, &o, direction, hitOut)) return 1;
  return TerWalkCells(terrain, &o, direction, i, j, nullptr,
                      std::numeric_limits<float>::infinity(), hitOut);
}

int TerSegmentIntersect(const TERRAIN *terrain, const VECTOR3 *start, const VECTOR3 *end,
                        VECTOR3 *hitOut) {
  VECTOR3 d;
  Vec3Sub(end, start, &d);
  Vec3NormalizeFast(&d);
  VECTOR3 o(start->x * terrain->invScale.x, start->y * terrain->invScale.y,
            start->z * terrain->invScale.z);
  VECTOR3 e(end->x * terrain->invScale.x, end->y * terrain->invScale.y,
            end->z * terrain->invScale.z);
  int i, j;
  int first = TerStartCell(terrain, &o, &i, &j);
  if (first != 0) return first;
  // Hits past the end belong to a longer segment.
  VECTOR3 span;
  Vec3Sub(&e, &o, &span);
  float dd = Vec3Dot(&d, &d);
  float maxT = dd > 0.0f ? Vec3Dot(&span, &d) / dd : 0.0f;
  if (TerCellHit(terrain, i, j, &o, &d, maxT, hitOut)) return 1;
  return TerWalkCells(terrain, &o, &d, i, j, &e, maxT, hitOut);
}
