// The reticle: mouse positions clamped to its limits, normalised positions
// unclamped, the shared cell, the cell's texture rectangle, and on the GL
// back end the cell drawn with its hot spot on the position.
#include <gtest/gtest.h>

#include "Graphics/GlScreen.h"
#include "Graphics/I3dState.h"
#include "Src/D3dTexFormat.h"
#include "ShooterTestKit.h"
#include "Src/SlEvent.h"
#include "entity/EntTree.h"
#include "game/EntReticleCursor1.h"

namespace {

SLEVENT MousePos(float x, float y) { return SLEVENT{SL_MOUSEPOS, SlFloatBits(x), SlFloatBits(y), 0}; }

class ReticleTest : public ShooterTest {
protected:
  ENTRETICLECURSOR1 *Make() {
    auto *r = static_cast<ENTRETICLECURSOR1 *>(EntCreate("ReticleCursor1", root));
    r->SetLimits(4, 2, 60, 44);
    r->SetCellRect(0, 0, 75, 75);
    r->SetCellCount(10);
    return r;
  }
};

TEST_F(ReticleTest, MousePositionsLandWithinTheLimits) {
  ENTRETICLECURSOR1 *r = Make();
  struct Case {
    float x, y, wantX, wantY;
  } cases[] = {{30, 20, 30, 20}, {-5, 50, 4, 44}, {100, -1, 60, 2}, {60, 44, 60, 44}};
  for (const Case &c : cases) {
    SLEVENT e = MousePos(c.x, c.y);
    EXPECT_EQ(r->OnInput(&e), 1) << "passed on to the other reticles";
    float x, y;
    r->GetPixelPos(&x, &y);
    EXPECT_EQ(x, c.wantX);
    EXPECT_EQ(y, c.wantY);
  }
  SLEVENT click{SL_MOUSE0DOWN, 0, 0, 0};
  r->OnInput(&click);
  float x, y;
  r->GetPixelPos(&x, &y);
  EXPECT_EQ(x, 60) << "other events leave it";
}

// The recording screen is 64 x 48: (1, -1) is its bottom right corner,
// beyond the limits until the next mouse event.
TEST_F(ReticleTest, NormalisedPositionsMapTheWholeLayerUnclamped) {
  ENTRETICLECURSOR1 *r = Make();
  struct Case {
    float nx, ny, x, y;
  } cases[] = {{0, 0, 32, 24}, {1, -1, 64, 48}, {-1, 1, 0, 0}, {0.5f, 0.5f, 48, 12}};
  for (const Case &c : cases) {
    r->SetNormalizedPos(c.nx, c.ny);
    float x, y, nx, ny;
    r->GetPixelPos(&x, &y);
    EXPECT_FLOAT_EQ(x, c.x);
    EXPECT_FLOAT_EQ(y, c.y);
    r->GetNormalizedPos(&nx, &ny);
    EXPECT_FLOAT_EQ(nx, c.nx);
    EXPECT_FLOAT_EQ(ny, c.ny);
  }
  SLEVENT e = MousePos(64, 48);
  r->OnInput(&e);
  float x, y;
  r->GetPixelPos(&x, &y);
  EXPECT_EQ(x, 60);
  EXPECT_EQ(y, 44);
}

// Cells are stacked downwards, 76 rows apart, in the listed texture the
// reticles reuse. A reticle given a cell of its own keeps it until told to
// follow the shared one again.
TEST_F(ReticleTest, TheSharedCellPicksEveryReticlesCellAtItsNextDraw) {
  I3DTEXTURE2 *cells = I3DTEXTURE2::Create(128, 1024, 1, TEXFMT_A8R8G8B8, "TESTCELLS", 0);
  ENTRETICLECURSOR1 *a = Make(), *b = Make();
  a->SetTextureFile("Menu\\TestCells.dds");
  b->SetTextureFile("Menu\\TestCells.dds");
  ReticleSetSharedCell(2);
  a->Start();
  b->Start();
  ASSERT_NE(a->texture, nullptr);
  EXPECT_EQ(a->currentCell, 2);
  const float th = static_cast<float>(a->texture->height);
  EXPECT_FLOAT_EQ(a->uvTop, (152 + 0.5f) / th);
  EXPECT_FLOAT_EQ(a->uvBottom, (227 + 0.5f) / th);
  struct Case {
    int shared, drawn;
  } cases[] = {{1, 1}, {-1, -1}, {10, -1}, {9, 9}};
  for (const Case &c : cases) {
    ReticleSetSharedCell(c.shared);
    a->Draw();
    b->Draw();
    EXPECT_EQ(a->currentCell, c.drawn) << c.shared;
    EXPECT_EQ(b->currentCell, c.drawn) << c.shared;
  }
  a->SetOwnCell(2);
  ReticleSetSharedCell(1);
  a->Draw();
  b->Draw();
  EXPECT_EQ(a->currentCell, 2) << "a cell of its own outlasts the shared one";
  EXPECT_EQ(b->currentCell, 1);
  a->SetOwnCell(RETICLE_CELL_SHARED);
  a->Draw();
  EXPECT_EQ(a->currentCell, 1) << "back with the shared cell";
  record->draws.clear();
  a->SetDraw(false);
  a->Draw();
  b->Draw();
  EXPECT_EQ(record->draws.size(), 1u) << "the reticle switched off draws nothing";
  EXPECT_EQ(a->texture, cells);
  cells->Release();
}

// Ten 76 x 76 cells in a 128 x 1024 texture: cell 1 is white with its hot
// spot texel (38, 40) red; everything else transparent.
class ReticleGlTest : public ::testing::Test, public ShotWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(screen.ready);
    Open();
  }
  void TearDown() override { Close(); }
  GlScreen screen{kSize};
  static constexpr int kSize = 160;
};

uint32_t Rgb(int x, int y) { return D3dReadBackBufferPixel(x, y) & 0xFFFFFFu; }

TEST_F(ReticleGlTest, TheCellIsDrawnWithItsHotSpotOnTheMousePosition) {
  I3DTEXTURE2 *cursors = GlScreen::Texture("TMB1CURSORS", 128, 1024, [](int x, int y) -> uint32_t {
    if (y < 76 || y >= 152 || x > 75)
      return 0;
    return x == 38 && y == 76 + 40 ? 0xFFFF0000u : 0xFFFFFFFFu;
  });
  ENTSHOOTERPLAYER *player = MakePlayer();
  player->SetReticleColor(0xFFFFFFFFu);
  player->EnablePlayerControl(true);
  ENTRETICLECURSOR1 *r = player->GetReticle();
  ASSERT_EQ(r->texture, cursors) << "the listed texture is reused";
  r->SetLimits(0, 0, kSize - 4, kSize - 4);
  SLEVENT e = MousePos(70, 90);
  r->OnInput(&e);
  I3dSetClearColor(0, 0, 1);
  ASSERT_EQ(I3dClear(D3DCLEAR_TARGET), D3D_OK);
  r->Draw();
  EXPECT_EQ(Rgb(70, 90), 0xFF0000u) << "the hot spot on the position";
  EXPECT_EQ(Rgb(71, 90), 0xFFFFFFu);
  // Texel t of the cell lands on pixel position - hot spot + t; the quad
  // spans w - 1 pixels, so the cell's first row and column stay out.
  EXPECT_EQ(Rgb(70 - 37, 90 - 39), 0xFFFFFFu) << "texel (1, 1)";
  EXPECT_EQ(Rgb(70 - 38, 90 - 40), 0x0000FFu) << "texel (0, 0) is not drawn";
  EXPECT_EQ(Rgb(70 + 37, 90 + 35), 0xFFFFFFu) << "texel (75, 75)";
  EXPECT_EQ(Rgb(70 + 38, 90 + 36), 0x0000FFu) << "nothing beyond the cell";
  cursors->Release();
}

}  // namespace
