// Critically damped smoothing: the closed-form spring step with the
// exponential approximated by a cubic, every intermediate rounded to single
// precision. A smooth time of 0 or less (or not a number) snaps to the target
// with zero velocity instead of dividing by it. SMOOTHPOSE smooths a position
// and Euler angles toward their targets with it.
#pragma once

#include "Src/MathMat4.h"

// One step of dt seconds from current toward target; updates velocity and
// returns the new value.
float SmoothDamp(float current, float target, float *velocity, float smoothTime, float dt);
// The same per component, with one shared omega and k.
void SmoothDampVec3(VECTOR3 *current, float targetX, float targetY, float targetZ,
                    VECTOR3 *velocity, float smoothTime, float dt);

struct SMOOTHPOSE {
  VECTOR3 targetPos, targetAngles;
  VECTOR3 posVelocity, angleVelocity;
  VECTOR3 pos, angles; // angles.x, y, z: about x, y, z
  float smoothTime;

  void Update(float dt);
  void Snap(); // current = targets
  // Mat4FromEuler(angles.z, angles.x, angles.y), then translated to pos.
  MATRIX4 *GetMatrix(MATRIX4 *out) const;
};
