/*
 * Tests both bounds before reading text[n], so text needs no terminator within textMax units.
 */
#include "Src/SwNarrow.h"

int SwNarrow(char *out, int outSize, const char16_t *text, int textMax) {
  if (outSize <= 0)
    return 0;
  int n = 0;
  for (; text && n < outSize - 1 && n < textMax && text[n]; ++n)
    out[n] = text[n] <= 0xFF ? static_cast<char>(text[n]) : '?';
  out[n] = 0;
  return n;
}
