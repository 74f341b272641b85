/*
 * Turns float colour channels into bytes and packs them as 0xAARRGGBB; 0.5 becomes 127 (127.75
 * cut).
 */
#include "Src/ColorByte.h"

uint32_t ColorFloatToByte(float value) {
  if (!(value > 0))  // NaN too
    return 0;
  if (value >= 1)
    return 255;
  return static_cast<uint32_t>(value * 255.5f);
}

uint32_t ColorRgbToArgb(float r, float g, float b) {
  return 0xFF000000u | ColorFloatToByte(r) << 16 | ColorFloatToByte(g) << 8 | ColorFloatToByte(b);
}
