// The three-colour bar on the GL back end: the background over the whole
// rectangle, the filled part up to its value in the colour of its level.
#include <gtest/gtest.h>

#include "GlScreen.h"
#include "Graphics/I3dState.h"
#include "Graphics/StatBar3Color.h"

namespace {

constexpr int kSize = 64;

uint32_t Rgb(int x, int y) { return D3dReadBackBufferPixel(x, y) & 0xFFFFFFu; }

TEST(StatBar3ColorGl, FillsToItsValueInTheColourOfItsLevel) {
  GlScreen screen(kSize);
  ASSERT_TRUE(screen.ready);
  STATBAR3COLOR bar;
  bar.x0 = 8;
  bar.y0 = 20;
  bar.x1 = 48;
  bar.y1 = 30;
  struct {
    float value;
    int filledTo;  // first pixel column left in the background colour
    uint32_t fill;
  } cases[] = {{0.25f, 18, 0x00FF00u}, {0.8f, 40, 0xFFFF00u}, {0.95f, 46, 0xFF0000u}};
  for (auto c : cases) {
    I3dSetClearColor(0, 0, 0);
    ASSERT_EQ(I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
    bar.value = c.value;
    bar.Draw();
    EXPECT_EQ(Rgb(9, 25), c.fill) << c.value;
    EXPECT_EQ(Rgb(c.filledTo - 2, 25), c.fill) << c.value;
    EXPECT_EQ(Rgb(c.filledTo + 1, 25), 0x707070u) << c.value;
    EXPECT_EQ(Rgb(47, 25), 0x707070u) << c.value;
    EXPECT_EQ(Rgb(50, 25), 0u) << c.value;
    EXPECT_EQ(Rgb(20, 17), 0u) << c.value;
  }
}

}  // namespace
