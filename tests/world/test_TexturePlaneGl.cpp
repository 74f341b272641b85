// The texture plane on the GL back end: alpha and additive blending, the
// alpha test, depth writes switched off, and the scroll of its texture.
#include <gtest/gtest.h>

#include <cstdio>

#include "Graphics/I3dTexture2.h"
#include "PlacedGlKit.h"
#include "world/TexturePlane.h"

namespace {

class TexPlaneGlTest : public PlacedGlTest {
protected:
  void TearDown() override {
    for (I3DTEXTURE2 *t : textures)
      if (t)
        t->Release();
    PlacedGlTest::TearDown();
  }
  // A 4 x 4 texture of one ARGB colour, named name.
  void Solid(const char *name, uint32_t argb) {
    textures[used++] = GlScreen::Texture(name, 4, 4, [argb](int, int) { return argb; });
  }
  // A plane of that texture facing the eye at depth z, lit to its texture.
  TEXTUREPLANE *Plane(const char *texture, float z) {
    auto *p = static_cast<TEXTUREPLANE *>(Make("TexturePlane"));
    std::snprintf(p->textureFile, sizeof p->textureFile, "%s", texture);
    p->position.Set(0, 0, z);
    p->pitch = -1.570796f;
    p->emissive[0] = p->emissive[1] = p->emissive[2] = 1;
    p->Start();
    return p;
  }
  I3DTEXTURE2 *textures[4] = {};
  int used = 0;
};

TEST_F(TexPlaneGlTest, BlendsByAlphaOrAddsAndDropsNearlyClearTexels) {
  Solid("HALFRED", 0x80FF0000);
  Solid("CLEARRED", 0x02FF0000);
  const struct {
    const char *texture;
    bool add;
    uint32_t seen;  // over blue
  } cases[] = {
      {"HALFRED", false, 0x80007F},
      {"HALFRED", true, 0x8000FF},
      {"CLEARRED", true, 0x0000FF},
  };
  for (const auto &c : cases) {
    TEXTUREPLANE *p = Plane(c.texture, 0);
    p->addBlend = c.add;
    Clear(0, 0, 1);
    p->Draw();
    const uint32_t rgb = Rgb(kSize / 2, kSize / 2);
    EXPECT_NEAR(int(rgb >> 16), int(c.seen >> 16), 2) << c.texture << " add " << c.add;
    EXPECT_EQ(rgb & 0xFF00, 0u) << c.texture;
    EXPECT_NEAR(int(rgb & 0xFF), int(c.seen & 0xFF), 2) << c.texture << " add " << c.add;
    p->Destroy();
  }
}

TEST_F(TexPlaneGlTest, WithoutDepthWritesWhatComesAfterShowsThrough) {
  Solid("RED", 0xFFFF0000);
  Solid("GREEN", 0xFF00FF00);
  for (bool depth : {true, false}) {
    TEXTUREPLANE *front = Plane("RED", 0);
    TEXTUREPLANE *behind = Plane("GREEN", 5);
    front->zEnable = depth;
    Clear(0, 0, 1);
    front->Draw();
    behind->Draw();
    EXPECT_EQ(Rgb(kSize / 2, kSize / 2), depth ? 0xFF0000u : 0x00FF00u) << "depth writes " << depth;
    front->Destroy();
    behind->Destroy();
  }
}

TEST_F(TexPlaneGlTest, TheTextureScrollsAlongV) {
  // Red in the upper half of the texture, green in the lower.
  textures[used++] = GlScreen::Texture("HALVES", 4, 4, [](int, int y) { return y < 2 ? 0xFFFF0000u : 0xFF00FF00u; });
  TEXTUREPLANE *p = Plane("HALVES", 0);
  p->texTileU = p->texTileV = 0.1f;  // once over the plane
  p->texSpeed = 0.5f;
  const uint32_t before = (Clear(0, 0, 1), p->Draw(), Rgb(kSize / 2, kSize * 3 / 8));
  for (int i = 0; i < 4; ++i)
    p->Update(0.25f);  // half a texture
  EXPECT_FLOAT_EQ(p->scroll, 0.5f);
  Clear(0, 0, 1);
  p->Draw();
  const uint32_t after = Rgb(kSize / 2, kSize * 3 / 8);
  EXPECT_NE(before, after);
  EXPECT_TRUE((before == 0xFF0000u && after == 0x00FF00u) || (before == 0x00FF00u && after == 0xFF0000u))
      << std::hex << before << " then " << after;
}

}  // namespace
