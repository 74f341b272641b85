/*
 * Checks how a patch's shade is picked from its distance, the terrain's switches and the projected
 * texture, and which part of a texture a patch maps to.
 */
#include <gtest/gtest.h>

#include "Graphics/TerrainLod.h"
#include "Graphics/TerrainShade.h"
#include "TerrainFixture.h"

// The detail map reaches detailDistance x s from the eye; clouds need a projected texture.
TEST(TerrainShade, ShaderFollowsDetailDistanceAndClouds) {
  TerrainPtr terrain(TerCreate(512, 512, 32));
  terrain->drawDetailMap = 1;
  terrain->detailDistance = 100.0f;
  // The reach is exclusive: 99 gets the detail map and 100 does not. A cloud shade needs both
  // cloudShadows and the projected flag.
  struct Case {
    float distance;
    int detailMap, cloudShadows, projected, shade;
  } cases[] = {
      {99.0f, 1, 1, 0, TER_SHADE_DETAIL},        {99.0f, 1, 1, 1, TER_SHADE_DETAIL_CLOUD},
      {100.0f, 1, 1, 1, TER_SHADE_DIFFUSE_CLOUD}, {100.0f, 1, 0, 1, TER_SHADE_DIFFUSE},
      {10.0f, 0, 1, 1, TER_SHADE_DIFFUSE_CLOUD},  {10.0f, 1, 0, 1, TER_SHADE_DETAIL},
  };
  TERPATCH *patch = TerGetPatch(terrain.get(), 2, 3);
  for (const Case &c : cases) {
    terrain->drawDetailMap = c.detailMap;
    terrain->cloudShadows = c.cloudShadows;
    patch->distance = c.distance;
    EXPECT_EQ(TerPatchShade(terrain.get(), patch, c.projected), c.shade) << c.distance;
  }
}

TEST(TerrainShade, TileAndBaseTextureTransforms) {
  TerrainPtr terrain(TerCreate(512, 256, 32));
  MATRIX4 m;
  // Tiled, a patch covers a quarter of the texture and the pattern repeats after four patches: 5 %
  // 4 = 1 gives 0.25, 6 % 4 = 2 gives 0.5.
  TerPatchTexMatrix(terrain.get(), TerGetPatch(terrain.get(), 5, 6), 1, &m);
  EXPECT_EQ(m.m[0][0], 0.25f);
  EXPECT_EQ(m.m[1][1], 0.25f);
  EXPECT_EQ(m.m[2][0], 0.25f);
  EXPECT_EQ(m.m[2][1], 0.5f);
  EXPECT_EQ(m.m[2][2], 1.0f);
  EXPECT_EQ(m.m[3][3], 0.0f);
  // Untiled, the texture spans all 16 x 8 patches. The fractions are exact in binary, so EXPECT_EQ
  // holds.
  TerPatchTexMatrix(terrain.get(), TerGetPatch(terrain.get(), 5, 6), 0, &m);
  EXPECT_EQ(m.m[0][0], 1.0f / 16);
  EXPECT_EQ(m.m[1][1], 1.0f / 8);
  EXPECT_EQ(m.m[2][0], 5.0f / 16);
  EXPECT_EQ(m.m[2][1], 6.0f / 8);
}
