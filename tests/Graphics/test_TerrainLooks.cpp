// The terrain's optional looks: the water overlay (its wet cells, ripples,
// animation and image sequence), and on GL the four-layer mode, the water
// sheet and the flagged cells as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "GfxDeviceFixture.h"
#include "GlScreen.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/TerrainDraw.h"
#include "Graphics/TerrainQuery.h"
#include "Graphics/TerrainWater.h"
#include "Src/MathMat4View.h"
#include "TerrainFixture.h"
#include "platform/d3d9/Dx9State.h"
#include "platform/DdsFixture.h"
#include "support/TestSupport.h"

using TerrainWaterTest = GfxDeviceTest;

// Height 10 with a pond at height 2 on the grid vertices 8..12 (both axes).
static float PondHeight(int x, int z) { return x >= 8 && x <= 12 && z >= 8 && z <= 12 ? 2.0f : 10.0f; }

// Water cells of 4 x 4 terrain cells are wet where a ground vertex lies below
// the level (cells 1-3 hold pond vertices), and the sheet takes one cell of
// border: 5 x 5 cells, all in patch (0, 0). The level is in world units.
TEST_F(TerrainWaterTest, WaterCoversTheCellsBelowTheLevelWithABorder) {
  struct Case {
    float scale, level;
    int patches, triangles;
  } cases[] = {{1, 5, 1, 50}, {2, 10, 1, 50}, {1, 1, 0, 0}, {2, 3, 0, 0}};
  for (const Case &c : cases) {
    TerrainPtr terrain = MakeTerrain(64, c.scale, PondHeight);
    ASSERT_EQ(TerWaterCreateGrid(terrain.get()), 0);
    TerSetWaterLevel(terrain.get(), c.level);
    EXPECT_EQ(TerWaterBuild(terrain.get()), c.patches) << c.scale << " " << c.level;
    EXPECT_EQ(TerGetPatch(terrain.get(), 0, 0)->waterTriangles, c.triangles) << c.scale << " " << c.level;
    for (int p = 1; p < terrain->numPatches; p++) EXPECT_EQ(terrain->patches[p].waterIndices, nullptr);
    EXPECT_EQ(TerWaterCellWet(terrain.get(), 2, 2), c.patches);
    EXPECT_EQ(TerWaterCellWet(terrain.get(), 4, 2), 0);
    EXPECT_EQ(TerWaterCellWet(terrain.get(), -1, 2), 0);
    EXPECT_EQ(TerWaterCellWet(terrain.get(), 16, 2), 0);
  }
}

// Linking the patches anew gives back their water tables (made again on
// the next draw) and their tile references.
TEST_F(TerrainWaterTest, RelinkingGivesBackWhatThePatchesHeld) {
  TerrainPtr terrain = MakeTerrain(64, 1, PondHeight);
  ASSERT_EQ(TerWaterCreateGrid(terrain.get()), 0);
  TerSetWaterLevel(terrain.get(), 5);
  ASSERT_EQ(TerWaterBuild(terrain.get()), 1);
  TERPATCH *wet = TerGetPatch(terrain.get(), 0, 0);
  I3DTEXTURE2 *tile = I3DTEXTURE2::Create(4, 4, 1, TEXFMT_A8R8G8B8, "TerRelinkTile", 0);
  ASSERT_NE(tile, nullptr);
  tile->AddRef();
  wet->tileTexture = tile;
  TerLinkPatches(terrain.get());
  EXPECT_EQ(wet->waterIndices, nullptr);
  EXPECT_EQ(wet->waterVertices, nullptr);
  EXPECT_EQ(wet->waterTriangles, 0);
  EXPECT_EQ(terrain->water->built, 0);
  EXPECT_EQ(wet->tileTexture, nullptr);
  EXPECT_EQ(tile->Release(), 0);
  EXPECT_EQ(TerWaterBuild(terrain.get()), 1);
  EXPECT_EQ(wet->waterTriangles, 50);
}

// new = (sum of the four neighbours) / 2 - the step before, less a fifth;
// a poke spreads and dies away.
TEST(TerrainWater, RipplesSpreadAndDie) {
  TerrainPtr terrain = MakeTerrain(64, 2.0f, [](int, int) { return 0.0f; });
  ASSERT_EQ(TerWaterCreateGrid(terrain.get()), 0);
  TERWATER *water = terrain->water;
  auto at = [&](int i, int j) { return water->ripple[j * water->vertsX + i]; };
  TerWaterPoke(terrain.get(), 32, 32, 2.0f);  // world (32, 32): water vertex (4, 4), 1 grid unit
  TerWaterPoke(terrain.get(), -50, 32, 2.0f);
  TerWaterPoke(terrain.get(), NAN, 32, 2.0f);
  EXPECT_FLOAT_EQ(at(4, 4), 1.0f);
  TerWaterRipple(terrain.get());
  EXPECT_FLOAT_EQ(at(4, 4), 0.0f);
  EXPECT_FLOAT_EQ(at(3, 4), 0.4f);
  EXPECT_FLOAT_EQ(at(4, 5), 0.4f);
  EXPECT_FLOAT_EQ(at(5, 5), 0.0f);
  TerWaterRipple(terrain.get());
  EXPECT_FLOAT_EQ(at(4, 4), (4 * 0.4f / 2 - 1.0f) * 0.8f);
  for (int step = 0; step < 300; step++) TerWaterRipple(terrain.get());
  float most = 0;
  for (int k = 0; k < water->vertsX * water->vertsZ; k++) most = std::max(most, std::fabs(water->ripple[k]));
  EXPECT_LT(most, 1e-3f);
}

// The sequence takes the frames that exist, in order; the frame follows the
// time at 12 a second, wrapping both ways; a new load gives the old ones back.
TEST_F(TerrainWaterTest, ImageSequenceFramesFollowTheTime) {
  TmbTempDir dir;
  std::vector<uint8_t> payload(8);
  DdsPutSolidDxt1(payload, 0, 0x001f);
  std::vector<uint8_t> dds = DdsFile(4, 4, 1, kDdsFourCcDxt1, 0, payload);
  for (const char *name : {"Wave00.dds", "Wave01.dds", "Wave02.dds", "Wave05.dds"})
    ASSERT_TRUE(TmbWriteFile(dir.File(name), dds));
  TerrainPtr terrain(TerCreate(32, 32, 32));
  const std::string prefix = dir.File("Wave");
  ASSERT_EQ(TerLoadImageSequence(terrain.get(), prefix.c_str()), 4);
  I3DTEXTURE2 *first = terrain->waterFrames[0];
  first->AddRef();
  struct Case {
    float time;
    int frame;
  } cases[] = {{0, 0}, {1.0f / 12 + 1e-4f, 1}, {3.5f / 12, 3}, {4.5f / 12, 0}, {-0.5f / 12, 3}, {NAN, 0}};
  for (const Case &c : cases) {
    TerWaterAnimate(terrain.get(), c.time);
    EXPECT_EQ(terrain->waterFrame, c.frame) << c.time;
  }
  EXPECT_EQ(TerLoadImageSequence(terrain.get(), dir.File("None").c_str()), 0);
  EXPECT_EQ(first->Release(), 0);
}

namespace {

// A flat 32-cell terrain (scale 2, height 3) seen from straight above on a
// 64 x 64 GL screen under full ambient light: screen right is +x, up is +z,
// and the view spans world 12..52 on both axes.
struct TerrainGlScene {
  GlScreen screen{64};
  TerrainPtr terrain;
  TerrainGlScene() {
    if (!screen.ready) return;
    terrain = MakeTerrain(32, 2.0f, [](int, int) { return 3.0f; });
    MATRIX4 view, projection;
    VECTOR3 eye(32, 80, 32), target(32, 0, 32), up(0, 0, 1);
    I3dSetViewTransform(Mat4LookAt(&view, &eye, &target, &up));
    I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 0.5f, 1.0f, 1.0f, 200.0f), 0);
    I3dSetViewport(0, 0, 64, 64, 0.0f, 1.0f);
    I3dSetAmbient(1, 1, 1);
    I3dSetClearColor(0, 0, 0);
    I3dSetClearDepth(1.0f);
    TerSetCameraPosition(terrain.get(), &eye);
  }
  static I3DTEXTURE2 *Solid(const char *name, uint32_t argb) {
    return GlScreen::Texture(name, 4, 4, [argb](int, int) { return argb; });
  }
  uint32_t Draw(int x, int y) {
    I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    TerDraw(terrain.get());
    return D3dReadBackBufferPixel(x, y);
  }
};

void ExpectRgb(uint32_t pixel, int r, int g, int b, const char *what) {
  EXPECT_NEAR((int)(pixel >> 16 & 0xff), r, 6) << what;
  EXPECT_NEAR((int)(pixel >> 8 & 0xff), g, 6) << what;
  EXPECT_NEAR((int)(pixel & 0xff), b, 6) << what;
}

}  // namespace

// The base layer everywhere; a layer where its mask is opaque (the mask's
// left half over the patch's part, columns 0-1 of its 4 x 4 texels); a layer
// without a mask is skipped.
TEST(TerrainGl, FourLayerModeBlendsLayersByTheirMasks) {
  TerrainGlScene scene;
  ASSERT_TRUE(scene.screen.ready);
  TERRAIN *terrain = scene.terrain.get();
  I3DTEXTURE2 *red = TerrainGlScene::Solid("LayerRed", 0xffff0000u), *blue = TerrainGlScene::Solid("LayerBlue", 0xff0000ffu);
  // 64 texels for 16 patches: patch (0, 0) reads columns 0-3 of rows 60-63.
  I3DTEXTURE2 *mask = GlScreen::Texture("LayerMask", 64, 64, [](int x, int) { return x < 2 ? 0xffffffffu : 0x00ffffffu; });
  terrain->drawLayers = 1;
  terrain->layers[0].texture = red;
  terrain->layers[1].texture = blue;
  terrain->layers[1].mask = mask;
  ExpectRgb(scene.Draw(12, 32), 0, 0, 255, "layer over the mask's opaque half");
  ExpectRgb(scene.Draw(52, 32), 255, 0, 0, "base under the clear half");
  terrain->layers[1].mask = nullptr;
  ExpectRgb(scene.Draw(12, 32), 255, 0, 0, "a layer without a mask is not drawn");
  terrain->layers[0].texture = terrain->layers[1].texture = nullptr;
  terrain->drawLayers = 0;
  for (I3DTEXTURE2 *t : {red, blue, mask}) t->Release();
}

// The water sheet: its frame in the water colour's alpha (0x70) over the
// ground, only where the ground lies below the level; flagged cells: the
// flag colour's alpha (0x40) over the ground.
TEST(TerrainGl, WaterSheetAndFlaggedCellsBlendOverTheGround) {
  TerrainGlScene scene;
  ASSERT_TRUE(scene.screen.ready);
  TERRAIN *terrain = scene.terrain.get();
  I3DTEXTURE2 *grey = TerrainGlScene::Solid("GroundGrey", 0xff808080u);
  terrain->baseTexture = grey;
  ExpectRgb(scene.Draw(32, 32), 128, 128, 128, "bare ground");

  ASSERT_EQ(TerWaterCreateGrid(terrain), 0);
  terrain->waterFrames[0] = TerrainGlScene::Solid("WaterBlue", 0xff0000ffu);
  terrain->waterFrameCount = 1;
  TerWaterAnimate(terrain, 0.25f);  // sin 1, cos 0: checkerboard of +a and level
  const float a = 0x70 / 255.0f;
  TerSetWaterLevel(terrain, 8.0f);  // above the ground at 6
  ExpectRgb(scene.Draw(32, 32), (int)(128 * (1 - a)), (int)(128 * (1 - a)), (int)(255 * a + 128 * (1 - a)), "water");
  TerSetWaterLevel(terrain, 5.0f);  // below it
  ExpectRgb(scene.Draw(32, 32), 128, 128, 128, "dry ground");
  TerWaterFree(terrain);

  for (int z = 14; z < 18; z++)
    for (int x = 14; x < 18; x++) ASSERT_EQ(TerFlagCell(terrain, x, z, 1), 0);
  const float f = 0x40 / 255.0f;
  ExpectRgb(scene.Draw(32, 32), (int)(128 * (1 - f) + 0x80 * f), (int)(128 * (1 - f) + 255 * f),
            (int)(128 * (1 - f) + 0x80 * f), "flagged cells");
  ExpectRgb(scene.Draw(12, 12), 128, 128, 128, "unflagged ground");
  TerReleaseImageSequence(terrain);
  terrain->baseTexture = nullptr;
  grey->Release();
}

// The detail map tiles 16 times a patch, so it is minified well within the
// detail distance; sampled a mip level sharper than its footprint asks (the
// kernel's -1 bias on samplers 0-2) a fine pattern aliases into a streaky
// band. The terrain's detail stage samples the level the footprint asks for:
// a one-texel checker whose smaller levels are flat grey shows flat at 2.5
// texels a pixel; the kernel's bias is back after the terrain.
TEST(TerrainGl, DetailMapIsSampledAtItsFootprintsMipLevel) {
  TerrainGlScene scene;
  ASSERT_TRUE(scene.screen.ready);
  TERRAIN *terrain = scene.terrain.get();
  I3DTEXTURE2 *grey = TerrainGlScene::Solid("DetailGround", 0xff808080u);
  I3DTEXTURE2 *checker = I3DTEXTURE2::Create(16, 16, 0, TEXFMT_A8R8G8B8, "DetailChecker", 0);
  ASSERT_NE(checker, nullptr);
  for (int level = 0, size = 16; size >= 1; level++, size /= 2) {
    void *bits;
    int w, h, pitch;
    ASSERT_EQ(I3DTEXTURE2::Lock(checker, level, &bits, &w, &h, &pitch), 0);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        ((uint32_t *)((uint8_t *)bits + y * pitch))[x] = level > 0 ? 0xff808080u : (x + y) & 1 ? 0xffc0c0c0u : 0xff404040u;
    I3DTEXTURE2::Unlock(checker, level);
  }
  terrain->baseTexture = grey;
  terrain->detailTexture = checker;
  terrain->drawDetailMap = 1;
  TerSetDetailTile(terrain, 16, 16);
  TerSetDetailDistance(terrain, 100);
  scene.Draw(0, 0);
  int lowest = 255, highest = 0;
  for (int y = 8; y < 56; y += 5)
    for (int x = 8; x < 56; x++) {
      int green = (int)(D3dReadBackBufferPixel(x, y) >> 8 & 0xff);
      lowest = std::min(lowest, green);
      highest = std::max(highest, green);
    }
  EXPECT_LT(highest - lowest, 12) << lowest << ".." << highest;

  uint32_t bias = 0;
  gDx9.device->GetSamplerState(1, D3DSAMP_MIPMAPLODBIAS, &bias);
  EXPECT_EQ(bias, Dx9FloatBits(-1.0f)) << "the kernel's bias is back";
  terrain->baseTexture = terrain->detailTexture = nullptr;
  grey->Release();
  checker->Release();
}
