// Drawing of the terrain: every patch in view (its box meets the frustum of
// the current view and projection) at the level of detail its distance from
// the eye asks for, from a pooled vertex buffer rebuilt only when the level
// changes, with the level's shared index tables (stitched towards coarser
// neighbours, in view or not). Patches take their tile texture, or their part
// of the base texture; without either a patch is not drawn. Patches of one
// shader and texture are drawn together, front to back, under one set-up of
// the shader's passes; these runs go in the order of their nearest patch. The
// terrain is drawn in grid units under a world transform of the scale. Window
// thread only.
#pragma once

#include <cstdint>

#include "Graphics/Terrain.h"

// A patch to draw this frame and what it is drawn with (shade TER_SHADE_*).
struct TERDRAWITEM {
  TERPATCH *patch;
  int shade;
  I3DTEXTURE2 *texture;
  float runDistance;  // of the nearest patch sharing its shade and texture
};

void TerSetCameraPosition(TERRAIN *terrain, const VECTOR3 *eye);
void TerSetLodThreshold(TERRAIN *terrain, float value);
void TerSetLodFactor(TERRAIN *terrain, float value);
void TerSetDetailTile(TERRAIN *terrain, float u, float v);
void TerSetDetailDistance(TERRAIN *terrain, float value);

// A static 16-bit index buffer holding count indices; null without a device.
I3DINDEXBUFFER *TerIbMake(const uint16_t *indices, int count);
// The patch of n cells a side as one strip (TerrainIndex.h); nothing draws with it.
I3DINDEXBUFFER *TerIbStrip(int n);

// The index tables of the four levels; patches with no device table are not drawn.
void TerCreateIndexBuffers(TERRAIN *terrain);
void TerFreeIndexBuffers(TERRAIN *terrain);

void TerDraw(TERRAIN *terrain);
