// A random sway on three springs: at random intervals each spring gets a
// random target within its amplitude, and all three share the interval as
// their smooth time. Draws from the engine's random generator (window thread).
#pragma once

#include "Src/FltSpring.h"

class SPRINGSWAY {
public:
  float timer;
  FLTSPRING springs[3];
  float amplitudes[3];     // 0.1 each
  float shortest, longest; // interval bounds: 0.25 and 1.0 seconds

  SPRINGSWAY();
  void Update(float dt);
};
