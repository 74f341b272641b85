/*
 * Builds, measures, grows, moves and tests axis-aligned boxes, and fills ray and segment records.
 * The functions that build or change a box return it, so calls can be nested. Several copy their
 * inputs first, because a caller may pass a vector that lies inside the box being written.
 */
#include "Src/MathBox3.h"

#include <cmath>
#include <new>

RAY3 *Ray3Construct(RAY3 *ray) { return new (ray) RAY3; }

RAY3 *Ray3Set(RAY3 *ray, const VECTOR3 *origin, const VECTOR3 *direction) {
  ray->origin = *origin;
  ray->direction = *direction;
  return ray;
}

SEG3 *Seg3Set(SEG3 *seg, const VECTOR3 *start, const VECTOR3 *end) {
  seg->start = *start;
  seg->end = *end;
  return seg;
}

VECTOR3 *Seg3Direction(const SEG3 *seg, VECTOR3 *out) {
  return Vec3NormalizeFast(Vec3Sub(&seg->end, &seg->start, out));
}

BOX3 *Box3Set(BOX3 *box, const VECTOR3 *min, const VECTOR3 *max) {
  box->min = *min;
  box->max = *max;
  return box;
}

BOX3 *Box3FromPoint(BOX3 *box, const VECTOR3 *p) { return Box3Set(box, p, p); }

// r is half the edge: 2 gives -2 to 2 on each axis.
BOX3 *Box3SetCube(BOX3 *box, float r) {
  Vec3Set(&box->min, -r, -r, -r);
  Vec3Set(&box->max, r, r, r);
  return box;
}

BOX3 *Box3FromCenterRadius(BOX3 *box, float r, const VECTOR3 *centre) {
  // Copied because centre may point into box, whose min is written before max is computed.
  VECTOR3 c = *centre;
  Vec3Set(&box->min, c.x - r, c.y - r, c.z - r);
  Vec3Set(&box->max, c.x + r, c.y + r, c.z + r);
  return box;
}

BOX3 *Box3FromCenterSize(BOX3 *box, const VECTOR3 *centre, const VECTOR3 *size) {
  // size holds full edge lengths. c and h are complete before box is written, so centre or size
  // may lie inside it.
  VECTOR3 c = *centre, h(size->x / 2.0f, size->y / 2.0f, size->z / 2.0f);
  Vec3Sub(&c, &h, &box->min);
  Vec3Add(&c, &h, &box->max);
  return box;
}

BOX3 *Box3FromSize(BOX3 *box, float sx, float sy, float sz) {
  Vec3Set(&box->max, sx / 2.0f, sy / 2.0f, sz / 2.0f);
  Vec3Set(&box->min, -box->max.x, -box->max.y, -box->max.z);
  return box;
}

VECTOR3 *Box3Center(const BOX3 *box, VECTOR3 *out) {
  return Vec3Set(out, (box->min.x + box->max.x) / 2.0f, (box->min.y + box->max.y) / 2.0f,
                 (box->min.z + box->max.z) / 2.0f);
}

VECTOR3 *Box3HalfSize(const BOX3 *box, VECTOR3 *out) {
  return Vec3Set(out, (box->max.x - box->min.x) / 2.0f, (box->max.y - box->min.y) / 2.0f,
                 (box->max.z - box->min.z) / 2.0f);
}

VECTOR3 *Box3GetSize(const BOX3 *box, VECTOR3 *out) { return Vec3Sub(&box->max, &box->min, out); }

// A box of zero size is valid; a NaN bound makes it invalid, as comparisons with NaN fail.
int Box3IsValid(const BOX3 *box) {
  return box->min.x <= box->max.x && box->min.y <= box->max.y && box->min.z <= box->max.z;
}

// The maximum is only tested when the minimum did not move.
static void Box3GrowAxis(float *min, float *max, float low, float high) {
  if (*min > low)
    *min = low;
  else if (high > *max)
    *max = high;
}

// On a valid box one test per axis is enough: a point below min cannot also be above max.
BOX3 *Box3AddPoint(BOX3 *box, const VECTOR3 *p) {
  Box3GrowAxis(&box->min.x, &box->max.x, p->x, p->x);
  Box3GrowAxis(&box->min.y, &box->max.y, p->y, p->y);
  Box3GrowAxis(&box->min.z, &box->max.z, p->z, p->z);
  return box;
}

BOX3 *Box3AddSphere(BOX3 *box, const VECTOR3 *centre, float r) {
  Box3GrowAxis(&box->min.x, &box->max.x, centre->x - r, centre->x + r);
  Box3GrowAxis(&box->min.y, &box->max.y, centre->y - r, centre->y + r);
  Box3GrowAxis(&box->min.z, &box->max.z, centre->z - r, centre->z + r);
  return box;
}

// Both ends move independently, so an inverted box with a huge min and a hugely negative max takes
// on the bounds of other.
BOX3 *Box3AddBox(BOX3 *box, const BOX3 *other) {
  box->min.x = std::fmin(box->min.x, other->min.x);
  box->min.y = std::fmin(box->min.y, other->min.y);
  box->min.z = std::fmin(box->min.z, other->min.z);
  box->max.x = std::fmax(box->max.x, other->max.x);
  box->max.y = std::fmax(box->max.y, other->max.y);
  box->max.z = std::fmax(box->max.z, other->max.z);
  return box;
}

BOX3 *Box3Translate(BOX3 *box, const VECTOR3 *v) {
  // v may be &box->min, which the first addition changes.
  VECTOR3 d = *v;
  Vec3AddTo(&box->min, &d);
  Vec3AddTo(&box->max, &d);
  return box;
}

BOX3 *Box3Transform(const BOX3 *box, const MATRIX4 *m, BOX3 *out) {
  const float lo[3] = {box->min.x, box->min.y, box->min.z};
  const float hi[3] = {box->max.x, box->max.y, box->max.z};
  float outLo[3], outHi[3];
  // Points are row vectors: m[3] holds the translation, and m[j][i] is how much input axis j adds
  // to output axis i. The smaller product goes to the low bound and the larger to the high one, so
  // a negative factor swaps the ends: x from 1 to 3 times -2 gives -6 to -2.
  for (int i = 0; i < 3; i++) {
    outLo[i] = outHi[i] = m->m[3][i];
    for (int j = 0; j < 3; j++) {
      float a = m->m[j][i] * lo[j];
      float b = m->m[j][i] * hi[j];
      outLo[i] += a < b ? a : b;
      outHi[i] += a < b ? b : a;
    }
  }
  // The input bounds were copied to lo and hi, which lets Box3TransformInPlace pass the same box
  // as input and output.
  Vec3Set(&out->min, outLo[0], outLo[1], outLo[2]);
  Vec3Set(&out->max, outHi[0], outHi[1], outHi[2]);
  return out;
}

BOX3 *Box3TransformInPlace(BOX3 *box, const MATRIX4 *m) { return Box3Transform(box, m, box); }

int Box3ContainsPoint(const BOX3 *box, const VECTOR3 *p) {
  return Box3ContainsPointXZ(box, p) && box->min.y <= p->y && p->y <= box->max.y;
}

int Box3ContainsPointXZ(const BOX3 *box, const VECTOR3 *p) {
  return box->min.x <= p->x && p->x <= box->max.x && box->min.z <= p->z && p->z <= box->max.z;
}

int Box3ContainsBox(const BOX3 *a, const BOX3 *b) {
  return a->min.x <= b->min.x && a->min.y <= b->min.y && a->min.z <= b->min.z &&
         b->max.x <= a->max.x && b->max.y <= a->max.y && b->max.z <= a->max.z;
}

int Box3Overlaps(const BOX3 *a, const BOX3 *b) {
  if (a->max.x < b->min.x || a->min.x > b->max.x) return 0;
  if (a->max.y < b->min.y || a->min.y > b->max.y) return 0;
  if (a->max.z < b->min.z || a->min.z > b->max.z) return 0;
  return 1;
}

// size holds full edge lengths, so the offset is doubled to match: for size 4, an offset of 2
// gives 4 and counts as inside.
int PointInCentredBox(const VECTOR3 *p, const VECTOR3 *centre, const VECTOR3 *size) {
  return std::fabs(2.0f * (p->x - centre->x)) <= size->x &&
         std::fabs(2.0f * (p->y - centre->y)) <= size->y &&
         std::fabs(2.0f * (p->z - centre->z)) <= size->z;
}

int Box3TrueStubA() { return 1; }

int Box3TrueStubB() { return 1; }
