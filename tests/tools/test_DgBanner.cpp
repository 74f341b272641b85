// The launcher's banner: a 24-bit BMP of the picture control's size with
// the evening scene, the gold name over the sky and the dark ridge below;
// the build's data folder holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "support/TestSupport.h"
#include "tools/DataFolder.h"
#include "tools/datagen/DgBanner.h"

namespace {

uint32_t Word(const std::vector<uint8_t> &b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i)
    v |= (uint32_t)b[at + i] << (8 * i);
  return v;
}

struct Rgb {
  int r, g, b;
};

// Pixel (x, y) from the top of a bottom-up 24-bit BMP.
Rgb Pixel(const std::vector<uint8_t> &bmp, int x, int y) {
  const size_t row = ((size_t)DGBANNER_WIDTH * 3 + 3) & ~(size_t)3;
  const size_t at = 54 + row * (DGBANNER_HEIGHT - 1 - y) + 3 * (size_t)x;
  return {bmp[at + 2], bmp[at + 1], bmp[at]};
}

TEST(DgBanner, ABitmapOfThePictureWithTheNameOverTheEvening) {
  const std::vector<uint8_t> bmp = DgBannerRender("/usr/share/fonts/truetype/dejavu");
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(Word(bmp, 2, 4), bmp.size());
  EXPECT_EQ(Word(bmp, 10, 4), 54u);
  EXPECT_EQ(Word(bmp, 18, 4), (uint32_t)DGBANNER_WIDTH);
  EXPECT_EQ(Word(bmp, 22, 4), (uint32_t)DGBANNER_HEIGHT);
  EXPECT_EQ(Word(bmp, 28, 2), 24u);
  EXPECT_EQ(Word(bmp, 30, 4), 0u);
  EXPECT_EQ(bmp.size(), 54 + (((size_t)DGBANNER_WIDTH * 3 + 3) & ~(size_t)3) * DGBANNER_HEIGHT);

  int gold = 0, dark = 0;
  for (int y = 0; y < DGBANNER_HEIGHT; ++y)
    for (int x = 0; x < DGBANNER_WIDTH; ++x) {
      const Rgb p = Pixel(bmp, x, y);
      gold += y < 50 && p.r > 230 && p.g > 180 && p.b < 120;
      dark += y > 90 && p.r + p.g + p.b < 120;
    }
  EXPECT_GT(gold, 400) << "the name's letters";
  EXPECT_GT(dark, 1000) << "the ridge";
  const Rgb sun = Pixel(bmp, 103, 67);
  EXPECT_GT(sun.r + sun.g + sun.b, 3 * 200) << "the sun";
}

// No letter, rim included, comes within a few pixels of the herd or the
// ridge: the name and the line under it stand clear in the sky. The
// silhouettes are the scene's near-black pixels, which no sky has.
TEST(DgBanner, TheLetteringKeepsClearOfTheHerdAndTheRidge) {
  DGBANNERLAYERS layers;
  ASSERT_TRUE(DgBannerLayers("/usr/share/fonts/truetype/dejavu", &layers));
  const int kMargin = 3;
  auto at = [](int x, int y) { return (size_t)y * DGBANNER_WIDTH + x; };
  auto nearSilhouette = [&](int x, int y) {
    for (int sy = std::max(0, y - kMargin); sy <= std::min(DGBANNER_HEIGHT - 1, y + kMargin); ++sy)
      for (int sx = std::max(0, x - kMargin); sx <= std::min(DGBANNER_WIDTH - 1, x + kMargin); ++sx)
        if (layers.scene[at(sx, sy)].r < 0.3f)
          return true;
    return false;
  };
  int lettered = 0;
  std::string touching;
  for (int y = 0; y < DGBANNER_HEIGHT; ++y)
    for (int x = 0; x < DGBANNER_WIDTH; ++x) {
      if (layers.lettering[at(x, y)] < 0.05f)
        continue;
      ++lettered;
      if (nearSilhouette(x, y) && touching.size() < 200)
        touching += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  EXPECT_GT(lettered, 2000) << "the name and the line under it";
  EXPECT_EQ(touching, "") << "lettering near the silhouettes at";
}

TEST(DgBanner, WithoutTheFaceThereIsNoBanner) {
  TmbTempDir dir;
  EXPECT_TRUE(DgBannerRender(dir.Path().c_str()).empty());
  DGBANNERLAYERS layers;
  EXPECT_FALSE(DgBannerLayers(dir.Path().c_str(), &layers));
  EXPECT_EQ(DgBannerWrite(dir.Path().c_str(), dir.File("out").c_str()), -1);
}

TEST(DgBanner, TheDataFolderHoldsIt) {
  const std::vector<uint8_t> bmp = DgBannerRender("/usr/share/fonts/truetype/dejavu");
  EXPECT_TRUE(TmbReadFile(DataBuildFolder() + "/ConfigBanner.bmp") == std::string(bmp.begin(), bmp.end()));
}

}  // namespace
