/*
 * Chooses how finely a patch is drawn and prepares that drawing. TerPatchLod stores distance and
 * level in the patch; TerStitchFlags compares levels between neighbours, so theirs must be set
 * first. TerPatchDrawKinds turns the flags into draws, while TerFillPatchVertices uses the level
 * passed in, not patch->level.
 */
#include "Graphics/TerrainLod.h"

#include "Graphics/TerrainIndex.h"
#include "Graphics/TerrainQuery.h"

void TerPatchLod(const TERRAIN *terrain, TERPATCH *patch) {
  float s = terrain->scale.x;
  float half = TER_PATCH_CELLS * 0.5f;
  VECTOR3 centre((patch->px * TER_PATCH_CELLS + half) * s, 0.0f,
                 (patch->pz * TER_PATCH_CELLS + half) * s);
  patch->distance = Vec3Distance(&centre, &terrain->eye);
  // With lodThreshold 100 and s = 2 a step is 200 world units: distance 600 gives level 1, 601
  // gives level 2.
  float step = terrain->lodThreshold * s;
  if (patch->distance > 4.0f * step)
    patch->level = 3;
  else if (patch->distance > 3.0f * step)
    patch->level = 2;
  else if (patch->distance > 2.0f * step)
    patch->level = 1;
  else
    patch->level = 0;
}

int TerStitchFlags(const TERPATCH *patch) {
  int flags = 0;
  for (int side = 0; side < TER_SIDES; side++) {
    const TERPATCH *other = patch->neighbours[side];
    if (other && other->level > patch->level) flags |= 1 << side;
  }
  return flags;
}

int TerPatchDrawKinds(int stitchFlags, int *kinds) {
  if (!stitchFlags) {
    kinds[0] = TER_IB_FULL;
    return 1;
  }
  int count = 0;
  kinds[count++] = TER_IB_INTERIOR;
  // Relies on table ids that follow side order: flags 5 stitches sides 0 and 2 and leaves 1 and 3
  // plain.
  for (int side = 0; side < TER_SIDES; side++)
    kinds[count++] = (stitchFlags & (1 << side) ? TER_IB_STITCHED : TER_IB_PLAIN) + side;
  return count;
}

void TerFillPatchVertices(const TERRAIN *terrain, const TERPATCH *patch, int level,
                          TERVERTEX *out) {
  // Level 2 gives n = 8, e = 4 and du = 0.125, so out must hold 81 vertices; the last column, x0 +
  // 32, is the next patch's first.
  int n = TerLevelCells(level), e = 1 << level;
  int x0 = patch->px * TER_PATCH_CELLS, z0 = patch->pz * TER_PATCH_CELLS;
  float du = (float)e / TER_PATCH_CELLS;
  for (int row = 0; row <= n; row++) {
    for (int col = 0; col <= n; col++) {
      int x = x0 + col * e, z = z0 + row * e;
      TERVERTEX *v = out++;
      v->x = (float)x;
      v->y = TerHeightAt(terrain, x, z);
      v->z = (float)z;
      VECTOR3 normal;
      TerVertexNormal(terrain, &normal, x, z);
      v->nx = normal.x, v->ny = normal.y, v->nz = normal.z;
      v->u = col * du;
      v->v = row * du;
    }
  }
}
