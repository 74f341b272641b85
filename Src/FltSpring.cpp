/*
 * Steps value through SmoothDamp, carrying velocity between calls until Reset zeroes it.
 */
#include "Src/FltSpring.h"

#include "Src/MathSmooth.h"

void FLTDYN::Reset(float x) { value = target = x; }

void FLTSPRING::Reset(float x) {
  FLTDYN::Reset(x);
  velocity = 0.0f;
}

void FLTSPRING::Update(float dt) { value = SmoothDamp(value, target, &velocity, smoothTime, dt); }
