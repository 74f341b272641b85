// The generated cursor texture as the hunters' reticle reads it: cells of
// 76 x 76 texels from row 0, the loaded-weapon sight (cell 1) centred on the
// reticle's hot spot (38, 40), where the shot goes.
#include <gtest/gtest.h>

#include "Src/Image.h"
#include "tools/datagen/DgTextures.h"

TEST(DgCursors, TheReticleSightIsCentredOnItsHotSpot) {
  IMAGE *image = DgMakeCursors();
  ASSERT_NE(image, nullptr);
  constexpr int kCell = 76, kSightCell = 1;
  double weight = 0, sumX = 0, sumY = 0;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const uint8_t *p = image->pixels + (kSightCell * kCell + y) * image->pitch + x * 4;
      weight += p[3];
      sumX += p[3] * (x + 0.5);
      sumY += p[3] * (y + 0.5);
    }
  ImgFree(image);
  ASSERT_GT(weight, 0);
  // The centre of the hot-spot texel (38, 40).
  EXPECT_NEAR(sumX / weight, 38.5, 0.25);
  EXPECT_NEAR(sumY / weight, 40.5, 0.25);
}
