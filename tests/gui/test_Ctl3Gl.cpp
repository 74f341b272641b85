// The control looks on the GL back end, one family each: text in its
// colour, a graphic button's state cell, the three slices of a scalable
// button, and the slide show's cross-fade through the texture factor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Graphics/AbcFixture.h"
#include "Graphics/GlScreen.h"
#include "Graphics/I3dState.h"
#include "entity/EntClass.h"
#include "entity/EntNull.h"
#include "entity/EntTree.h"
#include "gui/Ctl3GraphicButton.h"
#include "gui/Ctl3ScalableGraphicButton.h"
#include "gui/Ctl3SlideShow.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/Ctl3StaticText.h"
#include "support/TestSupport.h"

namespace {

constexpr int kSize = 128;

uint32_t Rgb(int x, int y) { return D3dReadBackBufferPixel(x, y) & 0xFFFFFFu; }

class Ctl3GlTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(screen.ready);
    ASSERT_EQ(EntClassRegistryStart(), 0);
    const std::string data = dir.File("");
    for (EntClassProc proc :
         {EcNull, EcStaticText, EcStaticGraphic, EcGraphicButton, EcScalableGraphicButton, EcCtl3Slideshow})
      ASSERT_EQ(EntCreateClass(proc, data.c_str(), 0), 0);
    menu = EntCreate("EntNull", nullptr);
    I3dSetClearColor(0, 0, 0);
    ASSERT_EQ(I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  }
  void TearDown() override {
    if (menu)
      menu->DestroyTree();
    EntClassRegistryStop();
    for (I3DTEXTURE2 *t : textures)
      t->Release();
  }
  // A listed texture whose cell rows of `rowHeight` texels take the colours in turn.
  I3DTEXTURE2 *Rows(const char *name, int w, int h, int rowHeight, std::vector<uint32_t> colours) {
    I3DTEXTURE2 *t = GlScreen::Texture(name, w, h, [&](int, int y) { return colours[(y / rowHeight) % colours.size()]; });
    textures.push_back(t);
    return t;
  }
  GlScreen screen{kSize};
  TmbTempDir dir;
  ENTBASE *menu = nullptr;
  std::vector<I3DTEXTURE2 *> textures;
};

TEST_F(Ctl3GlTest, StaticTextDrawsItsGlyphsInItsColour) {
  textures.push_back(GlScreen::Texture("GlFont", 8, 4, [](int, int) { return 0xFFFFFFFFu; }));
  const std::vector<uint8_t> abc = AbcFile();
  ASSERT_TRUE(TmbWriteFile(dir.File("GlFont.abc"), std::string(abc.begin(), abc.end())));
  auto *t = static_cast<CTL3STATICTEXT *>(EntCreate("StaticText", menu));
  ASSERT_NE(t->SetFont("GlFont"), nullptr);
  t->SetText("A");
  t->SetColor(0xFF00FF00);
  t->SetPosXYF(10, 10);
  t->Draw();
  EXPECT_EQ(Rgb(15, 18), 0x00FF00u);  // 'A' is 10 x 16 from (10, 10)
  EXPECT_EQ(Rgb(30, 18), 0u);
  EXPECT_EQ(Rgb(15, 30), 0u);
}

TEST_F(Ctl3GlTest, GraphicButtonShowsTheCellOfItsState) {
  Rows("GlCells", 32, 128, 32, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF808080u});
  auto *b = static_cast<CTL3GRAPHICBUTTON *>(EntCreate("GraphicButton", menu));
  b->SetTexture("GlCells");
  b->SetSpriteRect(0, 0, 31, 31);
  b->SetPosXYF(20, 20);
  b->Start();
  const struct {
    int state;
    uint32_t rgb;
  } cases[] = {{CTL3S_NORMAL, 0xFF0000u}, {CTL3S_HIGHLIGHTED, 0x00FF00u}, {CTL3S_PRESSED, 0x0000FFu}};
  for (const auto &c : cases) {
    b->state = c.state;
    b->Update(0);
    b->Draw();
    EXPECT_EQ(Rgb(21, 21), c.rgb) << c.state;
    EXPECT_EQ(Rgb(50, 50), c.rgb) << c.state;
    EXPECT_EQ(Rgb(53, 36), 0u) << "32 pixels wide";
  }
}

TEST_F(Ctl3GlTest, ScalableButtonKeepsItsCapsAndStretchesItsMiddle) {
  I3DTEXTURE2 *t = GlScreen::Texture("GlSlices", 32, 64, [](int x, int) {
    return x < 8 ? 0xFFFF0000u : x < 24 ? 0xFF00FF00u : 0xFF0000FFu;
  });
  textures.push_back(t);
  auto *b = static_cast<CTL3SCALABLEGRAPHICBUTTON *>(EntCreate("ScalableGraphicButton", menu));
  b->SetTexture("GlSlices");
  b->SetSpriteRect(0, 0, 31, 15, 8, 0);
  b->SetButtonWidth(100);
  b->SetPosXYF(10, 40);
  b->Start();
  b->pulseTimer = -1;
  b->Draw();
  EXPECT_EQ(Rgb(11, 48), 0xFF0000u);
  EXPECT_EQ(Rgb(17, 48), 0xFF0000u);
  EXPECT_EQ(Rgb(19, 48), 0x00FF00u);
  EXPECT_EQ(Rgb(100, 48), 0x00FF00u);
  EXPECT_EQ(Rgb(103, 48), 0x0000FFu);
  EXPECT_EQ(Rgb(109, 48), 0x0000FFu);
  EXPECT_EQ(Rgb(112, 48), 0u);
}

TEST_F(Ctl3GlTest, SlideShowFadesTheNextImageOverByTheFactorAlpha) {
  Rows("GlShow00", 8, 8, 8, {0xFFFF0000u});
  Rows("GlShow01", 8, 8, 8, {0xFF0000FFu});
  for (const char *file : {"GlShow00.dds", "GlShow01.dds"})
    ASSERT_TRUE(TmbWriteFile(dir.File(file), "x"));
  auto *s = static_cast<CTL3SLIDESHOW *>(EntCreate("Ctl3SlideShow", menu));
  s->SetTexture("GlShow")->SetTimes(1, 1);
  s->SetWidthF(40)->SetHeightF(40);
  s->SetPosXYF(10, 10);
  s->Start();
  const struct {
    float blend;
    int red, blue;
  } cases[] = {{0, 255, 0}, {0.5f, 128, 127}, {1, 0, 255}};
  for (const auto &c : cases) {
    s->blend = c.blend;
    s->Draw();
    const uint32_t p = Rgb(30, 30);
    EXPECT_NEAR(static_cast<int>(p >> 16), c.red, 2) << c.blend;
    EXPECT_NEAR(static_cast<int>(p & 0xFF), c.blue, 2) << c.blend;
    EXPECT_EQ((p >> 8) & 0xFF, 0u);
  }
}

// A name shrunk to fit its column keeps its colour: the brightest pixels of
// a shipped font's text drawn smaller match those of the same text at its
// own size (sampled between texels, a shrunk line came out a twentieth
// dimmer and read as another state).
TEST(Ctl3GlText, ShrunkTextKeepsItsColour) {
  GlScreen screen(640, 480);
  ASSERT_TRUE(screen.ready);
  ASSERT_EQ(EntClassRegistryStart(), 0);
  const char *binary = getenv("TMB_BINARY_DIR");
  const std::string data = std::string(binary ? binary : ".") + "/Data/";
  for (EntClassProc proc : {EcNull, EcStaticText})
    ASSERT_EQ(EntCreateClass(proc, data.c_str(), 0), 0);
  ENTBASE *menu = EntCreate("EntNull", nullptr);
  const uint32_t colour = 0xFFB0A890;
  // The brightest red, green and blue of the text drawn at that scale.
  auto brightest = [&](float scale, float y) {
    auto *t = static_cast<CTL3STATICTEXT *>(EntCreate("StaticText", menu));
    EXPECT_NE(t->SetFont("Fonts\\FranklinGothicMed15"), nullptr);
    t->SetText("Spur-winged Goose Trophy");
    t->SetColor(colour);
    t->SetHorizScale(scale)->SetVertScale(scale);
    t->SetPosXYF(20.3f, y);
    t->Draw();
    uint32_t most[3] = {};
    for (int py = static_cast<int>(y); py < static_cast<int>(y) + 30; ++py)
      for (int px = 0; px < 640; ++px)
        for (int c = 0; c < 3; ++c)
          most[c] = std::max(most[c], Rgb(px, py) >> (16 - 8 * c) & 0xFF);
    return (most[0] << 16) | (most[1] << 8) | most[2];
  };
  I3dSetClearColor(0, 0, 0);
  ASSERT_EQ(I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  const uint32_t full = brightest(1, 20);
  EXPECT_EQ(full, colour & 0xFFFFFF) << "at its own size";
  float y = 20;
  for (float scale : {0.93f, 0.87f, 0.8f, 0.71f})
    EXPECT_EQ(brightest(scale, y += 40), full) << std::hex << "scale " << scale;
  menu->DestroyTree();
  EntClassRegistryStop();
}

// A picture drawn texel for pixel shows each texel on its own pixel: the
// rules of the four-hunter dialog's frame, wider than a 640 x 480 screen,
// stand on one row and one column from edge to edge. Sampled on the
// texels' edges, the row ran a pixel lower right of the screen's middle.
TEST(Ctl3GlFrame, APictureDrawnTexelForPixelKeepsItsRulesStraight) {
  GlScreen screen(640, 480);
  ASSERT_TRUE(screen.ready);
  ASSERT_EQ(EntClassRegistryStart(), 0);
  TmbTempDir dir;
  for (EntClassProc proc : {EcNull, EcStaticGraphic})
    ASSERT_EQ(EntCreateClass(proc, dir.File("").c_str(), 0), 0);
  ENTBASE *menu = EntCreate("EntNull", nullptr);
  I3DTEXTURE2 *texture = GlScreen::Texture("GlFrame", 1024, 512, [](int x, int y) {
    return y == 213 || x == 427 ? 0xFFFFFFFFu : 0xFF000000u;
  });
  auto *frame = static_cast<CTL3STATICGRAPHIC *>(EntCreate("StaticGraphic", menu));
  frame->SetTexture("GlFrame");
  frame->SetUv(0, 0, 0.8339844f, 0.9375f);
  frame->SetWidth(854)->SetHeight(480);
  frame->SetHorizAlign(CTL3AL_CENTER)->SetVertAlign(CTL3AL_CENTER)->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  frame->SetPosXYF(0, 0);
  frame->SetColor(0xFFFFFFFF);
  frame->Start();
  frame->Draw();
  int offRow = 0, offColumn = 0;
  for (int x = 0; x < 640; ++x)
    offRow += x != 320 && (Rgb(x, 213) != 0xFFFFFFu || Rgb(x, 212) != 0 || Rgb(x, 214) != 0);
  for (int y = 0; y < 480; ++y)
    offColumn += y != 213 && (Rgb(320, y) != 0xFFFFFFu || Rgb(319, y) != 0 || Rgb(321, y) != 0);
  EXPECT_EQ(offRow, 0) << "columns where the row is not on its pixel row";
  EXPECT_EQ(offColumn, 0) << "rows where the column is not on its pixel column";
  menu->DestroyTree();
  EntClassRegistryStop();
  texture->Release();
}

}  // namespace
