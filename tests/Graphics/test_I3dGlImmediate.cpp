// Immediate drawing on the GL back end, checked by read-back: a screen image
// lands texel for texel on its pixels, a glyph shows its texels where the
// font puts it, the texture factor modulates the Hud pass, and particle
// quads blend additively.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AbcFixture.h"
#include "Graphics/CxbFont.h"
#include "Graphics/I3dImage.h"
#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dParticleGroup.h"
#include "Graphics/I3dParticles.h"
#include "Graphics/I3dQuads.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dShaders.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Graphics/Shader1.h"
#include "Src/D3dTexFormat.h"
#include "Src/Dx9Kernel.h"
#include "Src/I3dViewport.h"
#include "platform/d3d9/Dx9TestHooks.h"
#include "platform/window/PlatWindow.h"
#include "support/TestSupport.h"

namespace {

constexpr int kSize = 64;

class I3dGlImmediateTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dx9HooksReset();
    gDx9 = DX9KERNELSTATE{};
    ASSERT_EQ(D3dInit(), 0);
    window = PlatWindowCreate("immediate", kSize, kSize, PLATWINDOW_HIDDEN | PLATWINDOW_OPENGL);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(D3dCreateDevice(0, window, 1, kSize, kSize, D3DFMT_X8R8G8B8, 0), 0);
    ASSERT_TRUE(vertices.Create(true, I3D_DYNAMIC_FORMAT, I3D_DYNAMIC_VERTICES));
    ASSERT_TRUE(indices.Create(true, I3D_DYNAMIC_INDICES));
    I3dSetDynamicVertexBuffer(&vertices);
    I3dSetDynamicIndexBuffer(&indices);
    I3dCreateShaders();
    MATRIX4 identity, ortho;
    Mat4Identity(&identity);
    I3dSetWorldTransform(&identity);
    I3dSetViewTransform(&identity);
    I3dSetProjectionTransform(I3dOrthoMatrix(&ortho, kSize, kSize, 0, 1), 0);
    I3dSetViewport(0, 0, kSize, kSize, 0, 1);
    I3dSetClearColor(0, 0, 0);
    I3dSetClearDepth(1);
    I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
  }
  void TearDown() override {
    I3dSetTexture(0, nullptr);
    I3dReleaseShaders();
    I3dSetDynamicVertexBuffer(nullptr);
    I3dSetDynamicIndexBuffer(nullptr);
    vertices.Release();
    indices.Release();
    D3dShutdown();
    if (window)
      PlatWindowDestroy(window);
    gDx9 = DX9KERNELSTATE{};
  }
  // A texture whose texel (x, y) is colour(x, y) (ARGB).
  template <typename Colour> I3DTEXTURE2 *MakeTexture(const char *name, int w, int h, Colour colour) {
    I3DTEXTURE2 *t = I3DTEXTURE2::Create(w, h, 1, TEXFMT_A8R8G8B8, name, 0);
    void *bits = nullptr;
    int tw, th, pitch;
    if (!t || I3DTEXTURE2::Lock(t, 0, &bits, &tw, &th, &pitch) != 0)
      return t;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t c = colour(x, y);
        std::memcpy(static_cast<uint8_t *>(bits) + y * pitch + 4 * x, &c, 4);
      }
    I3DTEXTURE2::Unlock(t, 0);
    return t;
  }
  static uint32_t Rgb(int x, int y) { return D3dReadBackBufferPixel(x, y) & 0xFFFFFFu; }

  PLATWINDOW *window = nullptr;
  I3DVERTEXBUFFER vertices;
  I3DINDEXBUFFER indices;
};

// Texel (x, y) of a 16 x 16 atlas: red = 16 x, green = 16 y.
uint32_t AtlasTexel(int x, int y) { return 0xFF000000u | static_cast<uint32_t>(16 * x) << 16 | static_cast<uint32_t>(16 * y) << 8; }

TEST_F(I3dGlImmediateTest, ImageTexelsLandOnTheirPixels) {
  I3DTEXTURE2 *atlas = MakeTexture("Atlas", 16, 16, AtlasTexel);
  ASSERT_NE(atlas, nullptr);
  I3dSetShaderColorArgb(0, 0xFFFFFFFFu);
  I3dSetShaderTexture(0, atlas);
  SHADER1 *hud = SHADER1::Find("Hud");
  ASSERT_NE(hud, nullptr);
  hud->BeginPass(0);
  I3DIMAGE cell{};
  cell.Set(atlas, 4, 8, 11, 13);  // 8 x 6 texels from the middle of the atlas
  cell.Draw(20, 30);
  hud->EndPass(0);
  // The top and bottom rows lie exactly on pixel centres, where GL's fill
  // rule and Direct3D's differ: only the rows inside are compared.
  for (int y = 1; y < 5; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(Rgb(20 + x, 30 + y), AtlasTexel(4 + x, 8 + y) & 0xFFFFFFu) << x << "," << y;
  EXPECT_EQ(Rgb(19, 32), 0u);
  EXPECT_EQ(Rgb(28, 32), 0u);
  EXPECT_EQ(Rgb(24, 29), 0u);
  EXPECT_EQ(Rgb(24, 37), 0u);
  hud->Release();
  atlas->Release();
}

TEST_F(I3dGlImmediateTest, TextureFactorModulatesTheHudPass) {
  I3DTEXTURE2 *white = MakeTexture("White", 2, 2, [](int, int) { return 0xFFFFFFFFu; });
  ASSERT_NE(white, nullptr);
  I3dSetShaderTexture(0, white);
  I3dSetShaderColorArgb(0, 0xFF804020u);
  I3dHudPass();
  I3dDrawQuad(8, 8, 24, 24, 0);
  const uint32_t p = Rgb(16, 16);
  EXPECT_NEAR(static_cast<int>(p >> 16), 0x80, 1);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x40, 1);
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 0x20, 1);
  white->Release();
}

TEST_F(I3dGlImmediateTest, GlyphShowsItsTexelsWhereTheFontPutsIt) {
  // Glyph texture 4 x 2 cells of 8 x 16 texels; the 'A' cell (second) is
  // opaque green, everything else transparent.
  I3DTEXTURE2 *glyphs = MakeTexture("GlyphFont", 32, 32, [](int x, int y) {
    return x >= 8 && x < 16 && y < 16 ? 0xFF00FF00u : 0x00FF0000u;
  });
  ASSERT_NE(glyphs, nullptr);
  std::vector<AbcGlyph> cells = AbcTestGlyphs();
  cells[1].g = {0.25f, 0.0f, 0.5f, 0.5f, 0, 8, 8, 0};  // 'A': the green cell at its pixel size
  TmbTempDir dir;
  const std::vector<uint8_t> abc = AbcFile(5, 127, cells);
  ASSERT_TRUE(TmbWriteFile(dir.File("GlyphFont.abc"), std::string(abc.begin(), abc.end())));
  CXBFont *font = new CXBFont;
  ASSERT_EQ(font->Load(dir.File("GlyphFont").c_str()), 0);
  font->DrawTextColor(10, 12, 0xFFFFFFFFu, u"A");
  EXPECT_EQ(Rgb(10, 12), 0x00FF00u);
  EXPECT_EQ(Rgb(17, 27), 0x00FF00u);
  EXPECT_EQ(Rgb(9, 12), 0u);
  EXPECT_EQ(Rgb(18, 12), 0u);
  EXPECT_EQ(Rgb(10, 28), 0u);
  font->Release();
  glyphs->Release();
}

I3DTEXTURE2 *gSprayTexture;
// What a particle spray's fill callback sets: additive blending of its texture.
void AdditiveSpray(void *) {
  I3dSetShaderTexture(0, gSprayTexture);
  I3dParticleBasicPass();
}

TEST_F(I3dGlImmediateTest, ParticleQuadsBlendAdditively) {
  gSprayTexture = MakeTexture("Spray", 2, 2, [](int, int) { return 0xFFFFFFFFu; });
  ASSERT_NE(gSprayTexture, nullptr);
  I3dSetClearColor(0.25f, 0, 0);
  I3dClear(D3DCLEAR_TARGET);
  ASSERT_EQ(I3dParticlesInit(16, 2), 0);
  I3dParticlesSetCulling(0);
  const int slot = I3dParticlesAddEmitter(4, AdditiveSpray, nullptr);
  const VECTOR3 centre(32, 32, 0.5f);
  I3dParticlesAddQuad(slot, &centre, 4, 0xFF008000u);
  I3dParticlesAddQuad(slot, &centre, 2, 0xFF008000u);  // overlapping: adds again
  I3dParticlesDraw();
  const uint32_t once = Rgb(29, 29), twice = Rgb(32, 32);
  EXPECT_NEAR(static_cast<int>(once >> 16), 64, 2);
  EXPECT_NEAR(static_cast<int>((once >> 8) & 0xFF), 128, 2);
  EXPECT_NEAR(static_cast<int>((twice >> 8) & 0xFF), 255, 2);
  EXPECT_NEAR(static_cast<int>(Rgb(2, 2) >> 16), 64, 2);
  I3dParticlesShutdown();
  I3dSetTexture(0, nullptr);
  gSprayTexture->Release();
}

}  // namespace
