/*
 * Converts between whole sample rates and 80-bit extended numbers by shifting the mantissa. 44100
 * has its top bit at 15, so it becomes exponent 16383 + 15 = 16398 and mantissa 44100 << 48;
 * reading shifts right by 48 again.
 */
#include "sampleio/SioExtended.h"

#include <cstring>

#include "sampleio/SioBytes.h"

static const int kSioExtendedBias = 16383;

void SioExtendedFromRate(uint32_t rate, uint8_t out[10]) {
  std::memset(out, 0, 10);
  if (rate == 0)
    return;
  int top = 31;
  while (!(rate >> top))
    --top;
  SioPutU16BE(out, (uint16_t)(kSioExtendedBias + top));
  uint64_t mantissa = (uint64_t)rate << (63 - top);
  SioPutU32BE(out + 2, (uint32_t)(mantissa >> 32));
  SioPutU32BE(out + 6, (uint32_t)mantissa);
}

int SioExtendedToRate(const uint8_t in[10], int32_t *rate) {
  bool negative = (in[0] & 0x80) != 0;
  int exponent = SioGetU16BE(in) & 0x7FFF;
  uint64_t mantissa = (uint64_t)SioGetU32BE(in + 2) << 32 | SioGetU32BE(in + 6);
  if (exponent == 0x7FFF)
    return -1;
  if (mantissa == 0) {
    *rate = 0;
    return 0;
  }
  if (negative)
    return -1;
  // value = mantissa * 2^(exponent - bias - 63)
  int shift = exponent - kSioExtendedBias - 63;
  uint64_t whole;
  if (shift >= 0) {
    // Refuses results of 2^31 or more before the left shift could lose bits.
    if (shift > 31 || (mantissa >> (31 - shift)) != 0)
      return -1;
    whole = mantissa << shift;
  } else if (-shift > 64) {
    whole = 0;
  } else {
    int right = -shift;
    // The highest bit shifted out rounds halves up. Shifting a 64-bit value by 64 is undefined,
    // hence the separate case below.
    uint64_t half = (mantissa >> (right - 1)) & 1;
    whole = (right == 64 ? 0 : mantissa >> right) + half;
  }
  if (whole > INT32_MAX)
    return -1;
  *rate = (int32_t)whole;
  return 0;
}
