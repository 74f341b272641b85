// Small terrains with heights from a function, for the terrain tests.
#pragma once

#include <functional>
#include <memory>

#include "Graphics/Terrain.h"
#include "Graphics/TerrainLoad.h"

struct TerrainDeleter {
  void operator()(TERRAIN *terrain) const { TerFree(terrain); }
};
using TerrainPtr = std::unique_ptr<TERRAIN, TerrainDeleter>;

// A terrain of cells x cells (patch size 32) with height(x, z) in grid units.
inline TerrainPtr MakeTerrain(int cells, float scale,
                              const std::function<float(int, int)> &height) {
  TerrainPtr terrain(TerCreate(cells, cells, 32));
  TerSetScale(terrain.get(), scale);
  for (int z = 0; z < terrain->vertsZ; z++)
    for (int x = 0; x < terrain->vertsX; x++)
      terrain->heights[z * terrain->vertsX + x] = height(x, z);
  TerPatchBounds(terrain.get());
  TerHeightRange(terrain.get());
  return terrain;
}

// Uneven ground with no two neighbouring cells in one plane.
inline float HillHeight(int x, int z) {
  return 20.0f + 6.0f * (float)((x * 7 + z * 13) % 5) + 0.25f * (float)(x * x % 17) - 0.1f * z;
}
