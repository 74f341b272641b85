// Smoothed vectors for cameras and the helpers the camera classes share.
// DYNVECTOR3 holds a value and a target; SPRINGVECTOR3 eases the value
// toward the target with a critically damped spring whose time scale is
// smoothTime (seconds, positive). Each frame the owner sets the target,
// calls Update with the frame step and reads the value; Snap jumps.
// Neither allocates; they live embedded in their owner.
#pragma once

#include "Src/MathMat4.h"
#include "Src/MathVec3.h"

class DYNVECTOR3 {
public:
  virtual void Update(float) {}
  virtual void Snap() { value = target; }

  void SetTarget(const VECTOR3 &v) { target = v; }
  void SetValue(const VECTOR3 &v) { value = v; }
  const VECTOR3 &GetValue() const { return value; }

  VECTOR3 value{0, 0, 0};
  VECTOR3 target{0, 0, 0};

protected:
  ~DYNVECTOR3() = default;  // only ever a member of its owner
};

class SPRINGVECTOR3 : public DYNVECTOR3 {
public:
  void Update(float dt) override;
  void Snap() override;
  void SetSmoothTime(float seconds) { smoothTime = seconds; }

  VECTOR3 velocity{0, 0, 0};
  float smoothTime = 1.0f;
};

// Left-handed look-at view from eye toward target with up (0, 1, 0).
MATRIX4 *CamLookAtView(MATRIX4 *out, const VECTOR3 *eye, const VECTOR3 *target);

// Camera matrix: pitch about x, then yaw about y, translation pos.
MATRIX4 *CamPitchYawMatrix(MATRIX4 *out, float pitch, float yaw, const VECTOR3 *pos);

// Camera matrix at pos facing target with up (0, 1, 0): rows right =
// normalised (up x forward), up' = normalised (forward x right), forward =
// normalised (target - pos), then pos. When target is at pos or straight
// above or below it there is no such frame: the rotation rows of out are
// left as they were (pos is still written) and the result is false.
bool CamFaceTarget(MATRIX4 *out, const VECTOR3 *pos, const VECTOR3 *target);

// Hands a view to picking: view, fov and the aspect the viewport draws with.
void CamHandViewToPicking(const MATRIX4 *view, float fov);
