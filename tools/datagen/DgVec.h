// Value-returning vector helpers for the generator's geometry, where chains
// of sums read better than the engine's out-parameter forms.
#pragma once

#include <cmath>

#include "Src/MathVec3.h"

inline VECTOR3 DgAdd(const VECTOR3 &a, const VECTOR3 &b) { return VECTOR3(a.x + b.x, a.y + b.y, a.z + b.z); }
inline VECTOR3 DgSub(const VECTOR3 &a, const VECTOR3 &b) { return VECTOR3(a.x - b.x, a.y - b.y, a.z - b.z); }
inline VECTOR3 DgScale(const VECTOR3 &v, float s) { return VECTOR3(v.x * s, v.y * s, v.z * s); }
inline float DgDot(const VECTOR3 &a, const VECTOR3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline VECTOR3 DgCross(const VECTOR3 &a, const VECTOR3 &b) {
  return VECTOR3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float DgLen(const VECTOR3 &v) { return std::sqrt(DgDot(v, v)); }
inline VECTOR3 DgUnit(const VECTOR3 &v) {
  float length = DgLen(v);
  return length > 0 ? DgScale(v, 1 / length) : v;
}
// A direction in the y-z plane: forward (+y) turned up by degrees.
inline VECTOR3 DgForwardUp(float degrees) {
  float r = degrees * 3.14159265f / 180;
  return VECTOR3(0, std::cos(r), std::sin(r));
}
