// Terrain drawing on a device: the vertex-buffer pool, vertex data following
// the levels, and a GL read-back of a flat terrain showing its tile.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "GfxDeviceFixture.h"
#include "Src/GfxLogCapture.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaders.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/TerrainDraw.h"
#include "Graphics/TerrainLod.h"
#include "Graphics/Shader1.h"
#include "Graphics/TerrainOutline.h"
#include "Graphics/TerrainShaders.h"
#include "Src/Dx9KernelView.h"
#include "Graphics/TerrainVbPool.h"
#include "platform/d3d9/Dx9TestHooks.h"
#include "platform/window/PlatWindow.h"
#include "Src/D3dTexFormat.h"
#include "Src/Dx9Kernel.h"
#include "Src/I3dViewport.h"
#include "Src/MathMat4View.h"
#include "TerrainFixture.h"
#include "platform/DdsFixture.h"
#include "support/TestSupport.h"

using TerrainDeviceTest = GfxDeviceTest;

// A view from high above the middle of a terrain of cells a side that sees
// every patch, so all are drawn whatever eye the levels are taken from.
static void ViewWholeTerrain(int cells) {
  const float middle = cells * 0.5f;
  MATRIX4 view, projection;
  VECTOR3 eye(middle, 10.0f * cells, middle), target(middle, 0, middle), up(0, 0, 1);
  I3dSetViewTransform(Mat4LookAt(&view, &eye, &target, &up));
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 0.5f, 1.0f, 1.0f, 100.0f * cells), 0);
}

// The terrain shaders live from the first terrain to the last, which hold
// one reference to the built-in "DifTex" among them: worlds loaded and
// unloaded one after the other take it and give it back, and one that
// outlives the built-in shaders' release keeps it until it goes.
TEST(TerrainShaders, SharedByEveryTerrain) {
  auto listed = [](const char *name) { return MANAGEDRES::Find(name, &g_shaderList) != nullptr; };
  EXPECT_FALSE(listed("TerDiffuseDetail"));
  I3dCreateShaders();
  MANAGEDRES *builtIn = MANAGEDRES::Find("DifTex", &g_shaderList);
  ASSERT_NE(builtIn, nullptr);
  const int builtInRefs = builtIn->GetRefCount();
  for (int world = 0; world < 2; world++) {
    TERRAIN *first = TerCreate(32, 32, 32), *second = TerCreate(32, 32, 32);
    ASSERT_TRUE(listed("TerDiffuseDetail"));
    EXPECT_EQ(builtIn->GetRefCount(), builtInRefs + 1);
    EXPECT_EQ(TerGetShader(TER_SHADER_DIFFUSE)->GetNumPasses(), 1);
    EXPECT_EQ(TerGetShader(TER_SHADER_DETAIL_REF)->GetNumPasses(), 2);
    TerFree(first);
    EXPECT_TRUE(listed("TerDiffuseDetail"));
    TerFree(second);
    EXPECT_FALSE(listed("TerDiffuseDetail"));
    EXPECT_EQ(TerGetShader(TER_SHADER_WIRE), nullptr);
    EXPECT_EQ(builtIn->GetRefCount(), builtInRefs);
  }
  TERRAIN *last = TerCreate(32, 32, 32);
  I3dReleaseShaders();
  EXPECT_TRUE(listed("DifTex"));
  EXPECT_FALSE(listed("ColorLit"));
  TerFree(last);
  EXPECT_FALSE(listed("DifTex"));
}

// Entries keep their size; a free one of the right size is taken before a new one is made.
TEST_F(TerrainDeviceTest, VertexBufferPoolReusesBuffersBySize) {
  TerrainPtr terrain(TerCreate(64, 64, 32));
  TerVbPoolFree(terrain.get());
  ASSERT_EQ(TerVbPoolCreate(terrain.get(), 3), 0);
  EXPECT_EQ(TerVbAlloc(terrain.get(), 1089), 0);
  EXPECT_EQ(TerVbAlloc(terrain.get(), 289), 1);
  TerVbRelease(terrain.get(), 0);
  EXPECT_EQ(TerVbAlloc(terrain.get(), 289), 2);   // entry 0 holds another size
  EXPECT_EQ(TerVbAlloc(terrain.get(), 1089), 0);  // reused
  EXPECT_EQ(TerVbAlloc(terrain.get(), 25), -1);   // every entry holds a buffer in use
  TerVbRelease(terrain.get(), -1);
  TerVbRelease(terrain.get(), 1);
  EXPECT_EQ(TerVbAlloc(terrain.get(), 25), -1);   // none free of that size
  EXPECT_EQ(TerVbAlloc(terrain.get(), 289), 1);
  int buffers, vertices;
  TerVbPoolCount(terrain.get(), &buffers, &vertices);
  EXPECT_EQ(buffers, 3);
  EXPECT_EQ(vertices, 1089 + 289 + 289);
}

// A 4 x 4 tile of one RGB565 colour in the folder.
static bool WriteTile(const TmbTempDir &dir, const char *name, uint16_t colour) {
  std::vector<uint8_t> payload(8);
  DdsPutSolidDxt1(payload, 0, colour);
  return TmbWriteFile(dir.File(name), DdsFile(4, 4, 1, kDdsFourCcDxt1, 0, payload));
}

// One tile covers 4 x 4 patches; a missing tile leaves its patches without one.
TEST_F(TerrainDeviceTest, TileTexturesAreSharedByTheirPatches) {
  TmbTempDir dir;
  ASSERT_TRUE(WriteTile(dir, "Tex01x00.dds", 0xf800));
  TerrainPtr terrain(TerCreate(256, 128, 32));
  TerSetTexturePath(terrain.get(), dir.Path().c_str());
  {
    GfxLogCapture log;
    TerLoadTextures(terrain.get());
    size_t warnings = 0;
    for (size_t at = 0; (at = log.Text().find("File not found", at)) != std::string::npos; ++at)
      ++warnings;
    EXPECT_EQ(warnings, 1u) << "the missing tile is looked for once, not once per patch";
  }
  I3DTEXTURE2 *tile = TerGetPatch(terrain.get(), 4, 0)->tileTexture;
  ASSERT_NE(tile, nullptr);
  for (int pz = 0; pz < 4; pz++)
    for (int px = 0; px < 8; px++)
      EXPECT_EQ(TerGetPatch(terrain.get(), px, pz)->tileTexture, px >= 4 ? tile : nullptr);
  EXPECT_EQ(tile->GetRefCount(), 16);
  tile->AddRef();
  TerReleaseTextures(terrain.get());
  EXPECT_EQ(TerGetPatch(terrain.get(), 4, 0)->tileTexture, nullptr);
  EXPECT_EQ(tile->Release(), 0);
}

// A row of eight patches on two tiles: each tile's patches form one run,
// nearest first, and the run of the patch nearest the eye goes first
// whichever tile it is, so hidden ground fails the depth test unshaded.
TEST_F(TerrainDeviceTest, RunsGoInTheOrderOfTheirNearestPatch) {
  TmbTempDir dir;
  ASSERT_TRUE(WriteTile(dir, "Tex00x00.dds", 0x07e0));
  ASSERT_TRUE(WriteTile(dir, "Tex01x00.dds", 0x001f));
  TerrainPtr terrain(TerCreate(256, 32, 32));
  TerSetTexturePath(terrain.get(), dir.Path().c_str());
  TerLoadTextures(terrain.get());
  ViewWholeTerrain(256);
  const struct {
    float eyeX;
    int order[8];  // px of the patches as drawn
  } cases[] = {
      {150, {4, 5, 6, 7, 3, 2, 1, 0}},  // the second tile holds the nearest patch
      {100, {3, 2, 1, 0, 4, 5, 6, 7}},
      {10, {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  for (const auto &c : cases) {
    VECTOR3 eye(c.eyeX, 0, 16);
    TerSetCameraPosition(terrain.get(), &eye);
    TerDraw(terrain.get());
    ASSERT_EQ(terrain->drawCount, 8) << c.eyeX;
    for (int k = 0; k < 8; k++)
      EXPECT_EQ(terrain->drawItems[k].patch->px, c.order[k]) << c.eyeX << " item " << k;
  }
  TerReleaseTextures(terrain.get());
}

// Vertex data is rebuilt when a patch changes level and its old buffer goes back to the pool.
TEST_F(TerrainDeviceTest, PatchVerticesFollowTheirLevel) {
  TerrainPtr terrain = MakeTerrain(128, 1.0f, HillHeight);
  ViewWholeTerrain(128);
  VECTOR3 eye(16, 0, 16);
  TerSetCameraPosition(terrain.get(), &eye);
  TerDraw(terrain.get());
  TERPATCH *near = TerGetPatch(terrain.get(), 0, 0), *far = TerGetPatch(terrain.get(), 3, 3);
  EXPECT_EQ(near->builtLevel, 0);
  EXPECT_EQ(far->builtLevel, 1);  // centre 135.8 from the eye
  ASSERT_GE(near->vbSlot, 0);
  int oldSlot = near->vbSlot;
  Vec3Set(&eye, 16, 0, 16 + 150);
  TerSetCameraPosition(terrain.get(), &eye);
  TerDraw(terrain.get());
  EXPECT_EQ(near->builtLevel, 2);
  EXPECT_EQ(terrain->vbPool[near->vbSlot].count, 81);
  // Its full-detail buffer went to a patch that came near, with no new buffer made.
  int takers = 0;
  for (int p = 0; p < terrain->numPatches; p++)
    takers += terrain->patches[p].vbSlot == oldSlot && terrain->patches[p].builtLevel == 0;
  EXPECT_EQ(takers, 1);
}

// Only patches whose box meets the view frustum are built and drawn; every
// patch still takes its level, so a drawn patch stitches towards a coarser
// neighbour out of view.
TEST_F(TerrainDeviceTest, PatchesOutOfViewAreNeitherBuiltNorDrawn) {
  TerrainPtr terrain = MakeTerrain(128, 1.0f, HillHeight);
  VECTOR3 eye(64, 30, 64), target(200, 30, 64), up(0, 1, 0);
  MATRIX4 view, projection;
  I3dSetViewTransform(Mat4LookAt(&view, &eye, &target, &up));
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 0.5f, 1.0f, 1.0f, 1000.0f), 0);
  TerSetCameraPosition(terrain.get(), &eye);
  TerSetLodThreshold(terrain.get(), 16);
  terrain->baseTexture = I3DTEXTURE2::Create(4, 4, 1, TEXFMT_A8R8G8B8, "TerViewBase", 0);
  ASSERT_NE(terrain->baseTexture, nullptr);
  D3dStatsAccumulate();
  TerDraw(terrain.get());
  D3dStatsAccumulate();
  int draws = 0;
  for (int pz = 0; pz < 4; pz++)
    for (int px = 0; px < 4; px++) {
      const TERPATCH *patch = TerGetPatch(terrain.get(), px, pz);
      bool inView = px >= 2 && (pz == 1 || pz == 2);  // ahead of the eye, within the narrow cone
      EXPECT_EQ(patch->visible, inView ? 1 : 0) << px << "," << pz;
      EXPECT_EQ(patch->builtLevel, inView ? patch->level : -1) << px << "," << pz;
      EXPECT_EQ(patch->vbSlot >= 0, inView) << px << "," << pz;
      int kinds[5];
      if (inView) draws += TerPatchDrawKinds(TerStitchFlags(patch), kinds);
    }
  EXPECT_EQ(gDx9.statsLast[DX9STAT_DRAWCALLS], draws);
  const TERPATCH *drawn = TerGetPatch(terrain.get(), 2, 1), *hidden = TerGetPatch(terrain.get(), 2, 0);
  EXPECT_GT(hidden->level, drawn->level);
  EXPECT_TRUE(drawn->stitchFlags & (1 << TER_NB_ZMINUS));
  terrain->baseTexture->Release();
  terrain->baseTexture = nullptr;
}

// A patch released while out of view (its level changed there) is built
// again when it comes back into view at the level of its old vertices.
TEST_F(TerrainDeviceTest, PatchBackInViewAtItsOldLevelIsBuiltAgain) {
  TerrainPtr terrain = MakeTerrain(128, 1.0f, HillHeight);
  TERPATCH *near = TerGetPatch(terrain.get(), 0, 0);
  VECTOR3 closeEye(16, 0, 16), farEye(16, 0, 166);
  ViewWholeTerrain(128);
  TerSetCameraPosition(terrain.get(), &closeEye);
  TerDraw(terrain.get());
  ASSERT_EQ(near->builtLevel, 0);
  // Looking away from the terrain while the patch goes coarser.
  MATRIX4 view;
  VECTOR3 eye(-500, 30, 64), target(-1000, 30, 64), up(0, 1, 0);
  I3dSetViewTransform(Mat4LookAt(&view, &eye, &target, &up));
  TerSetCameraPosition(terrain.get(), &farEye);
  TerDraw(terrain.get());
  EXPECT_EQ(near->visible, 0);
  EXPECT_EQ(near->vbSlot, -1);
  ViewWholeTerrain(128);
  TerSetCameraPosition(terrain.get(), &closeEye);
  TerDraw(terrain.get());
  EXPECT_EQ(near->level, 0);
  EXPECT_EQ(near->builtLevel, 0);
  EXPECT_GE(near->vbSlot, 0) << "drawn again";
}

// The level map draws lit-less in screen space and hands back what it found.
TEST_F(TerrainDeviceTest, LevelMapRestoresLightingAndTransforms) {
  TerrainPtr terrain(TerCreate(64, 64, 32));
  MATRIX4 world, view, projection, after;
  Mat4Identity(&world);
  world.m[3][0] = 5;
  Mat4Identity(&view);
  view.m[3][2] = 7;
  I3dPerspectiveMatrix(&projection, 1.0f, 1.0f, 1.0f, 100.0f);
  for (uint32_t lighting : {0u, 1u}) {
    I3dSetWorldTransform(&world);
    I3dSetViewTransform(&view);
    I3dSetProjectionTransform(&projection, 0);
    I3dSetLighting(lighting);
    TerDrawOutlines(terrain.get());
    EXPECT_EQ(DeviceRenderState(D3DRS_LIGHTING), lighting);
    D3dGetWorldMatrix(&after);
    EXPECT_EQ(after.m[3][0], 5.0f);
    D3dGetViewMatrix(&after);
    EXPECT_EQ(after.m[3][2], 7.0f);
    D3dGetProjectionMatrix(&after);
    EXPECT_EQ(after.m[0][0], projection.m[0][0]);
  }
}

// A patch the full pool turned away is built as soon as a buffer is free,
// without waiting for its level to change.
TEST_F(TerrainDeviceTest, PatchRefusedByAFullPoolIsBuiltLater) {
  TerrainPtr terrain = MakeTerrain(64, 1.0f, HillHeight);
  ViewWholeTerrain(64);
  TerVbPoolFree(terrain.get());
  ASSERT_EQ(TerVbPoolCreate(terrain.get(), 1), 0);
  TERPATCH *first = TerGetPatch(terrain.get(), 0, 0), *second = TerGetPatch(terrain.get(), 1, 0);
  VECTOR3 eye(32, 0, 16);  // both patches at level 0
  TerSetCameraPosition(terrain.get(), &eye);
  TerDraw(terrain.get());
  EXPECT_EQ(first->vbSlot, 0);
  EXPECT_EQ(second->vbSlot, -1);
  Vec3Set(&eye, 140, 0, 16);  // the first patch goes to level 1, the second stays at 0
  TerSetCameraPosition(terrain.get(), &eye);
  TerDraw(terrain.get());
  EXPECT_EQ(first->vbSlot, -1);  // no free buffer of its new size
  EXPECT_EQ(second->level, 0);
  EXPECT_EQ(second->vbSlot, 0);
  EXPECT_EQ(second->builtLevel, 0);
}

// A flat terrain seen from above under full ambient light shows its texture:
// a patch takes its quarter-by-quarter part of its tile, or its part of the
// base texture, which spans the whole terrain.
TEST(TerrainGl, FlatTerrainShowsItsTileColour) {
  constexpr int kSize = 32;
  Dx9HooksReset();
  gDx9 = DX9KERNELSTATE{};
  ASSERT_EQ(D3dInit(), 0);
  PLATWINDOW *window = PlatWindowCreate("terrain", kSize, kSize, PLATWINDOW_HIDDEN | PLATWINDOW_OPENGL);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(D3dCreateDevice(0, window, 1, kSize, kSize, D3DFMT_X8R8G8B8, 0), 0);
  {
    TerrainPtr terrain = MakeTerrain(32, 2.0f, [](int, int) { return 3.0f; });
    // 8 x 8 texels: the first quarter of each axis in one colour, the rest in another.
    const uint32_t quarter = 0xff3080c0u, rest = 0xffc08030u;
    I3DTEXTURE2 *texture = I3DTEXTURE2::Create(8, 8, 1, TEXFMT_A8R8G8B8, "TerTestTile", 0);
    ASSERT_NE(texture, nullptr);
    void *bits;
    int w, h, pitch;
    ASSERT_EQ(I3DTEXTURE2::Lock(texture, 0, &bits, &w, &h, &pitch), 0);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        ((uint32_t *)((uint8_t *)bits + y * pitch))[x] = x < 2 && y < 2 ? quarter : rest;
    I3DTEXTURE2::Unlock(texture, 0);

    MATRIX4 view, projection;
    VECTOR3 eye(32, 80, 32), target(32, 0, 32), up(0, 0, 1);
    I3dSetViewTransform(Mat4LookAt(&view, &eye, &target, &up));
    I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 0.5f, 1.0f, 1.0f, 200.0f), 0);
    I3dSetViewport(0, 0, kSize, kSize, 0.0f, 1.0f);
    I3dSetAmbient(1, 1, 1);
    I3dSetClearColor(0, 0, 0);
    I3dSetClearDepth(1.0f);
    TerSetCameraPosition(terrain.get(), &eye);
    struct Case {
      bool asTile;
      uint32_t colour;
    } cases[] = {{true, quarter}, {false, rest}};
    for (const Case &c : cases) {
      TerGetPatch(terrain.get(), 0, 0)->tileTexture = c.asTile ? texture : nullptr;
      terrain->baseTexture = c.asTile ? nullptr : texture;
      ASSERT_EQ(I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
      TerDraw(terrain.get());
      uint32_t pixel = D3dReadBackBufferPixel(kSize / 2, kSize / 2);
      for (int shift : {16, 8, 0})
        EXPECT_NEAR((int)(pixel >> shift & 0xff), (int)(c.colour >> shift & 0xff), 3) << c.asTile;
    }
    // The level map's one square: level 0 at x = 0.3 x aspect, y = 0.3 from the bottom
    // (pixel centres on whole numbers).
    TerDrawOutlines(terrain.get());
    uint32_t square = D3dReadBackBufferPixel((int)std::lround(0.309f * kSize),
                                             (int)std::lround((1 - 0.309f) * kSize));
    EXPECT_EQ(square & 0xffffff, 0xc0c0ffu);
    TerGetPatch(terrain.get(), 0, 0)->tileTexture = nullptr;
    texture->Release();
  }
  D3dShutdown();
  PlatWindowDestroy(window);
  gDx9 = DX9KERNELSTATE{};
  Dx9HooksReset();
}
