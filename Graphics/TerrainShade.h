// What a terrain patch is drawn with: the shader variant (detail map near the
// eye, projected clouds when there are any), the texture transform of stage 0
// (a quarter-by-quarter part of the patch's tile, or its part of the base
// texture spanning the whole terrain) and the colour of its level on the
// debugging map of the patch levels.
#pragma once

#include <cstdint>

#include "Graphics/Terrain.h"

enum {
  TER_SHADE_DIFFUSE = 0,
  TER_SHADE_DIFFUSE_CLOUD = 1,
  TER_SHADE_DETAIL = 2,
  TER_SHADE_DETAIL_CLOUD = 3,
};

// hasProjected: the environment projects a texture this frame.
int TerPatchShade(const TERRAIN *terrain, const TERPATCH *patch, int hasProjected);
// The 2D texture transform: [0][0], [1][1] scales, [2][0], [2][1] offsets, [2][2] 1.
MATRIX4 *TerPatchTexMatrix(const TERRAIN *terrain, const TERPATCH *patch, int withTile,
                           MATRIX4 *out);
enum { TER_LAYER_TILING = 16 };  // layer repeats across a patch; one mask spans 16 x 16 patches
// The four-layer mode's mask transform of the patch: scale (1/16, -1/16),
// offset (px / 16, 3 - pz / 16), so the mask's first row lies at the far z edge.
MATRIX4 *TerLayerMaskMatrix(const TERPATCH *patch, MATRIX4 *out);
// ARGB of the patch's square on the level map.
uint32_t TerOutlineColour(const TERPATCH *patch);
