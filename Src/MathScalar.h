// Scalar maths shared by the vector, matrix and picking modules: the engine's
// angle constants (single-precision literals, not full-precision pi), the
// single-precision square root and tangent, and the fast inverse square root
// used by the per-vertex and per-particle normalisations.
#pragma once

#define MATH_PI 3.141592f
#define MATH_TWO_PI 6.283185f
#define MATH_HALF_PI 1.570796f

float FloatSqrt(float f);
// Approximate 1/sqrt(x): one bit trick and exactly one Newton step, so
// InvSqrtFast(1) is about 0.99830. InvSqrtFast(0) is finite.
float InvSqrtFast(float x);
float MathTanf(float angle);
// Toward zero; NaN and values beyond int give 0 (values read from files
// can be anything).
int FloatTruncToInt(float value);
// acos with its argument clamped to -1..1, so rounding never gives NaN.
float MathAcosClamped(float c);
