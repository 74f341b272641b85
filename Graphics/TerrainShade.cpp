/*
 * Chooses how a patch is shaded and coloured, and builds matrices that place its 0..1 texture
 * coordinates within a larger picture. The offsets sit in row 2 because (u, v, 1) is multiplied as
 * a row vector. TerPatchShade compares patch->distance, so TerPatchLod has to run first.
 */
#include "Graphics/TerrainShade.h"

#include <cstring>

int TerPatchShade(const TERRAIN *terrain, const TERPATCH *patch, int hasProjected) {
  bool clouds = terrain->cloudShadows && hasProjected;
  // detailDistance counts grid cells; the scale brings it to the world units of patch->distance.
  if (terrain->drawDetailMap && patch->distance < terrain->detailDistance * terrain->scale.x)
    return clouds ? TER_SHADE_DETAIL_CLOUD : TER_SHADE_DETAIL;
  return clouds ? TER_SHADE_DIFFUSE_CLOUD : TER_SHADE_DIFFUSE;
}

MATRIX4 *TerPatchTexMatrix(const TERRAIN *terrain, const TERPATCH *patch, int withTile,
                           MATRIX4 *out) {
  std::memset(out, 0, sizeof *out);
  if (withTile) {
    const float part = 1.0f / TER_PATCHES_PER_TILE;
    out->m[0][0] = out->m[1][1] = part;
    // The remainder restarts the offset at each tile: with 4 patches a tile, px = 6 would start at
    // 0.5.
    out->m[2][0] = (float)(patch->px % TER_PATCHES_PER_TILE) * part;
    out->m[2][1] = (float)(patch->pz % TER_PATCHES_PER_TILE) * part;
  } else {
    out->m[0][0] = 1.0f / (float)terrain->patchesX;
    out->m[1][1] = 1.0f / (float)terrain->patchesZ;
    out->m[2][0] = (float)patch->px / (float)terrain->patchesX;
    out->m[2][1] = (float)patch->pz / (float)terrain->patchesZ;
  }
  out->m[2][2] = 1.0f;
  return out;
}

MATRIX4 *TerLayerMaskMatrix(const TERPATCH *patch, MATRIX4 *out) {
  std::memset(out, 0, sizeof *out);
  const float part = 1.0f / TER_LAYER_TILING;
  out->m[0][0] = part;
  out->m[1][1] = -part;
  out->m[2][0] = (float)patch->px * part;
  // v falls as z grows, and a patch's edge v = 1 maps to where patch pz + 1 begins, so the mask
  // runs on without a seam.
  out->m[2][1] = 3.0f - (float)patch->pz * part;
  out->m[2][2] = 1.0f;
  return out;
}

uint32_t TerOutlineColour(const TERPATCH *patch) {
  static const uint32_t kLevelColours[4] = {0xffc0c0ffu, 0xff8080bfu, 0xff40407fu, 0xff00003fu};
  if (!patch->visible) return 0x60808080u;
  return kLevelColours[patch->level & 3];
}
