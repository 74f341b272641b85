// The generated cursor texture as the hunters' reticle reads it: cells of
// 76 x 76 texels from row 0, the loaded-weapon sight (cell 1) and the
// empty-clip ring (cell 2) both centred on the reticle's hot spot (38, 40),
// where the shot goes. The mouse pointer reads the same texels one row
// higher: its ring shape (1) still shows ink at its own hot spot (24, 24).
#include <gtest/gtest.h>

#include "Src/Image.h"
#include "tools/datagen/DgTextures.h"

namespace {

constexpr int kCell = 76;

int Alpha(const IMAGE *image, int x, int y) { return image->pixels[y * image->pitch + x * 4 + 3]; }

}  // namespace

TEST(DgCursors, TheReticleCellsAreCentredOnItsHotSpot) {
  IMAGE *image = DgMakeCursors();
  ASSERT_NE(image, nullptr);
  for (int cell : {1, 2}) {
    double weight = 0, sumX = 0, sumY = 0;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const int a = Alpha(image, x, cell * kCell + y);
        weight += a;
        sumX += a * (x + 0.5);
        sumY += a * (y + 0.5);
      }
    ASSERT_GT(weight, 0) << "cell " << cell;
    // The centre of the hot-spot texel (38, 40).
    EXPECT_NEAR(sumX / weight, 38.5, 0.25) << "cell " << cell;
    EXPECT_NEAR(sumY / weight, 40.5, 0.25) << "cell " << cell;
  }
  constexpr int kPointerRingTop = DG_CURSOR_FIRST + DG_CURSOR_CELL;
  EXPECT_GT(Alpha(image, 24, kPointerRingTop + 24), 128) << "the pointer's ring misses its hot spot";
  ImgFree(image);
}
