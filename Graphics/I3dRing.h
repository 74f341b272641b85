// The ring rule every vertex and index buffer shares: where a lock of n
// elements starts and with which lock flags. Static buffers always start at
// 0 without flags. A dynamic buffer hands out consecutive ranges with
// no-overwrite locks and starts over at 0 with a discarding lock when the
// request passes the capacity (or, with fullWraps, also when it would end
// exactly there) or when wrap was already set.
#pragma once

#include <cstdint>

#include "platform/d3d9/Dx9Types.h"

template <typename Flag>
uint32_t I3dRingStart(bool dynamic, int capacity, int n, bool fullWraps, int32_t *nextFree, Flag *wrap) {
  if (*nextFree + n > capacity || (fullWraps && *nextFree + n == capacity))
    *wrap = 1;
  if (!dynamic) {
    *nextFree = 0;
    return 0;
  }
  if (*wrap) {
    *wrap = 0;
    *nextFree = 0;
    return D3DLOCK_DISCARD | D3DLOCK_NOSYSLOCK;
  }
  return D3DLOCK_NOOVERWRITE | D3DLOCK_NOSYSLOCK;
}
