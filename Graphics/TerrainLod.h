// Levels of detail of the terrain patches. Level L draws a patch of 32 cells
// a side with n = 32 >> L cells (levels 0-3: 1089, 289, 81, 25 vertices).
// The level follows the distance of the patch centre (on the ground plane
// y = 0) from the eye, in steps of lodThreshold x s: level 0 up to 2 steps,
// 1 up to 3, 2 up to 4, 3 beyond (strict comparisons). A side towards a
// coarser neighbour is stitched (one level coarser, whatever the difference).
#pragma once

#include <cstdint>

#include "Graphics/Terrain.h"

enum {
  TER_LEVELS = 4,
  TER_PATCH_CELLS = 32,  // the index tables and vertex layouts are built for this size
};

// A patch vertex as the vertex buffers hold it: position, normal, one texture pair.
struct TERVERTEX {
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};
static_assert(sizeof(TERVERTEX) == 32, "patch vertices are 32 bytes");

inline int TerLevelCells(int level) { return TER_PATCH_CELLS >> level; }
inline int TerLevelVertices(int level) {
  int n = TerLevelCells(level);
  return (n + 1) * (n + 1);
}

// Sets the patch's distance and wanted level from the terrain's eye.
void TerPatchLod(const TERRAIN *terrain, TERPATCH *patch);
// 1 << side for each existing neighbour whose level is greater.
int TerStitchFlags(const TERPATCH *patch);

// The draws of one patch: the full table alone, or the interior and the four
// sides (stitched where flags say). Returns the number of draws written to
// kinds (at most 5, TER_IB_* of TerrainIndex.h).
int TerPatchDrawKinds(int stitchFlags, int *kinds);

// The (n + 1)^2 vertices of the patch at a level, rows of z, x fastest:
// grid-unit positions, texture coordinates 0..1 across the patch and the
// drawn vertex normals. The terrain's patch size must be TER_PATCH_CELLS.
void TerFillPatchVertices(const TERRAIN *terrain, const TERPATCH *patch, int level,
                          TERVERTEX *out);
