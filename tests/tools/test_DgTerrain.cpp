#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Graphics/Terrain.h"
#include "Graphics/TerrainLoad.h"
#include "Graphics/TerrainQuery.h"
#include "Src/Image.h"
#include "tools/datagen/DgTerrain.h"

// The written bytes are what the terrain loader turns back into the same
// heights, the right way up (the file starts with the last row).
TEST(DgTerrain, ElevationLoadsBackIntoTheSameHeights) {
  const int cells = 64;
  std::vector<float> heights = DgTerrainHeights(cells, 5);
  std::vector<uint8_t> elv = DgTerrainElv(heights, cells);
  ASSERT_EQ(heights.size() * 4, elv.size());
  TERRAIN *terrain = TerCreate(cells, cells, 32);
  ASSERT_NE(nullptr, terrain);
  ASSERT_EQ(1, TerParseElv(terrain, elv.data(), elv.size(), 1.0f));
  for (int z = 0; z <= cells; z += 7)
    for (int x = 0; x <= cells; x += 5)
      ASSERT_EQ(heights[z * (cells + 1) + x], TerHeightAt(terrain, x, z)) << x << "," << z;
  EXPECT_FLOAT_EQ(heights[3 * (cells + 1) + 2], TerGetHeight(terrain, 2, 3));
  TerFree(terrain);
}

// A plain in the middle where the world's content stands, a ring of hills
// higher than it along the edges, and the same field from the same seed.
TEST(DgTerrain, PlainInsideARingOfHills) {
  const int cells = DG_TERRAIN_CELLS, verts = cells + 1;
  std::vector<float> heights = DgTerrainHeights(cells, 23);
  ASSERT_EQ(heights, DgTerrainHeights(cells, 23));
  float plainMax = 0, edgeSum = 0;
  const int half = cells / 2, radius = cells * 18 / 100;
  for (int z = half - radius; z <= half + radius; ++z)
    for (int x = half - radius; x <= half + radius; ++x) {
      if ((x - half) * (x - half) + (z - half) * (z - half) > radius * radius)
        continue;
      float h = heights[z * verts + x];
      EXPECT_GE(h, 6.0f);
      plainMax = std::max(plainMax, h);
    }
  for (int x = 0; x < verts; ++x)
    edgeSum += heights[x] + heights[cells * verts + x];
  EXPECT_LE(plainMax, 22.0f);
  EXPECT_GT(edgeSum / (2 * verts), plainMax + 10);
}

// Neighbouring tiles meet without a seam: the texels either side of a tile
// edge sample the field a texel apart, as inside one tile.
TEST(DgTerrain, TileTexturesJoinAtTheirEdges) {
  const int cells = 256;
  std::vector<float> heights = DgTerrainHeights(cells, 23);
  IMAGE *whole = DgTerrainTexture(heights, cells, 0, 0, 256, 512);
  IMAGE *right = DgTerrainTexture(heights, cells, 128, 0, 128, 256);
  ASSERT_NE(nullptr, whole);
  ASSERT_NE(nullptr, right);
  for (int r = 0; r < 256; r += 15)
    for (int c = 0; c < 256; c += 17)
      ASSERT_EQ(0, std::memcmp(whole->pixels + r * whole->pitch + (256 + c) * 4, right->pixels + r * right->pitch + c * 4, 4))
          << r << "," << c;
  ImgFree(whole);
  ImgFree(right);
}
