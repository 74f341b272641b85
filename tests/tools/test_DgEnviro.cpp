#include <gtest/gtest.h>

#include "platform/d3d9/Dx9Dds.h"
#include "platform/d3d9/Dx9Types.h"
#include "tools/datagen/DgEnviro.h"

// The medal's reflection map is a whole cube the engine's cube reader takes:
// six square faces of 64, each with its seven levels, the sky (bright,
// bluish) on the top face and the ground (dark) on the bottom one.
TEST(DgEnviro, SixFacesWithFullChainsSkyAboveGroundBelow) {
  const std::vector<uint8_t> file = DgEnviroMake();
  Dx9DdsInfo info;
  const char *why = nullptr;
  ASSERT_EQ(0, Dx9DdsParse(file.data(), file.size(), &info, &why)) << why;
  EXPECT_EQ(6u, info.faces);
  EXPECT_EQ(64u, info.width);
  EXPECT_EQ(64u, info.height);
  EXPECT_EQ(7u, info.levels);
  EXPECT_EQ(static_cast<uint32_t>(D3DFMT_A8R8G8B8), info.format);
  const Dx9DdsLevel &last = info.level[6 * info.levels - 1];
  EXPECT_EQ(file.size(), last.offset + last.size) << "nothing after the last face";

  // The 1 x 1 level of a face: B, G, R, A.
  auto mean = [&](int face) { return &file[info.level[face * info.levels + info.levels - 1].offset]; };
  const uint8_t *top = mean(2), *bottom = mean(3);
  EXPECT_GT(top[0] + top[1] + top[2], 2 * (bottom[0] + bottom[1] + bottom[2]));
  EXPECT_GT(top[0], bottom[0]);
  EXPECT_EQ(255, top[3]);
  EXPECT_EQ(file, DgEnviroMake()) << "the same bytes every time";
}
