// A kick-and-return motion for recoil and shake: a kick makes the output jump
// to the kick value, hold it for a hundredth of a second, then return to 0
// on a critically damped spring with the recover time as its smooth time.
#pragma once

#include "Src/FltSpring.h"

class SPRINGJOLT {
public:
  float kick;        // -0.25
  float kickTime;    // 0.025; stored, not read
  float recoverTime; // 0.3
  float timer;       // seconds left of the hold
  FLTSPRING spring;  // its value is the output

  SPRINGJOLT();
  void Reset(); // output and timer to 0
  void SetKick(float kick, float kickTime, float recoverTime); // stores, then kicks
  void Kick();
  void Update(float dt);
  float GetValue() const { return spring.GetValue(); }
};
