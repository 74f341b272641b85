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
