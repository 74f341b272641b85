/*
 * Checks a terrain's bookkeeping on the CPU: the grid sizes TerCreate works out, the links between
 * patches and the file names of tile textures. Each test makes its own terrain, held by a
 * TerrainPtr, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "Graphics/Terrain.h"
#include "TerrainFixture.h"

TEST(Terrain, CreateCountsTheGridAndRefusesImpossibleSizes) {
  TerrainPtr terrain(TerCreate(512, 256, 32));
  ASSERT_TRUE(terrain);
  EXPECT_EQ(terrain->vertsX, 513);
  // Neighbouring cells share vertices, so an axis has one vertex more than it has cells.
  EXPECT_EQ(terrain->numVerts, 513 * 257);
  EXPECT_EQ(terrain->patchesX, 16);
  EXPECT_EQ(terrain->patchesZ, 8);
  EXPECT_EQ(terrain->heights[terrain->numVerts - 1], 0.0f);
  EXPECT_EQ(terrain->lodThreshold, 48.0f);
  EXPECT_EQ(terrain->detailDistance, 56.0f);
  // 31 is not a whole number of 32-cell patches; the other arguments are valid, so only the first
  // can cause the refusal.
  for (int bad : {0, 31, -5, TER_MAX_CELLS + 32}) EXPECT_EQ(TerCreate(bad, 64, 32), nullptr) << bad;
  EXPECT_EQ(TerCreate(64, 64, 0), nullptr);
}

TEST(Terrain, PatchesKnowTheirNeighbours) {
  // This makes 3 x 2 patches, so patch (1, 1) lies in the last row and px 3 is just past the end.
  TerrainPtr terrain(TerCreate(96, 64, 32));
  TERPATCH *corner = TerGetPatch(terrain.get(), 0, 0);
  TERPATCH *middle = TerGetPatch(terrain.get(), 1, 1);
  EXPECT_EQ(corner->neighbours[TER_NB_ZPLUS], TerGetPatch(terrain.get(), 0, 1));
  EXPECT_EQ(corner->neighbours[TER_NB_XPLUS], TerGetPatch(terrain.get(), 1, 0));
  EXPECT_EQ(corner->neighbours[TER_NB_ZMINUS], nullptr);
  EXPECT_EQ(corner->neighbours[TER_NB_XMINUS], nullptr);
  EXPECT_EQ(middle->neighbours[TER_NB_ZMINUS], TerGetPatch(terrain.get(), 1, 0));
  EXPECT_EQ(middle->neighbours[TER_NB_XMINUS], TerGetPatch(terrain.get(), 0, 1));
  EXPECT_EQ(middle->neighbours[TER_NB_ZPLUS], nullptr);
  EXPECT_EQ(middle->px, 1);
  EXPECT_EQ(middle->vbSlot, -1);
  EXPECT_EQ(middle->builtLevel, -1);
  EXPECT_EQ(TerGetPatch(terrain.get(), 3, 0), nullptr);
  EXPECT_EQ(TerGetPatch(terrain.get(), 0, -1), nullptr);
}

// One tile covers 4 x 4 patches.
TEST(Terrain, TileTextureNames) {
  TerrainPtr terrain(TerCreate(512, 512, 32));
  char name[300];
  TerSetTexturePath(terrain.get(), "Maps\\Stage1-1\\");
  // 5 / 4 = 1 and 9 / 4 = 2 in whole numbers, hence 01x02.
  EXPECT_STREQ(TerTileTextureName(terrain.get(), 5, 9, name, sizeof name),
               "Maps\\Stage1-1\\Tex01x02.dds");
  EXPECT_STREQ(TerTileTextureName(terrain.get(), 15, 0, name, sizeof name),
               "Maps\\Stage1-1\\Tex03x00.dds");
  TerSetTexturePath(terrain.get(), nullptr);
  EXPECT_STREQ(TerTileTextureName(terrain.get(), 0, 0, name, sizeof name), "Tex00x00.dds");
  // An overlong path is cut to 259 characters.
  TerSetTexturePath(terrain.get(), std::string(400, 'a').c_str());
  EXPECT_EQ(std::string(terrain->texturePath).size(), 259u);
}
