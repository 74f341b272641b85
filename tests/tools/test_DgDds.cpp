#include <gtest/gtest.h>

#include <cstring>

#include "Src/Image.h"
#include "platform/d3d9/Dx9Dds.h"
#include "platform/d3d9/Dx9Types.h"
#include "tools/datagen/DgDds.h"

// Each level is the rounded mean of the texels it covers, down to 1 x 1,
// also when one side reaches 1 first; the engine's reader takes the file.
TEST(DgDds, LevelsAverageTheLevelAbove) {
  IMAGE *image = ImgCreate(4, 2, IMGFMT_A8R8G8B8);
  ASSERT_NE(nullptr, image);
  const uint8_t texels[2][4] = {{0, 10, 20, 31}, {100, 110, 120, 255}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      std::memset(image->pixels + y * image->pitch + x * 4, texels[y][x], 4);

  struct Case {
    int levelsAsked, levelsWritten;
  } cases[] = {{0, 3}, {1, 1}, {2, 2}, {9, 3}};
  for (const Case &c : cases) {
    std::vector<uint8_t> file = DgDdsMake(image, c.levelsAsked);
    Dx9DdsInfo info;
    ASSERT_EQ(0, Dx9DdsParse(file.data(), file.size(), &info, nullptr)) << c.levelsAsked;
    EXPECT_EQ(D3DFMT_A8R8G8B8, info.format);
    ASSERT_EQ(static_cast<uint32_t>(c.levelsWritten), info.levels);
    const Dx9DdsLevel &last = info.level[info.levels - 1];
    EXPECT_EQ(file.size(), last.offset + last.size) << c.levelsAsked;
  }
  std::vector<uint8_t> file = DgDdsMake(image, 0);
  const uint8_t *level1 = &file[128 + 4 * 2 * 4];
  EXPECT_EQ(55, level1[0]);  // (0 + 10 + 100 + 110) / 4
  EXPECT_EQ(107, level1[4]);  // (20 + 31 + 120 + 255) / 4, rounded
  EXPECT_EQ(81, level1[8]);   // (55 + 107) / 2
  ImgFree(image);

  IMAGE *grey = ImgCreate(4, 4, IMGFMT_L8);
  EXPECT_TRUE(DgDdsMake(grey, 0).empty());
  ImgFree(grey);
}

// Alpha-tested textures: every level keeps alpha 0 or 255 and about level
// 0's share of opaque texels, so a sparse pattern of thin lines neither
// vanishes nor fills in with distance.
TEST(DgDds, CutoutLevelsKeepTheOpaqueShare) {
  IMAGE *image = ImgCreate(64, 64, IMGFMT_A8R8G8B8);
  ASSERT_NE(nullptr, image);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const uint32_t texel = x % 8 == 0 ? 0xFF40A020u : 0x0040A020u;  // one column in eight
      std::memcpy(image->pixels + y * image->pitch + x * 4, &texel, 4);
    }
  const std::vector<uint8_t> file = DgDdsMake(image, 0, true);
  Dx9DdsInfo info;
  ASSERT_EQ(0, Dx9DdsParse(file.data(), file.size(), &info, nullptr));
  ASSERT_EQ(7u, info.levels);
  for (uint32_t level = 0; level < 4; ++level) {  // 64 down to 8 texels a side
    const Dx9DdsLevel &l = info.level[level];
    const size_t texels = l.size / 4;
    size_t opaque = 0;
    for (size_t i = 0; i < texels; ++i) {
      const uint8_t alpha = file[l.offset + i * 4 + 3];
      ASSERT_TRUE(alpha == 0 || alpha == 255) << level;
      opaque += alpha == 255;
    }
    EXPECT_EQ(opaque * 8, texels) << "level " << level;
  }
  const std::vector<uint8_t> averaged = DgDdsMake(image, 0);
  EXPECT_EQ(averaged[info.level[3].offset + 3], 32) << "plain levels average the alpha";
  ImgFree(image);
}
