// Float colour channels to packed bytes: the one rule every place that
// turns a float colour into a D3DCOLOR follows. A channel is held to 0..1
// first (NaN gives 0), then times 255.5 truncated, so 1 gives 255 and a
// larger value gives 255 as well, never the low byte of its product.
#pragma once

#include <cstdint>

uint32_t ColorFloatToByte(float value);
// Alpha 255 and r, g, b each converted as above (a caller scales first).
uint32_t ColorRgbToArgb(float r, float g, float b);
