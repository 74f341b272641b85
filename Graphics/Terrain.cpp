/*
 * Creates, links and destroys a terrain, a grid of cells grouped into square patches with one
 * height per grid corner. TerCreate allocates the arrays, sets the defaults and finishes with
 * TerLinkPatches, which gives each patch its position and neighbours and drops whatever it had
 * built. TerFree undoes all of this and also cleans up after a creation that failed halfway.
 * TerInitShared and TerReleaseShared are paired once per terrain.
 */
#include "Graphics/Terrain.h"

#include <cstdio>
#include <cstring>

#include "Graphics/I3dTexture2.h"
#include "Graphics/TerrainDraw.h"
#include "Graphics/TerrainOutline.h"
#include "Graphics/TerrainShaders.h"
#include "Graphics/TerrainVbPool.h"
#include "Graphics/TerrainWater.h"
#include "Src/SlSys.h"

static void TerSetDrawDefaults(TERRAIN *terrain) {
  terrain->lodThreshold = 48.0f;
  terrain->detailDistance = 56.0f;
  terrain->drawDetailMap = 0;
  terrain->drawOutlines = 0;
  terrain->cloudShadows = 1;
  terrain->lodFactor = 1.0f;
  Mat4Identity(&terrain->detailMatrix);
  Vec3Zero(&terrain->eye);
  terrain->waterColour = 0x70ffffffu;
}

TERRAIN *TerCreate(int cellsX, int cellsZ, int patchSize) {
  // patchSize is tested first because it is the divisor below; the lower bounds then guarantee at
  // least one patch each way.
  if (patchSize < 1 || cellsX < patchSize || cellsZ < patchSize || cellsX > TER_MAX_CELLS ||
      cellsZ > TER_MAX_CELLS)
    return nullptr;
  TERRAIN *terrain = (TERRAIN *)SlMalloc(sizeof(TERRAIN));
  if (!terrain) return nullptr;
  // TerFree may run on a half-built terrain, so pointers must be null until they are filled.
  SlMemZero(terrain, sizeof(TERRAIN));
  TerInitShared();
  terrain->cellsX = cellsX;
  terrain->cellsZ = cellsZ;
  terrain->numCells = cellsX * cellsZ;
  // Corners number one more than cells: 64 by 32 cells with patchSize 16 give 65 x 33 = 2145
  // heights and 4 x 2 = 8 patches.
  terrain->vertsX = cellsX + 1;
  terrain->vertsZ = cellsZ + 1;
  terrain->numVerts = terrain->vertsX * terrain->vertsZ;
  terrain->patchSize = patchSize;
  // The division truncates: 70 cells with patchSize 16 give 4 patches, and the last 6 cells belong
  // to none.
  terrain->patchesX = cellsX / patchSize;
  terrain->patchesZ = cellsZ / patchSize;
  terrain->numPatches = terrain->patchesX * terrain->patchesZ;
  terrain->patches = (TERPATCH *)SlMalloc(sizeof(TERPATCH) * terrain->numPatches);
  if (terrain->patches) SlMemZero(terrain->patches, sizeof(TERPATCH) * terrain->numPatches);
  terrain->drawItems = (TERDRAWITEM *)SlMalloc(sizeof(TERDRAWITEM) * terrain->numPatches);
  // Zero heights, so an image that converts nothing leaves a defined field;
  // fresh zero pages, as the elevation load writes every height anyway.
  terrain->heights = (float *)SlCalloc(sizeof(float) * terrain->numVerts);
  // The three arrays are tested before the pool is created, so the pool never starts on a terrain
  // that lacks one.
  if (!terrain->patches || !terrain->drawItems || !terrain->heights || TerVbPoolCreate(terrain, TER_VB_POOL_SIZE) != 0) {
    TerFree(terrain);
    return nullptr;
  }
  TerSetDrawDefaults(terrain);
  TerCreateIndexBuffers(terrain);
  TerSetScale(terrain, 1.0f);
  // Needs the patches and the buffer pool in place, because linking also hands buffers back to the
  // pool.
  TerLinkPatches(terrain);
  return terrain;
}

void TerFree(TERRAIN *terrain) {
  if (!terrain) return;
  TerReleaseLayers(terrain);
  TerReleaseImageSequence(terrain);
  // The water tables hang on the patches, so they go before the patch array and are skipped if it
  // was never allocated.
  if (terrain->patches) TerWaterFree(terrain);
  SlFree(terrain->mask);
  TerFreeIndexBuffers(terrain);
  TerFreeOutlines(terrain);
  TerVbPoolFree(terrain);
  SlFree(terrain->patches);
  SlFree(terrain->drawItems);
  SlFree(terrain->heights);
  SlFree(terrain);
  TerReleaseShared();
}

// Scale and reciprocal are set together so they stay in step: s = 4 stores 4 and 0.25. s must not
// be 0.
TERRAIN *TerSetScale(TERRAIN *terrain, float s) {
  Vec3Set(&terrain->scale, s, s, s);
  float inv = 1.0f / s;
  Vec3Set(&terrain->invScale, inv, inv, inv);
  return terrain;
}

// An overlong path is cut to fit. TerTileTextureName puts the file name straight after it, so the
// path must bring its own trailing separator.
void TerSetTexturePath(TERRAIN *terrain, const char *path) {
  std::snprintf(terrain->texturePath, sizeof terrain->texturePath, "%s", path ? path : "");
}

TERPATCH *TerGetPatch(TERRAIN *terrain, int px, int pz) {
  if (px < 0 || pz < 0 || px >= terrain->patchesX || pz >= terrain->patchesZ) return nullptr;
  // Patches lie row by row along x: with 4 per row, px 2 and pz 1 give index 6.
  return &terrain->patches[pz * terrain->patchesX + px];
}

void TerLinkPatches(TERRAIN *terrain) {
  for (int pz = 0; pz < terrain->patchesZ; pz++) {
    for (int px = 0; px < terrain->patchesX; px++) {
      TERPATCH *patch = TerGetPatch(terrain, px, pz);
      patch->px = px;
      patch->pz = pz;
      patch->neighbours[TER_NB_ZPLUS] = TerGetPatch(terrain, px, pz + 1);
      patch->neighbours[TER_NB_ZMINUS] = TerGetPatch(terrain, px, pz - 1);
      patch->neighbours[TER_NB_XPLUS] = TerGetPatch(terrain, px + 1, pz);
      patch->neighbours[TER_NB_XMINUS] = TerGetPatch(terrain, px - 1, pz);
      // What the patch held goes back: its pool buffer, tile and water table.
      TerVbRelease(terrain, patch->vbSlot);
      // Must follow the release, which needs the old slot number.
      patch->vbSlot = -1;
      patch->level = 0;
      patch->visible = 0;
      patch->builtLevel = -1;
      if (patch->tileTexture) patch->tileTexture->Release();
      patch->tileTexture = nullptr;
      TerWaterFreePatch(patch);
    }
  }
  if (terrain->water) terrain->water->built = 0;  // the tables come back before the next draw
}

// Integer division makes a block of TER_PATCHES_PER_TILE by TER_PATCHES_PER_TILE patches share one
// file: with the path "t/", patch (0, 0) gives "t/Tex00x00.dds".
char *TerTileTextureName(const TERRAIN *terrain, int px, int pz, char *out, size_t size) {
  std::snprintf(out, size, "%sTex%02ix%02i.dds", terrain->texturePath, px / TER_PATCHES_PER_TILE,
                pz / TER_PATCHES_PER_TILE);
  return out;
}
