// The engine's three-component vector: construction, arithmetic, products,
// lengths and distances, exact and fast normalisation, interpolation and
// reflection. Plain single-precision arithmetic on caller-owned storage;
// nothing allocates and nothing fails. Outputs may be the same vector as an
// input everywhere, Vec3Cross included. Angles and conversions are in
// MathVec3Angle.h, random directions in MathVec3Random.h.
#pragma once

struct VECTOR3 {
  float x, y, z;

  VECTOR3() = default; // components stay unset: clear explicitly
  VECTOR3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

  VECTOR3 *Set(float ax, float ay, float az);
  VECTOR3 *CopyFrom(const VECTOR3 *src);
  VECTOR3 *Assign(const VECTOR3 *src) { return CopyFrom(src); }
  VECTOR3 *Plus(VECTOR3 *out, const VECTOR3 *b) const;   // out = this + b
  VECTOR3 *Add(const VECTOR3 *b);                          // this += b
  VECTOR3 *Sub(VECTOR3 *out, const VECTOR3 *b) const;    // out = this - b
  VECTOR3 *Scaled(VECTOR3 *out, float s) const;          // out = this * s
  VECTOR3 *Divided(VECTOR3 *out, float s) const;         // out = this * (1 / s)
  VECTOR3 *Negated(VECTOR3 *out) const;                  // out = -this
  VECTOR3 *DivScalar(float s);                             // this *= 1 / s
  float LengthSq() const;
  float Length() const;
  float Distance(const VECTOR3 *b) const;
  VECTOR3 *Normalize();              // a zero vector stays zero
  VECTOR3 *SetLength(float length);  // fast: InvSqrtFast
};
static_assert(sizeof(VECTOR3) == 12, "VECTOR3 is read from files as three floats");

// Construction and assignment
VECTOR3 *Vec3Set(VECTOR3 *v, float x, float y, float z);
inline VECTOR3 *Vec3Assign(VECTOR3 *v, float x, float y, float z) { return Vec3Set(v, x, y, z); }
VECTOR3 *Vec3Zero(VECTOR3 *v);
inline VECTOR3 *Vec3Clear(VECTOR3 *v) { return Vec3Zero(v); }
const VECTOR3 *Vec3Copy(VECTOR3 *dst, const VECTOR3 *src); // returns src
const VECTOR3 *Vec3UnitY(); // (0, 1, 0); read only

// Arithmetic
VECTOR3 *Vec3Add(const VECTOR3 *a, const VECTOR3 *b, VECTOR3 *out);
VECTOR3 *Vec3AddTo(VECTOR3 *a, const VECTOR3 *b);
VECTOR3 *Vec3Sub(const VECTOR3 *a, const VECTOR3 *b, VECTOR3 *out);
VECTOR3 *Vec3Scale(VECTOR3 *v, float s);
VECTOR3 *Vec3DivScalar(VECTOR3 *v, float s);
VECTOR3 *Vec3MulEach(VECTOR3 *a, const VECTOR3 *b);
VECTOR3 *Vec3Negate(VECTOR3 *v);
VECTOR3 *Vec3Lerp(const VECTOR3 *a, const VECTOR3 *b, float t, VECTOR3 *out);
VECTOR3 *Vec3Combine(const VECTOR3 *a, const VECTOR3 *b, VECTOR3 *out, float s, float t);

// Products, lengths and distances
float Vec3Dot(const VECTOR3 *a, const VECTOR3 *b);
VECTOR3 *Vec3Cross(const VECTOR3 *a, const VECTOR3 *b, VECTOR3 *out);
float Vec3LengthSq(const VECTOR3 *v);
float Vec3Length(const VECTOR3 *v);
float Vec3DistanceSq(const VECTOR3 *a, const VECTOR3 *b);
inline float Vec3DistSq(const VECTOR3 *a, const VECTOR3 *b) { return Vec3DistanceSq(a, b); }
float Vec3DistanceSqXZ(const VECTOR3 *a, const VECTOR3 *b);
float Vec3Distance(const VECTOR3 *a, const VECTOR3 *b);

// Normalisation
VECTOR3 *Vec3Normalize(VECTOR3 *v);     // exact; a zero vector stays zero
VECTOR3 *Vec3NormalizeFast(VECTOR3 *v); // InvSqrtFast; zero stays zero
VECTOR3 *Vec3SetLength(VECTOR3 *v, float length);

// out = v - 2 (v.n) n: a true reflection when n is a unit vector
VECTOR3 *Vec3Reflect(VECTOR3 *out, const VECTOR3 *v, const VECTOR3 *n);
