// The 80-bit IEEE 754 extended numbers that AIFF uses for its sample rate:
// sign and 15-bit exponent (bias 16383), then a 64-bit mantissa with an
// explicit integer bit, all big-endian. Integer arithmetic only.
#pragma once

#include <cstdint>

// The normalised encoding of a whole rate (0 encodes as all zero bytes).
void SioExtendedFromRate(uint32_t rate, uint8_t out[10]);
// Any finite, non-negative value, normalised or not, rounded to the nearest
// whole number: 0, or -1 when it is negative, infinite, not a number, or above
// INT32_MAX.
int SioExtendedToRate(const uint8_t in[10], int32_t *rate);
