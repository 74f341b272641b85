/*
 * Implements the vector operations as free functions, with most methods thin wrappers around them.
 * Results are stored through Vec3Set, and the pointer it returns lets calls be nested. Lengths and
 * distances build on Vec3Dot and take the exact root, while Vec3NormalizeFast and Vec3SetLength
 * trade accuracy for InvSqrtFast. No pointer is checked, so each must refer to a valid vector.
 */
#include "Src/MathVec3.h"

#include "Src/MathScalar.h"

// Methods

VECTOR3 *VECTOR3::Set(float ax, float ay, float az) { return Vec3Set(this, ax, ay, az); }

VECTOR3 *VECTOR3::CopyFrom(const VECTOR3 *src) {
  // Vec3Copy returns the source, so its result can't be passed on here; the method hands back the
  // destination.
  Vec3Copy(this, src);
  return this;
}

VECTOR3 *VECTOR3::Plus(VECTOR3 *out, const VECTOR3 *b) const { return Vec3Add(this, b, out); }

VECTOR3 *VECTOR3::Add(const VECTOR3 *b) { return Vec3AddTo(this, b); }

VECTOR3 *VECTOR3::Sub(VECTOR3 *out, const VECTOR3 *b) const { return Vec3Sub(this, b, out); }

VECTOR3 *VECTOR3::Scaled(VECTOR3 *out, float s) const {
  return Vec3Set(out, x * s, y * s, z * s);
}

VECTOR3 *VECTOR3::Divided(VECTOR3 *out, float s) const {
  // One division and three products can differ in the last bit from dividing each component. A
  // zero s is not caught and yields infinities or NaN.
  float r = 1.0f / s;
  return Vec3Set(out, x * r, y * r, z * r);
}

VECTOR3 *VECTOR3::Negated(VECTOR3 *out) const { return Vec3Set(out, -x, -y, -z); }

VECTOR3 *VECTOR3::DivScalar(float s) { return Vec3DivScalar(this, s); }

float VECTOR3::LengthSq() const { return Vec3LengthSq(this); }

float VECTOR3::Length() const { return Vec3Length(this); }

float VECTOR3::Distance(const VECTOR3 *b) const { return Vec3Distance(this, b); }

VECTOR3 *VECTOR3::Normalize() {
  float lengthSq = LengthSq();
  // The comparison also skips a NaN length and a vector so short that its square underflows to 0;
  // both stay as they were. The result may differ in the last bit from Vec3Normalize, which
  // divides each component.
  if (lengthSq > 0.0f) Vec3Scale(this, 1.0f / FloatSqrt(lengthSq));
  return this;
}

VECTOR3 *VECTOR3::SetLength(float length) { return Vec3SetLength(this, length); }

// Construction and assignment

VECTOR3 *Vec3Set(VECTOR3 *v, float x, float y, float z) {
  // The new components arrive by value, so a caller's expressions are fully computed before the
  // first store. This is what lets an output be one of the inputs; reading inputs through pointers
  // between these stores would break it.
  v->x = x;
  v->y = y;
  v->z = z;
  return v;
}

VECTOR3 *Vec3Zero(VECTOR3 *v) { return Vec3Set(v, 0.0f, 0.0f, 0.0f); }

const VECTOR3 *Vec3Copy(VECTOR3 *dst, const VECTOR3 *src) {
  Vec3Set(dst, src->x, src->y, src->z);
  return src;
}

const VECTOR3 *Vec3UnitY() {
  // One shared vector, built on the first call; the pointer stays valid until the program ends.
  static const VECTOR3 unitY(0.0f, 1.0f, 0.0f);
  return &unitY;
}

// Arithmetic

VECTOR3 *Vec3Add(const VECTOR3 *a, const VECTOR3 *b, VECTOR3 *out) {
  return Vec3Set(out, a->x + b->x, a->y + b->y, a->z + b->z);
}

VECTOR3 *Vec3AddTo(VECTOR3 *a, const VECTOR3 *b) { return Vec3Add(a, b, a); }

VECTOR3 *Vec3Sub(const VECTOR3 *a, const VECTOR3 *b, VECTOR3 *out) {
  return Vec3Set(out, a->x - b->x, a->y - b->y, a->z - b->z);
}

VECTOR3 *Vec3Scale(VECTOR3 *v, float s) { return Vec3Set(v, v->x * s, v->y * s, v->z * s); }

VECTOR3 *Vec3DivScalar(VECTOR3 *v, float s) { return Vec3Scale(v, 1.0f / s); }

VECTOR3 *Vec3MulEach(VECTOR3 *a, const VECTOR3 *b) {
  return Vec3Set(a, a->x * b->x, a->y * b->y, a->z * b->z);
}

VECTOR3 *Vec3Negate(VECTOR3 *v) { return Vec3Set(v, -v->x, -v->y, -v->z); }

VECTOR3 *Vec3Lerp(const VECTOR3 *a, const VECTOR3 *b, float t, VECTOR3 *out) {
  // t is not clamped, so values outside 0..1 extrapolate. t = 0 gives a exactly for finite input,
  // while t = 1 can miss b by rounding.
  return Vec3Set(out, a->x + (b->x - a->x) * t, a->y + (b->y - a->y) * t,
                 a->z + (b->z - a->z) * t);
}

VECTOR3 *Vec3Combine(const VECTOR3 *a, const VECTOR3 *b, VECTOR3 *out, float s, float t) {
  return Vec3Set(out, s * a->x + t * b->x, s * a->y + t * b->y, s * a->z + t * b->z);
}

// Products, lengths and distances

float Vec3Dot(const VECTOR3 *a, const VECTOR3 *b) {
  return a->x * b->x + a->y * b->y + a->z * b->z;
}

VECTOR3 *Vec3Cross(const VECTOR3 *a, const VECTOR3 *b, VECTOR3 *out) {
  // All three read before any is written, so out may be a or b.
  return Vec3Set(out, a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z,
                 a->x * b->y - a->y * b->x);
}

float Vec3LengthSq(const VECTOR3 *v) { return Vec3Dot(v, v); }

float Vec3Length(const VECTOR3 *v) { return FloatSqrt(Vec3LengthSq(v)); }

float Vec3DistanceSq(const VECTOR3 *a, const VECTOR3 *b) {
  VECTOR3 d;
  return Vec3LengthSq(Vec3Sub(a, b, &d));
}

float Vec3DistanceSqXZ(const VECTOR3 *a, const VECTOR3 *b) {
  // y is left out, which gives the distance on the ground plane when y is up.
  float dx = a->x - b->x;
  float dz = a->z - b->z;
  return dx * dx + dz * dz;
}

float Vec3Distance(const VECTOR3 *a, const VECTOR3 *b) { return FloatSqrt(Vec3DistanceSq(a, b)); }

// Normalisation

VECTOR3 *Vec3Normalize(VECTOR3 *v) {
  float length = Vec3Length(v);
  if (length == 0.0f) return v;
  return Vec3Set(v, v->x / length, v->y / length, v->z / length);
}

// The length comes out only close to 1: a vector already of unit length shrinks to about 0.9983.
VECTOR3 *Vec3NormalizeFast(VECTOR3 *v) { return Vec3Scale(v, InvSqrtFast(Vec3LengthSq(v))); }

VECTOR3 *Vec3SetLength(VECTOR3 *v, float length) {
  // A zero vector has no direction to stretch and stays zero whatever length is asked for;
  // otherwise the length is met only approximately.
  return Vec3Scale(v, InvSqrtFast(Vec3LengthSq(v)) * length);
}

VECTOR3 *Vec3Reflect(VECTOR3 *out, const VECTOR3 *v, const VECTOR3 *n) {
  // k is taken before anything is written. For v (1, -1, 0) and n (0, 1, 0) it is -2, which gives
  // (1, 1, 0).
  float k = 2.0f * Vec3Dot(v, n);
  return Vec3Set(out, v->x - k * n->x, v->y - k * n->y, v->z - k * n->z);
}
