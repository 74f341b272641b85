// The debugging map of the patch levels: one small square per patch in the
// screen's orthographic space (x 0..aspect, y 0..1 upward), in the colour of
// its level, drawn over everything. Lighting and the world, view and
// projection transforms are left as they were found.
#pragma once

#include "Graphics/Terrain.h"

void TerDrawOutlines(TERRAIN *terrain);
void TerFreeOutlines(TERRAIN *terrain);  // the map's vertex buffer
