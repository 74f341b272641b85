// Axis-aligned boxes and the ray and segment records: building, growing,
// moving and transforming boxes, containment and overlap (bounds count as
// inside, touching boxes overlap). A box is valid when min <= max on every
// axis; nothing enforces it, and Box3AddPoint only grows a valid box, so
// start one with Box3FromPoint. Hit tests are in MathBox3Hit.h.
#pragma once

#include "Src/MathMat4.h"

struct BOX3 {
  VECTOR3 min, max;
};
static_assert(sizeof(BOX3) == 24, "BOX3 is six floats, minimum corner first");

// The direction need not be of unit length: box tests measure distances in
// multiples of it. Constructing either record leaves its components unset,
// as a VECTOR3's; brace initialisation still sets them.
struct RAY3 {
  RAY3() = default;
  VECTOR3 origin, direction;
};
struct SEG3 {
  SEG3() = default;
  VECTOR3 start, end;
};
static_assert(sizeof(RAY3) == 24 && sizeof(SEG3) == 24, "two vectors each");

// Constructs a ray in place (its components stay as they were); returns ray.
RAY3 *Ray3Construct(RAY3 *ray);
RAY3 *Ray3Set(RAY3 *ray, const VECTOR3 *origin, const VECTOR3 *direction);
SEG3 *Seg3Set(SEG3 *seg, const VECTOR3 *start, const VECTOR3 *end);
VECTOR3 *Seg3Direction(const SEG3 *seg, VECTOR3 *out); // fast-normalised end - start

// Building and measuring
BOX3 *Box3Set(BOX3 *box, const VECTOR3 *min, const VECTOR3 *max);
BOX3 *Box3FromPoint(BOX3 *box, const VECTOR3 *p);
inline BOX3 *Box3SetPoint(BOX3 *box, const VECTOR3 *p) { return Box3FromPoint(box, p); }
BOX3 *Box3SetCube(BOX3 *box, float r);
BOX3 *Box3FromCenterRadius(BOX3 *box, float r, const VECTOR3 *centre);
BOX3 *Box3FromCenterSize(BOX3 *box, const VECTOR3 *centre, const VECTOR3 *size);
BOX3 *Box3FromSize(BOX3 *box, float sx, float sy, float sz);
VECTOR3 *Box3Center(const BOX3 *box, VECTOR3 *out);
VECTOR3 *Box3HalfSize(const BOX3 *box, VECTOR3 *out);
VECTOR3 *Box3GetSize(const BOX3 *box, VECTOR3 *out);
int Box3IsValid(const BOX3 *box);
BOX3 *Box3AddPoint(BOX3 *box, const VECTOR3 *p);
BOX3 *Box3AddSphere(BOX3 *box, const VECTOR3 *centre, float r);
BOX3 *Box3AddBox(BOX3 *box, const BOX3 *other);
BOX3 *Box3Translate(BOX3 *box, const VECTOR3 *v);
// Box of the eight transformed corners, computed from the matrix directly:
// exact for rotations and scales, never smaller than the transformed box.
BOX3 *Box3Transform(const BOX3 *box, const MATRIX4 *m, BOX3 *out);
BOX3 *Box3TransformInPlace(BOX3 *box, const MATRIX4 *m);

// Containment and overlap: 1 or 0
int Box3ContainsPoint(const BOX3 *box, const VECTOR3 *p);
int Box3ContainsPointXZ(const BOX3 *box, const VECTOR3 *p);
int Box3ContainsBox(const BOX3 *a, const BOX3 *b); // b inside a
int Box3Overlaps(const BOX3 *a, const BOX3 *b);
int PointInCentredBox(const VECTOR3 *p, const VECTOR3 *centre, const VECTOR3 *size);
// Tests that always pass, for tables of box tests: 1.
int Box3TrueStubA();
int Box3TrueStubB();
