/*
 * Steps through target positions in order as a caller reports its own.
 */
#include "Src/PosSequence.h"

#include <cmath>

POSSEQUENCE::POSSEQUENCE(int n)
    : positions(n > 0 ? new VECTOR3[n] : nullptr), spare(0), count(n > 0 ? n : 0), next(0),
      tolerance(0.1f, 0.1f, 0.1f) {}

POSSEQUENCE::~POSSEQUENCE() { delete[] positions; }

int POSSEQUENCE::Check(const VECTOR3 *p) {
  if (count == 0) return 0;
  const VECTOR3 *target = &positions[next];
  // Negated so that a NaN coordinate counts as not reached.
  if (!(std::fabs(p->x - target->x) <= tolerance.x && std::fabs(p->z - target->z) <= tolerance.z))
    return 0;
  if (++next < count) return 1;
  next = 0;
  return 2;
}
