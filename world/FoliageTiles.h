// The foliage's tile grid: the world square from (0, 0) to (sizeX, sizeZ)
// cut into dim x dim tiles, each holding the models of its plants merged
// into static meshes (16-bit indices, so a tile starts another mesh before
// one would pass 65536 vertices). A plant belongs to exactly one tile: the
// one whose half-open range holds it, the last row and column closed at
// the far edge; plants outside the square are in none.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Src/MathBox3.h"
#include "world/FoliagePlant.h"

class I3DMESH;

enum {
  FOL_TILE_MAX_VERTICES = 65536,
  FOL_TILE_DIM_MAX = 256,  // tiles per side
};

struct FOLTILE {
  float x0, x1, z0, z1;  // ranges, from the grid's edge formula
  std::vector<std::unique_ptr<I3DMESH>> meshes;
  BOX3 box;  // of every mesh; meaningful when meshes is not empty
  int32_t numVertices, numTriangles;
};

struct FOLTILEGRID {
  int32_t dim = 0;
  float sizeX = 0, sizeZ = 0;
  std::vector<FOLTILE> tiles;  // row-major: z row, then x column
};

// Index of the tile holding (x, z), or -1 outside the grid (NaN too).
int FolTileIndex(const FOLTILEGRID *grid, float x, float z);

// Rebuilds every tile: dim is kept within 1 .. FOL_TILE_DIM_MAX. Each
// plant whose type has a mesh of the given vertex format is appended to
// its tile's mesh through its plant matrix without sway, in plant order.
// typeMeshes holds FOL_TYPES entries (null for a type without a mesh); they
// must not be locked. Between two merged meshes the build reports progress
// (SlProgress): told to stop, it frees the grid and returns -1; else 0.
int FolTilesBuild(FOLTILEGRID *grid, int dim, float sizeX, float sizeZ, const FOLPLANT *plants, int count,
                  I3DMESH *const *typeMeshes, uint32_t format);
// What FolTilesBuild would make of the same arguments, as FolTilesBytes
// counts it, known before anything is allocated for it.
size_t FolTilesMeasure(int dim, float sizeX, float sizeZ, const FOLPLANT *plants, int count,
                       I3DMESH *const *typeMeshes, uint32_t format);
void FolTilesFree(FOLTILEGRID *grid);
// The bytes the grid's tiles and their meshes of that vertex format take.
size_t FolTilesBytes(const FOLTILEGRID *grid, uint32_t format);
