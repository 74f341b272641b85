// Explicit motion steps: a projectile under constant acceleration and a body
// under quadratic drag in a moving medium.
#pragma once

#include "Src/MathVec3.h"

// position += v t + a t^2 / 2 with the velocity before the step, then
// velocity += a t, where a = accelDirection * accelMagnitude; returns velocity.
VECTOR3 *ProjectileStep(VECTOR3 *velocity, VECTOR3 *position, const VECTOR3 *accelDirection,
                        float t, float accelMagnitude);
// Quadratic drag on the relative velocity r = a + b, measured along three
// body axes (axis1 drags z, axis2 x, axis3 y, with coefficients k.z, k.x,
// k.y); nothing happens when r is zero. Returns velocity.
VECTOR3 *DragStep(VECTOR3 *velocity, const VECTOR3 *a, const VECTOR3 *b, float dt,
                  const VECTOR3 *k, const VECTOR3 *axis1, const VECTOR3 *axis2,
                  const VECTOR3 *axis3);
// The same with the drag vector shortened to maxDrag when it is longer.
VECTOR3 *DragStepClamped(VECTOR3 *velocity, const VECTOR3 *a, const VECTOR3 *b, float dt,
                         const VECTOR3 *k, const VECTOR3 *axis1, const VECTOR3 *axis2,
                         const VECTOR3 *axis3, float maxDrag);
