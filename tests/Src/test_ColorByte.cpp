// Float colour channels to bytes: held to the range, never wrapped.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Src/ColorByte.h"

TEST(ColorByte, ChannelsAreHeldToTheRangeNeverWrapped) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    uint32_t byte;
  } cases[] = {
      {0, 0},     {1, 255},   {0.5f, 127}, {1.0f / 255, 1},
      {2, 255},   // 1 x 2 x 255 = 510 would keep 254 in its low byte
      {-3, 0},    {inf, 255}, {-inf, 0},   {std::nanf(""), 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ColorFloatToByte(c.value), c.byte) << c.value;
  EXPECT_EQ(ColorRgbToArgb(1, 0.5f, -3), 0xFFFF7F00u);
  EXPECT_EQ(ColorRgbToArgb(1.5f, std::nanf(""), 2), 0xFFFF00FFu);
}
