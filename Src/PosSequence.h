// Follows a sequence of positions: Check reports when the next position is
// reached on x and z (y ignored, bounds count as reached) and moves on,
// wrapping to the first after the last.
#pragma once

#include "Src/MathVec3.h"

class POSSEQUENCE {
public:
  VECTOR3 *positions; // written by the owner directly
  int spare;
  int count;
  int next;
  VECTOR3 tolerance; // 0.1 on each axis

  explicit POSSEQUENCE(int n); // n <= 0 gives an empty sequence
  ~POSSEQUENCE();
  POSSEQUENCE(const POSSEQUENCE &) = delete;
  POSSEQUENCE &operator=(const POSSEQUENCE &) = delete;

  // 0 not reached (always for an empty sequence), 1 reached and moved on,
  // 2 reached the last and back to the first.
  int Check(const VECTOR3 *p);
};
