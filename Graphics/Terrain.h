// Height-field terrain: a regular grid of heights cut into square patches for
// drawing. Grid units count cells on x and z and hold the stored height on y;
// world units are grid units times one uniform scale s. Vertex (x, z) has the
// height heights[z * vertsX + x]. Cells alternate their diagonal in a
// checkerboard (see TerrainQuery.h), and drawing uses the same triangles.
// This module holds the record, creation, freeing, the patch grid and the
// tile textures; elevation files are in TerrainLoad.h, the queries in
// TerrainQuery.h and TerrainRay.h, the levels of detail in TerrainLod.h and
// drawing in TerrainDraw.h. Creation also takes a share of the terrain
// shaders and makes the drawing buffers (none without a device: such a
// terrain answers queries but draws nothing).
// Limits: grids of at least one patch and at most TER_MAX_CELLS cells a side;
// drawing needs the patch size TER_PATCH_CELLS (32).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Src/MathMat4.h"
#include "Src/MathVec3.h"

class I3DINDEXBUFFER;
class I3DTEXTURE2;
class I3DVERTEXBUFFER;
struct TERDRAWITEM;
struct TERVBENTRY;
struct TERWATER;

enum {
  TER_MAX_CELLS = 2048,  // the shipped landscapes have 512 a side; a damaged file asks no more
  TER_PATCHES_PER_TILE = 4,  // one tile texture covers 4 x 4 patches
  TER_LAYERS = 4,            // base and three layers of the four-layer mode
  TER_WATER_FRAMES = 24,     // images of the water overlay's sequence
};

// Neighbour slots, in the order of the stitch-flag bits 1, 2, 4, 8.
enum {
  TER_NB_ZPLUS = 0,
  TER_NB_ZMINUS = 1,
  TER_NB_XPLUS = 2,
  TER_NB_XMINUS = 3,
};

struct TERPATCH {
  float minHeight;  // over the patch's (patchSize + 1)^2 vertices
  float maxHeight;
  int32_t px, pz;   // position in the patch grid
  TERPATCH *neighbours[4];  // TER_NB_*; null at the grid's edge
  I3DTEXTURE2 *tileTexture;
  // drawing state
  int32_t vbSlot;      // vertex-buffer pool entry, -1 none
  int32_t level;       // wanted level of detail 0-3
  int32_t visible;
  int32_t builtLevel;  // level of the vertex data, -1 none
  float distance;      // eye distance of the patch centre
  int32_t stitchFlags; // 1 << TER_NB_*: that neighbour is coarser
  // water overlay (TerrainWater.h): the patch's water cells, null when none
  I3DINDEXBUFFER *waterIndices;
  int32_t waterTriangles;
  I3DVERTEXBUFFER *waterVertices;  // the patch's part of the sheet
};

// A layer of the four-layer mode: a texture and the mask that places it.
struct TERLAYER {
  I3DTEXTURE2 *texture;  // null when empty
  I3DTEXTURE2 *mask;
};

struct TERRAIN {
  int32_t vertsX, vertsZ, numVerts;
  int32_t cellsX, cellsZ, numCells;
  int32_t patchSize;
  int32_t patchesX, patchesZ, numPatches;
  TERPATCH *patches;  // row by row: z outer, x inner
  TERDRAWITEM *drawItems;  // one per patch: the frame's draw list (TerrainDraw.h)
  int32_t drawCount;       // items of the last frame's list
  VECTOR3 scale;      // (s, s, s)
  VECTOR3 invScale;   // (1/s, 1/s, 1/s)
  float *heights;     // grid units, zero until loaded
  I3DINDEXBUFFER *indexBuffers[4][10];  // per level, TER_IB_* (TerrainIndex.h); null without a device
  TERVBENTRY *vbPool;                   // TerrainVbPool.h
  int32_t vbPoolSize;
  VECTOR3 eye;        // world units, set before drawing
  float elvScale;     // factor applied to the elevation file's values
  float detailDistance;
  float lodThreshold;
  int32_t drawDetailMap;
  I3DTEXTURE2 *detailTexture;  // owned by the caller, like baseTexture
  I3DTEXTURE2 *baseTexture;
  int32_t drawOutlines;
  float minHeight, maxHeight;  // of the whole grid
  float waterLevel;            // world units
  char texturePath[260];       // prefix of the tile names
  MATRIX4 detailMatrix;
  float detailU, detailV;
  I3DTEXTURE2 *reflectMask;
  float lodFactor;
  int32_t cloudShadows;
  I3DVERTEXBUFFER *outlineBuffer;  // the level map's squares, made on first use
  uint8_t *mask;                   // per-vertex flag bits (TerFlagCell); null until flagged
  TERLAYER layers[TER_LAYERS];     // base and three layers of the four-layer mode
  int32_t drawLayers;              // draw with the layers instead of tile, detail and clouds
  uint32_t lightDirArgb;           // TerSetLightDir; drawing does not read it
  // water overlay (TerrainWater.h)
  TERWATER *water;                 // its grid; null: no overlay
  uint32_t waterColour;            // ARGB, 0x70ffffff
  I3DTEXTURE2 *waterFrames[TER_WATER_FRAMES];  // TerLoadImageSequence
  int32_t waterFrameCount;
  int32_t waterFrame;              // the frame drawn, from the animation time
};

// Null for a grid smaller than one patch, larger than TER_MAX_CELLS, or no memory.
TERRAIN *TerCreate(int cellsX, int cellsZ, int patchSize);
void TerFree(TERRAIN *terrain);  // tile textures are released first by TerReleaseTextures
TERRAIN *TerSetScale(TERRAIN *terrain, float s);
void TerSetTexturePath(TERRAIN *terrain, const char *path);  // null clears it

TERPATCH *TerGetPatch(TERRAIN *terrain, int px, int pz);  // null outside the patch grid
// Positions and neighbours of every patch; drawing state reset, and what a
// patch held given back (pool buffer, tile texture, water table: the water
// tables are made again before the next draw).
void TerLinkPatches(TERRAIN *terrain);

// "%sTex%02ix%02i.dds" with the texture path and the tile of patch (px, pz);
// cut to fit size bytes. Returns out.
char *TerTileTextureName(const TERRAIN *terrain, int px, int pz, char *out, size_t size);
// Every patch's tile texture, shared when loaded; a missing tile stays null.
// Progress is reported before each patch (SlProgress): 0, or -1 when it
// answered stop (the tiles loaded so far stay, for TerReleaseTextures).
int TerLoadTextures(TERRAIN *terrain);
void TerReleaseTextures(TERRAIN *terrain);

// Layer 0-3 from two texture names (each shared when loaded, absent when
// missing), the layer's previous textures given back; -1 for a bad index.
int TerSetLayer(TERRAIN *terrain, int index, const char *texture, const char *mask);
void TerReleaseLayers(TERRAIN *terrain);

// Flag bits on vertex (x, z), the mask made on first use; -1 (nothing
// set) outside the grid or without memory.
int TerFlagCell(TERRAIN *terrain, int x, int z, uint8_t bits);
uint8_t TerGetCellFlags(const TERRAIN *terrain, int x, int z);  // 0 outside or unflagged

// A unit vector as colour bytes 127 x component + 128, alpha x 255 on top.
uint32_t TerPackNormal(const VECTOR3 *v, float alpha);
void TerSetLightDir(TERRAIN *terrain, const VECTOR3 *direction);

inline float TerHeightAt(const TERRAIN *terrain, int x, int z) {
  return terrain->heights[(size_t)z * terrain->vertsX + x];
}
