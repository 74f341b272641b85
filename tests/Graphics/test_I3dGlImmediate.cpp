// Immediate drawing on the GL back end, checked by read-back: a screen image
// lands texel for texel on its pixels, a glyph shows its texels where the
// font puts it, the texture factor modulates the Hud pass, and particle
// quads blend additively.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AbcFixture.h"
#include "GlScreen.h"
#include "Graphics/CxbFont.h"
#include "Graphics/I3dImage.h"
#include "Graphics/I3dParticleGroup.h"
#include "Graphics/I3dParticles.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/Shader1.h"
#include "support/TestSupport.h"

namespace {

constexpr int kSize = 64;

class I3dGlImmediateTest : public ::testing::Test {
protected:
  void SetUp() override {
    screen = std::make_unique<GlScreen>(kSize);
    ASSERT_TRUE(screen->ready);
    I3dSetClearColor(0, 0, 0);
    I3dSetClearDepth(1);
    I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
  }
  void TearDown() override { screen.reset(); }
  template <typename Colour> I3DTEXTURE2 *MakeTexture(const char *name, int w, int h, Colour colour) {
    return GlScreen::Texture(name, w, h, colour);
  }
  static uint32_t Rgb(int x, int y) { return D3dReadBackBufferPixel(x, y) & 0xFFFFFFu; }
  static void ExpectRgbNear(uint32_t pixel, int r, int g, int b) {
    EXPECT_NEAR(static_cast<int>(pixel >> 16), r, 2);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), g, 2);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), b, 2);
  }

  std::unique_ptr<GlScreen> screen;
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
  // 8 x 6 texels of the atlas's upper half, where the half-texel mapping
  // (which measures over the last texel index) stays within each texel.
  cell.Set(atlas, 4, 2, 11, 7);
  cell.Draw(20, 30);
  hud->EndPass(0);
  // The top and bottom edges lie exactly on pixel centres: the top row is
  // filled, the row below the bottom edge is not.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(Rgb(20 + x, 30 + y), AtlasTexel(4 + x, 2 + y) & 0xFFFFFFu) << x << "," << y;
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
  ExpectRgbNear(Rgb(16, 16), 0x80, 0x40, 0x20);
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
  ExpectRgbNear(Rgb(29, 29), 64, 128, 0);
  ExpectRgbNear(Rgb(32, 32), 64, 255, 0);
  ExpectRgbNear(Rgb(2, 2), 64, 0, 0);
  I3dParticlesShutdown();
  I3dSetTexture(0, nullptr);
  gSprayTexture->Release();
}

}  // namespace
