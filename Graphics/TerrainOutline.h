// Debugging overlays of the terrain. The map of the patch levels: one small square per patch in the
// screen's orthographic space (x 0..aspect, y 0..1 upward), in the colour of
// its level, drawn over everything. Lighting and the world, view and
// projection transforms are left as they were found.
#pragma once

#include "Graphics/Terrain.h"

void TerDrawOutlines(TERRAIN *terrain);
void TerFreeOutlines(TERRAIN *terrain);  // the map's vertex buffer

enum : uint32_t { TER_FLAGGED_CELL_ARGB = 0x4080ff80u };
// Cells whose vertex (x, z) carries flag bits (TerFlagCell), as translucent
// quads over the ground of the patches in view, in the world transform the
// terrain draws with (TerDraw calls it after the ground).
void TerDrawFlaggedCells(TERRAIN *terrain);
