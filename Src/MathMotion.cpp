/*
 * Advances a velocity by one explicit time step, either under constant acceleration or under drag.
 * The two public drag functions share one path: DragVector builds the velocity change, DragApply
 * limits it and subtracts it from velocity. The unlimited form passes an infinite limit.
 */
#include "Src/MathMotion.h"

#include <limits>

VECTOR3 *ProjectileStep(VECTOR3 *velocity, VECTOR3 *position, const VECTOR3 *accelDirection,
                        float t, float accelMagnitude) {
  VECTOR3 a = *accelDirection;
  Vec3Scale(&a, accelMagnitude);
  float half = t * t / 2.0f;
  // Position must move first, because the next statement overwrites the velocity it reads. With
  // velocity.y 10, a.y -10 and t 1, y rises by 10 - 5 = 5 and velocity.y ends at 0.
  Vec3Set(position, position->x + velocity->x * t + a.x * half,
          position->y + velocity->y * t + a.y * half, position->z + velocity->z * t + a.z * half);
  return Vec3Set(velocity, velocity->x + a.x * t, velocity->y + a.y * t, velocity->z + a.z * t);
}

// The drag vector; false when the relative velocity is zero.
static bool DragVector(const VECTOR3 *a, const VECTOR3 *b, float dt, const VECTOR3 *k,
                       const VECTOR3 *axis1, const VECTOR3 *axis2, const VECTOR3 *axis3,
                       VECTOR3 *drag) {
  VECTOR3 r;
  Vec3Add(a, b, &r);
  float speed = Vec3Length(&r);
  if (speed == 0.0f) return false;
  float c1 = Vec3Dot(axis1, &r), c2 = Vec3Dot(axis2, &r), c3 = Vec3Dot(axis3, &r);
  float h = dt / 2.0f;
  // Cubes keep the sign of each component, and the division by speed below brings the result back
  // to second order. With k.x 1, dt 0.02 and r of length 10 along axis2, x is 0.01 * 1000 / 10 =
  // 1.
  Vec3Set(drag, k->x * h * c2 * c2 * c2, k->y * h * c3 * c3 * c3, k->z * h * c1 * c1 * c1);
  Vec3DivScalar(drag, speed);
  return true;
}

static VECTOR3 *DragApply(VECTOR3 *velocity, const VECTOR3 *a, const VECTOR3 *b, float dt,
                          const VECTOR3 *k, const VECTOR3 *axis1, const VECTOR3 *axis2,
                          const VECTOR3 *axis3, float maxDrag) {
  VECTOR3 drag;
  if (!DragVector(a, b, dt, k, axis1, axis2, axis3, &drag)) return velocity;
  if (Vec3LengthSq(&drag) > maxDrag * maxDrag) Vec3SetLength(&drag, maxDrag);
  return Vec3Sub(velocity, &drag, velocity);
}

VECTOR3 *DragStep(VECTOR3 *velocity, const VECTOR3 *a, const VECTOR3 *b, float dt,
                  const VECTOR3 *k, const VECTOR3 *axis1, const VECTOR3 *axis2,
                  const VECTOR3 *axis3) {
  return DragApply(velocity, a, b, dt, k, axis1, axis2, axis3, std::numeric_limits<float>::infinity());
}

VECTOR3 *DragStepClamped(VECTOR3 *velocity, const VECTOR3 *a, const VECTOR3 *b, float dt,
                         const VECTOR3 *k, const VECTOR3 *axis1, const VECTOR3 *axis2,
                         const VECTOR3 *axis3, float maxDrag) {
  return DragApply(velocity, a, b, dt, k, axis1, axis2, axis3, maxDrag);
}
