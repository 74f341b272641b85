// Animated floats: FLTDYN is a value moving toward a target by a step its
// subclass supplies; FLTSPRING steps it as a critically damped spring with a
// smooth time (roughly the time to reach the target). Plain value members of
// their owners, never deleted through the base. The owner sets the target,
// then calls Update once per frame with its frame time.
#pragma once

class FLTDYN {
public:
  float value = 0.0f;
  float target = 0.0f;

  virtual void Reset(float x); // value = target = x
  virtual void Update(float dt) = 0;
  void SetTarget(float x) { target = x; }
  void SetValue(float x) { value = x; }
  float GetValue() const { return value; }

protected:
  ~FLTDYN() = default;
};

class FLTSPRING : public FLTDYN {
public:
  float velocity = 0.0f;
  float smoothTime = 1.0f;

  void Reset(float x) override; // also stops the spring
  // Snaps to the target while the smooth time is 0 or less.
  void Update(float dt) override;
  void SetSmoothTime(float t) { smoothTime = t; }
};
