// Placement maps of the vegetation: TGA images of which every non-zero pixel
// marks one spot. Pixels are visited by column and by row counted from the
// image's bottom row (0) upward, so a map reads as seen from above with +z
// up. A pixel of several bytes counts when any of its bytes is non-zero.
#pragma once

#include <cstdint>

#include "Src/Image.h"

template <typename Visit>
void VegMapVisit(const IMAGE *map, Visit visit) {
  const int bpp = map->bytesPerPixel;
  for (int row = 0; row < map->height; ++row) {
    const uint8_t *pixels = map->pixels + static_cast<int64_t>(map->height - 1 - row) * map->pitch;
    for (int column = 0; column < map->width; ++column) {
      const uint8_t *p = pixels + column * bpp;
      bool set = false;
      for (int b = 0; b < bpp; ++b)
        set = set || p[b] != 0;
      if (set)
        visit(column, row);
    }
  }
}
