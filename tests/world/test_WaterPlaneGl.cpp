// The water plane on the GL back end: seen from above unless it is set to be
// seen from below, and as transparent as its fader's alpha plus the
// material's.
#include <gtest/gtest.h>

#include <cstdio>

#include "Graphics/I3dTexture2.h"
#include "PlacedGlKit.h"
#include "world/EntWaterPlane1.h"

namespace {

class WaterGlTest : public PlacedGlTest {
protected:
  void SetUp() override {
    PlacedGlTest::SetUp();
    red = GlScreen::Texture("GLRED000", 4, 4, [](int, int) { return 0xFFFF0000u; });
    kept = ENTWATERPLANE1::fader;
  }
  void TearDown() override {
    ENTWATERPLANE1::fader = kept;
    red->Release();
    if (fader)
      fader->Release();
    PlacedGlTest::TearDown();
  }
  void Fader(uint32_t alpha) {
    fader = GlScreen::Texture("GLFADER", 4, 4, [alpha](int, int) { return alpha << 24 | 0xFFFFFFu; });
    ENTWATERPLANE1::fader = fader;
  }
  // A 10 x 10 red surface through the origin, turned about x by pitch
  // (-pi/2 turns its top towards the eye), drawn over a blue frame.
  uint32_t Draw(float pitch, bool underwater, uint32_t diffuse) {
    auto *w = static_cast<ENTWATERPLANE1 *>(Make("WaterPlane1"));
    std::snprintf(w->layers[0].texFile, sizeof w->layers[0].texFile, "GLRED");
    w->position.Set(0, 0, 0);
    w->pitch = pitch;
    w->underwater = underwater;
    w->diffuse = diffuse;
    w->Start();
    Clear(0, 0, 1);
    w->Draw();
    w->Destroy();
    return Rgb(kSize / 2, kSize / 2);
  }
  I3DTEXTURE2 *red = nullptr, *fader = nullptr, *kept = nullptr;
};

TEST_F(WaterGlTest, DrawnFromAboveOrWhenUnderwaterFromBelow) {
  Fader(0xFF);
  const struct {
    float pitch;
    bool underwater;
    uint32_t seen;
  } cases[] = {
      {-1.570796f, false, 0xFF0000},
      {-1.570796f, true, 0x0000FF},
      {1.570796f, false, 0x0000FF},
      {1.570796f, true, 0xFF0000},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Draw(c.pitch, c.underwater, 0xFFFFFFFF), c.seen) << c.pitch << " underwater " << c.underwater;
}

TEST_F(WaterGlTest, TheFaderAlphaAddsToTheMaterialAlpha) {
  const struct {
    uint32_t faderAlpha, diffuse;
    int red, blue;
  } cases[] = {
      {0x40, 0x40FFFFFF, 0x80, 0x7F},  // half through
      {0xC0, 0x40FFFFFF, 0xFF, 0x00},  // the sum is whole
      {0x00, 0x00FFFFFF, 0x00, 0xFF},  // clear water
  };
  for (const auto &c : cases) {
    Fader(c.faderAlpha);
    const uint32_t rgb = Draw(-1.570796f, false, c.diffuse);
    EXPECT_NEAR(int(rgb >> 16), c.red, 3) << std::hex << c.faderAlpha;
    EXPECT_NEAR(int(rgb & 0xFF), c.blue, 3) << std::hex << c.faderAlpha;
    fader->Release();
    fader = nullptr;
  }
}

}  // namespace
