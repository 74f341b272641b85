/*
 * Evaluates cubic curves component by component and derives key tangents for them.
 * Vec3CatmullRomLength samples Vec3CatmullRom and adds up the straight pieces, while
 * Vec3KochanekBartels yields tangents of the kind Vec3Hermite takes as m0 and m1. The callers keep
 * t within its range, since nothing here clamps it.
 */
#include "Src/MathSpline.h"

static float CatmullRom1(float p0, float p1, float p2, float p3, float t, float t2, float t3) {
  // At t = 0 only 2 * p1 is left, and at t = 1 the terms in p0, p1 and p3 cancel to leave 2 * p2;
  // the half then gives the end points themselves.
  return 0.5f * (2.0f * p1 + t * (p2 - p0) + t2 * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) +
                 t3 * (p3 + 3.0f * p1 - p0 - 3.0f * p2));
}

VECTOR3 *Vec3CatmullRom(VECTOR3 *out, const VECTOR3 *p0, const VECTOR3 *p1, const VECTOR3 *p2,
                        const VECTOR3 *p3, float t) {
  float t2 = t * t;
  float t3 = t2 * t;
  return Vec3Set(out, CatmullRom1(p0->x, p1->x, p2->x, p3->x, t, t2, t3),
                 CatmullRom1(p0->y, p1->y, p2->y, p3->y, t, t2, t3),
                 CatmullRom1(p0->z, p1->z, p2->z, p3->z, t, t2, t3));
}

float Vec3CatmullRomLength(const VECTOR3 *p0, const VECTOR3 *p1, const VECTOR3 *p2,
                           const VECTOR3 *p3, int n) {
  // A single step would sample only t = 1, which is p2, so the chord gives the same length without
  // evaluating the curve.
  if (n == 1) return Vec3Distance(p1, p2);
  float step = 1.0f / static_cast<float>(n);
  float t = 0.0f, sum = 0.0f;
  VECTOR3 prev = *p1, point;
  // For n of 0 or less the loop does not run and the length is 0.
  for (int i = 0; i < n; i++) {
    t += step;
    Vec3CatmullRom(&point, p0, p1, p2, p3, t);
    sum += Vec3Distance(&prev, &point);
    prev = point;
  }
  return sum;
}

VECTOR3 *Vec3Hermite(VECTOR3 *out, const VECTOR3 *p0, const VECTOR3 *p1, const VECTOR3 *m0,
                     const VECTOR3 *m1, float t) {
  float s = t * t;
  float c = s * t;
  // h0 and h1 weight the points and add up to 1; h2 and h3 weight the tangents and vanish at both
  // ends. At t = 0.5 they are 0.5, 0.5, 0.125 and -0.125.
  float h0 = 2.0f * c - 3.0f * s + 1.0f;
  float h1 = 3.0f * s - 2.0f * c;
  float h2 = c - 2.0f * s + t;
  float h3 = c - s;
  return Vec3Set(out, h0 * p0->x + h1 * p1->x + h2 * m0->x + h3 * m1->x,
                 h0 * p0->y + h1 * p1->y + h2 * m0->y + h3 * m1->y,
                 h0 * p0->z + h1 * p1->z + h2 * m0->z + h3 * m1->z);
}

VECTOR3 *Vec3KochanekBartels(VECTOR3 *inTangentOut, VECTOR3 *outTangentOut, const VECTOR3 *prev,
                             const VECTOR3 *key, const VECTOR3 *next, float tension,
                             float continuity, float bias, float lenBefore, float lenAfter) {
  float a = tension, b = continuity, c = bias;
  VECTOR3 d, e;
  Vec3Sub(key, prev, &d);
  Vec3Sub(next, key, &e);
  // With tension, continuity and bias all 0 each factor is 0.5, so both tangents are half of next
  // - prev, as in Catmull-Rom. A tension of 1 makes both zero.
  float inD = (1.0f - a) * (1.0f + b) * (1.0f + c) / 2.0f;
  float inE = (1.0f - a) * (1.0f - b) * (1.0f - c) / 2.0f;
  float outD = (1.0f - a) * (1.0f - b) * (1.0f + c) / 2.0f;
  float outE = (1.0f - a) * (1.0f + b) * (1.0f - c) / 2.0f;
  float total = lenBefore + lenAfter;
  // The two weights add up to 2 and are both 1 for equal spans. Lengths 1 and 3 give 0.5 for the
  // incoming tangent and 1.5 for the outgoing one.
  float inWeight = total != 0.0f ? 2.0f * lenBefore / total : 1.0f;
  float outWeight = total != 0.0f ? 2.0f * lenAfter / total : 1.0f;
  VECTOR3 inTangent, outTangent;
  Vec3Scale(Vec3Combine(&d, &e, &inTangent, inD, inE), inWeight);
  Vec3Scale(Vec3Combine(&d, &e, &outTangent, outD, outE), outWeight);
  *inTangentOut = inTangent;
  *outTangentOut = outTangent;
  return outTangentOut;
}
