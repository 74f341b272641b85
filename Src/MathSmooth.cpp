/*
 * Moves values toward targets with a damped spring whose velocity the caller keeps between steps.
 * SmoothDampStep derives the factors that depend on time alone, and SmoothDampApply uses them for
 * one component, so a vector needs them only once. SMOOTHPOSE runs this on a position and on three
 * angles, then builds a matrix from the result.
 */
#include "Src/MathSmooth.h"

namespace {
// omega and the cubic approximation k of exp(-omega dt).
struct DampStep {
  float omega, k;
};
} // namespace

static bool SmoothDampStep(float smoothTime, float dt, DampStep *step) {
  // Negated so that NaN fails too; step is then left unset and callers must not use it.
  if (!(smoothTime > 0.0f)) return false;
  step->omega = 2.0f / smoothTime;
  float x = step->omega * dt;
  step->k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  return true;
}

static float SmoothDampApply(const DampStep *step, float current, float target, float *velocity,
                             float dt) {
  float change = current - target;
  // temp needs the old velocity, so it is taken before the update. From 0 toward 10 at rest, with
  // smoothTime 1 and dt 0.5, omega is 2, k about 0.368 and temp -10; velocity becomes about 7.37
  // and the result about 2.63.
  float temp = (*velocity + step->omega * change) * dt;
  *velocity = (*velocity - step->omega * temp) * step->k;
  return target + (change + temp) * step->k;
}

float SmoothDamp(float current, float target, float *velocity, float smoothTime, float dt) {
  DampStep step;
  if (!SmoothDampStep(smoothTime, dt, &step)) {
    *velocity = 0.0f;
    return target;
  }
  return SmoothDampApply(&step, current, target, velocity, dt);
}

void SmoothDampVec3(VECTOR3 *current, float targetX, float targetY, float targetZ,
                    VECTOR3 *velocity, float smoothTime, float dt) {
  DampStep step;
  if (!SmoothDampStep(smoothTime, dt, &step)) {
    Vec3Set(current, targetX, targetY, targetZ);
    Vec3Zero(velocity);
    return;
  }
  current->x = SmoothDampApply(&step, current->x, targetX, &velocity->x, dt);
  current->y = SmoothDampApply(&step, current->y, targetY, &velocity->y, dt);
  current->z = SmoothDampApply(&step, current->z, targetZ, &velocity->z, dt);
}

void SMOOTHPOSE::Update(float dt) {
  SmoothDampVec3(&pos, targetPos.x, targetPos.y, targetPos.z, &posVelocity, smoothTime, dt);
  // Angles are smoothed as plain numbers with no wrapping, so a target a full turn away is
  // approached through that whole turn.
  SmoothDampVec3(&angles, targetAngles.x, targetAngles.y, targetAngles.z, &angleVelocity,
                 smoothTime, dt);
}

void SMOOTHPOSE::Snap() {
  pos = targetPos;
  angles = targetAngles;
}

MATRIX4 *SMOOTHPOSE::GetMatrix(MATRIX4 *out) const {
  Mat4FromEuler(out, angles.z, angles.x, angles.y);
  for (auto &row : out->m) {
    // Adding row[3] times pos equals multiplying by a translation on the right; where the fourth
    // column is 0, 0, 0, 1, only the last row changes.
    row[0] += row[3] * pos.x;
    row[1] += row[3] * pos.y;
    row[2] += row[3] * pos.z;
  }
  return out;
}
