// The HUD on the GL back end: the scope mask is dark outside its lens and
// clear at the aim point; the timer's text turns red under ten seconds;
// and the whole HUD, as the developer screen builds and drives it with the
// shipped textures and fonts, lands its coloured parts where they belong
// over a cleared frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "Graphics/AbcFixture.h"
#include "Graphics/GlScreen.h"
#include "Graphics/I3dState.h"
#include "entity/EntClass.h"
#include "entity/EntNull.h"
#include "entity/EntTree.h"
#include "entity/EntTypical.h"
#include "gui/GuiClasses.h"
#include "gui/HudBase.h"
#include "gui/HudDevScreen.h"
#include "gui/HudTimer.h"
#include "gui/HudZoom.h"
#include "platform/d3d9/Dx9Device.h"
#include "platform/d3d9/Dx9Resource.h"
#include "Src/Dx9KernelState.h"
#include "support/TestSupport.h"

namespace {

uint32_t Rgb(int x, int y) { return D3dReadBackBufferPixel(x, y) & 0xFFFFFFu; }
int Red(uint32_t rgb) { return static_cast<int>(rgb >> 16 & 0xFF); }
int Green(uint32_t rgb) { return static_cast<int>(rgb >> 8 & 0xFF); }
int Blue(uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

void AimUpRight(float *x, float *y) { *x = 0.5f, *y = 0.5f; }

class HudGlTest : public ::testing::Test {
protected:
  void Open(int size, const std::string &dataFolder) {
    screen = std::make_unique<GlScreen>(size);
    ASSERT_TRUE(screen->ready);
    ASSERT_EQ(EntClassRegistryStart(), 0);
    ASSERT_EQ(EntCreateClass(EcNull, dataFolder.c_str(), 0), 0);
    for (int i = 0; i < gGuiClassCount; ++i)
      ASSERT_EQ(EntCreateClass(gGuiClasses[i].proc, dataFolder.c_str(), 0), 0);
    ENTTYPICAL::ResetClass();
    root = EntCreate("EntNull", nullptr);
    I3dSetClearColor(0, 0, 0);
    ASSERT_EQ(I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  }
  void TearDown() override {
    if (root)
      root->DestroyTree();
    EntClassRegistryStop();
    for (I3DTEXTURE2 *t : textures)
      t->Release();
    gHudAimPoint = HudAimAtCentre;
    screen.reset();
  }
  template <typename Colour> void Texture(const char *name, int w, int h, Colour colour) {
    textures.push_back(GlScreen::Texture(name, w, h, colour));
  }
  // The back buffer read once (reading pixel by pixel locks it each time).
  void Snapshot(int size) {
    pixels.assign(static_cast<size_t>(size) * size, 0);
    width = size;
    Dx9Surface *target = nullptr;
    ASSERT_EQ(gDx9.device->GetRenderTarget(0, &target), D3D_OK);
    D3DLOCKED_RECT locked;
    if (target->LockRect(&locked, nullptr, 0) == D3D_OK) {
      for (int y = 0; y < size; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * size], static_cast<const uint8_t *>(locked.pBits) + y * locked.Pitch,
                    static_cast<size_t>(size) * 4);
      target->UnlockRect();
    }
    target->Release();
  }
  // Whether any pixel of the snapshot's rectangle (inclusive) passes test.
  bool Any(int x0, int y0, int x1, int y1, const std::function<bool(uint32_t)> &test) const {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (test(pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFFu))
          return true;
    return false;
  }

  TmbTempDir dir;
  std::unique_ptr<GlScreen> screen;
  ENTBASE *root = nullptr;
  std::vector<I3DTEXTURE2 *> textures;
  std::vector<uint32_t> pixels;
  int width = 0;
};

TEST_F(HudGlTest, ScopeMaskIsDarkOutsideItsLensAndClearAtTheAimPoint) {
  Open(128, dir.Path());
  // A 64-texel mask: clear within 24 texels of its centre, black beyond.
  Texture("ZoomMask1", 64, 64, [](int x, int y) {
    return std::hypot(x - 31.5f, y - 31.5f) < 24 ? 0x00000000u : 0xFF000000u;
  });
  gHudAimPoint = AimUpRight;  // centre (96, 32) on the 128-pixel frame
  auto *zoom = static_cast<HUDZOOM *>(EntCreate("HudZoom", root));
  ASSERT_NE(zoom, nullptr);
  zoom->Start();
  zoom->Show();
  zoom->Update(0.5f);  // steady: the mask at 85 %
  I3dSetClearColor(1, 1, 1);
  I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
  zoom->Draw();
  const struct {
    int x, y;
    bool clear;
    const char *where;
  } points[] = {{96, 32, true, "the aim point"},       {80, 40, true, "inside the lens"},
                {96, 60, false, "the mask's corner"},  {124, 4, false, "the mask's corner"},
                {20, 100, false, "beside the mask"},   {96, 120, false, "below the mask"}};
  for (const auto &p : points) {
    const uint32_t c = Rgb(p.x, p.y);
    if (p.clear)
      EXPECT_EQ(c, 0xFFFFFFu) << p.where;
    else
      EXPECT_NEAR(Red(c), 38, 3) << p.where << ": white under 85 % black";
  }
}

TEST_F(HudGlTest, TimerTextTurnsRedUnderTenSeconds) {
  Open(128, dir.Path());
  Texture("GlFont", 8, 4, [](int, int) { return 0xFFFFFFFFu; });
  const std::vector<uint8_t> abc = AbcFile();
  ASSERT_TRUE(TmbWriteFile(dir.File("GlFont.abc"), std::string(abc.begin(), abc.end())));
  auto *timer = static_cast<HUDTIMER *>(EntCreate("HudTimer", root));
  ASSERT_NE(timer->SetFont("GlFont"), nullptr);
  timer->SetColor(0xFFFED946);
  timer->SetPosXYF(10, 10);
  timer->Start();
  const struct {
    int seconds;
    uint32_t rgb;
  } cases[] = {{11, 0xFED946u}, {9, 0xFF0000u}};
  for (const auto &c : cases) {
    timer->SetTime(c.seconds);
    timer->Update(0.5f);  // the pulse at scale 1
    I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    timer->Draw();
    EXPECT_EQ(Rgb(13, 18), c.rgb) << c.seconds << ": inside the first glyph";
  }
}

std::string ShippedData() {
  const char *binary = getenv("TMB_BINARY_DIR");
  return std::string(binary ? binary : ".") + "/Data/";
}

TEST_F(HudGlTest, TheWholeHudShowsItsPartsInPlace) {
  constexpr int kSize = 640;
  Open(kSize, ShippedData());
  auto *hud = static_cast<ENTDEVHUD *>(EntCreate("DevHud", root));
  ASSERT_NE(hud, nullptr);
  hud->Start();
  // 10.5 s into the loop: the meter is filling, the score counting, the
  // scope gone again, the pips grown, the burst holding.
  for (int frame = 0; frame < 315; ++frame)
    root->UpdateTree(1.0f / 30);
  I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
  root->DrawTree();
  Snapshot(kSize);
  auto gold = [](uint32_t c) { return Red(c) > 200 && Green(c) > 160 && Blue(c) < 120; };
  auto red = [](uint32_t c) { return Red(c) > 150 && Green(c) < 80 && Blue(c) < 80; };
  auto brass = [](uint32_t c) { return Red(c) > 150 && Green(c) > 90 && Blue(c) < 100 && Red(c) > Green(c); };
  auto white = [](uint32_t c) { return Red(c) > 200 && Green(c) > 200 && Blue(c) > 200; };
  // The meter strip (592 x 128, its top 116 above the bottom, centred) has
  // its red channel 560..586 down; the fill runs from the left inset.
  EXPECT_TRUE(Any(70, 576, 120, 586, red)) << "meter fill";
  EXPECT_FALSE(Any(560, 576, 570, 586, red)) << "meter not yet full";
  EXPECT_TRUE(Any(kSize / 2 - 30, 14, kSize / 2 + 30, 40, gold)) << "stage timer, top centre";
  EXPECT_TRUE(Any(kSize - 120, 14, kSize - 26, 40, gold)) << "score, top right";
  EXPECT_TRUE(Any(24, 14, 120, 40, gold)) << "coins, top left";
  // Pip 0 at 543 and leftwards, clear of the equipment bar's last slot.
  EXPECT_TRUE(Any(505, 608, 570, 626, red)) << "health pips";
  EXPECT_TRUE(Any(77, 600, 84, 628, brass)) << "cartridge row";
  EXPECT_TRUE(Any(200, 90, 440, 140, white)) << "burst title";
  EXPECT_FALSE(Any(20, 300, 40, 320, [](uint32_t c) { return c != 0; })) << "clear left middle";
}

}  // namespace
