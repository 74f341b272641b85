#include "world/CamView.h"

#include "Src/I3dViewport.h"
#include "Src/MathMat4View.h"
#include "Src/MathSmooth.h"
#include "Src/MathPick.h"

// The float springs' step, so that values eased by either move alike; a
// smooth time of 0 or less snaps.
void SPRINGVECTOR3::Update(float dt) {
  SmoothDampVec3(&value, target.x, target.y, target.z, &velocity, smoothTime, dt);
}

void SPRINGVECTOR3::Snap() {
  value = target;
  velocity.Set(0, 0, 0);
}

MATRIX4 *CamLookAtView(MATRIX4 *out, const VECTOR3 *eye, const VECTOR3 *target) {
  VECTOR3 up(0, 1, 0);
  return Mat4LookAt(out, eye, target, &up);
}

MATRIX4 *CamPitchYawMatrix(MATRIX4 *out, float pitch, float yaw, const VECTOR3 *pos) {
  Mat4Identity(out);
  Mat4RotateX(out, pitch);
  Mat4RotateY(out, yaw);
  out->m[3][0] = pos->x;
  out->m[3][1] = pos->y;
  out->m[3][2] = pos->z;
  return out;
}

// The view is handed over as the viewport draws with it: the pick takes the
// aspect its projection is built with, not the back buffer's shape, which
// differs from the view drawn on some window sizes.
void CamHandViewToPicking(const MATRIX4 *view, float fov) {
  PickSetView(view);
  PickSetFov(fov);
  PickSetAspectValue(I3dGetAspect());
}

bool CamFaceTarget(MATRIX4 *out, const VECTOR3 *pos, const VECTOR3 *target) {
  VECTOR3 forward, right, up;
  Vec3Sub(target, pos, &forward);
  Vec3Cross(Vec3UnitY(), &forward, &right);
  bool framed = forward.LengthSq() > 1e-12f && right.LengthSq() > 1e-12f * forward.LengthSq();
  if (framed) {
    Vec3Normalize(&forward);
    Vec3Normalize(&right);
    Vec3Cross(&forward, &right, &up);
    Vec3Normalize(&up);
    Mat4FromAxes(out, &right, &up, &forward);
  }
  out->m[3][0] = pos->x;
  out->m[3][1] = pos->y;
  out->m[3][2] = pos->z;
  out->m[3][3] = 1;
  return framed;
}
