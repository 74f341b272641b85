/*
 * Tests pixel format conversion against one table, kConversions, which gives a sample pixel before
 * and after for each supported pair of types. Supported() searches the same table, so the first
 * test demands that listed pairs convert and the second that the remaining pairs are refused. A
 * new conversion therefore needs a row here, or the refusal test fails. The other tests cover
 * block limits, a missing palette and converting a whole bitmap.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Src/BitmapConvert.h"

namespace {

struct OwnedBitmap : BITMAP {
  OwnedBitmap() { BmpZero(this); }
  ~OwnedBitmap() { BmpFree(this); }
};

struct Conversion {
  int src, dst;
  std::vector<uint8_t> in, out;  // one pixel each, bytes in memory order
};

// Palette entry 2 = (0xFF, 0x80, 0x08).
const uint8_t *TestPalette() {
  // Static storage zeroes the other entries and keeps the returned pointer valid. Entry 2 starts
  // at byte 2 x 3 = 6.
  static uint8_t palette[768];
  palette[6] = 0xFF;
  palette[7] = 0x80;
  palette[8] = 0x08;
  return palette;
}

// Sixteen-bit pixels are listed low byte first. From 5 to 3, (0xFF, 0x80, 0x08) shifts down to 31,
// 32 and 1, giving 0xFC01, listed as 01 FC. From 4 to 9 the high half of each byte is kept, giving
// 0x9753.
const Conversion kConversions[] = {
    {1, 1, {2}, {2}},
    {1, 3, {2}, {0x01, 0xFC}},  // F800 | 0400 | 0001
    {1, 5, {2}, {0xFF, 0x80, 0x08}},
    {3, 3, {0x34, 0x12}, {0x34, 0x12}},
    {4, 3, {0x08, 0x80, 0xFF, 0x11}, {0x01, 0xFC}},
    {4, 4, {1, 2, 3, 4}, {1, 2, 3, 4}},
    {4, 9, {0x30, 0x50, 0x70, 0x90}, {0x53, 0x97}},  // a9 r7 g5 b3
    {5, 3, {0xFF, 0x80, 0x08}, {0x01, 0xFC}},
    {5, 3, {255, 255, 255}, {0xFF, 0xFF}},
    {5, 4, {0x11, 0x22, 0x33}, {0x33, 0x22, 0x11, 0xFF}},
    {5, 4, {255, 255, 255}, {0xFF, 0xFF, 0xFF, 0xFF}},
    {5, 5, {1, 2, 3}, {1, 2, 3}},
    {5, 7, {255, 255, 255}, {247}},
    {5, 7, {16, 0, 0}, {9}},  // (16 / 8) x 1216 >> 8
    {5, 8, {255, 255, 255}, {0xFF, 0xFF}},
    {5, 8, {0, 0, 0}, {0x00, 0x80}},
    {5, 8, {0xFF, 0x80, 0x08}, {0x01, 0xFE}},  // 8000 | 7C00 | 0200 | 0001
    {7, 1, {77}, {77}},
    {7, 3, {0x80}, {0x10, 0x84}},  // 8000 | 0400 | 0010
    {7, 7, {9}, {9}},
    {8, 8, {0x34, 0x12}, {0x34, 0x12}},
    {9, 9, {0x34, 0x12}, {0x34, 0x12}},
};

// Direction matters: 5 to 4 is in the table, but 4 to 5 is not.
bool Supported(int src, int dst) {
  for (const Conversion &c : kConversions)
    if (c.src == src && c.dst == dst)
      return true;
  return false;
}

}  // namespace

TEST(BitmapConvert, EverySupportedPairConvertsItsPixels) {
  for (const Conversion &c : kConversions) {
    SCOPED_TRACE(testing::Message() << c.src << " -> " << c.dst);
    OwnedBitmap src, dst;
    ASSERT_EQ(0, BmpCreate(&src, 2, 2, c.src));
    ASSERT_EQ(0, BmpCreate(&dst, 3, 3, c.dst));
    src.palette = (uint8_t *)TestPalette();
    // The four pixels can be written in one run because BmpCreate does not pad its rows.
    for (int i = 0; i < 4; i++)
      memcpy(src.pixels + i * c.in.size(), c.in.data(), c.in.size());
    BmpClear(&dst, 0);
    // A 2 x 2 block placed at (1, 1) of a 3 x 3 bitmap leaves row 0 and column 0 outside, and
    // these must stay zero.
    ASSERT_EQ(0, BmpBlitConvert(&dst, 1, 1, 2, 2, &src, 0, 0));
    for (int y = 0; y < 3; y++)
      for (int x = 0; x < 3; x++) {
        const uint8_t *p = dst.pixels + y * dst.pitch + x * c.out.size();
        bool inside = x >= 1 && y >= 1;
        if (inside)
          EXPECT_EQ(0, memcmp(c.out.data(), p, c.out.size())) << x << "," << y;
        else
          EXPECT_EQ(std::vector<uint8_t>(c.out.size(), 0), std::vector<uint8_t>(p, p + c.out.size()))
              << x << "," << y;
      }
  }
}

TEST(BitmapConvert, OtherPairsAreRefusedAndWriteNothing) {
  for (int s = 0; s < IMGFMT_COUNT; s++)
    for (int d = 0; d < IMGFMT_COUNT; d++) {
      if (Supported(s, d))
        continue;
      OwnedBitmap src, dst;
      ASSERT_EQ(0, BmpCreate(&src, 2, 2, s));
      ASSERT_EQ(0, BmpCreate(&dst, 2, 2, d));
      // With a palette present, a refusal cannot be put down to a missing one.
      src.palette = (uint8_t *)TestPalette();
      // The source is all ones and the destination all zeros, so a stray write would show up.
      BmpClear(&src, 0xFFFFFFFF);
      BmpClear(&dst, 0);
      EXPECT_EQ(-1, BmpBlitConvert(&dst, 0, 0, 2, 2, &src, 0, 0)) << s << " -> " << d;
      for (int i = 0; i < dst.pitch * dst.height; i++)
        ASSERT_EQ(0, dst.pixels[i]) << s << " -> " << d;
    }
}

TEST(BitmapConvert, RefusesBlocksOutsideEitherBitmapAndMissingPalette) {
  OwnedBitmap src, dst;
  ASSERT_EQ(0, BmpCreate(&src, 4, 4, IMGFMT_R8G8B8));
  ASSERT_EQ(0, BmpCreate(&dst, 2, 2, IMGFMT_R8G8B8));
  // The destination is 2 x 2 and the source 4 x 4. A block can fit by size and still run over: x 1
  // + width 2 = 3 in the destination, or 3 + 2 = 5 in the source.
  struct Case {
    int dx, dy, w, h, sx, sy;
  } refused[] = {{0, 0, 3, 1, 0, 0}, {1, 0, 2, 1, 0, 0}, {0, 0, 1, 1, 4, 0}, {0, 0, 2, 2, 3, 3},
                 {-1, 0, 1, 1, 0, 0}, {0, 0, 1, 1, 0, -1}, {0, 0, -1, 1, 0, 0}};
  for (const Case &c : refused)
    EXPECT_EQ(-1, BmpBlitConvert(&dst, c.dx, c.dy, c.w, c.h, &src, c.sx, c.sy))
        << c.dx << " " << c.dy << " " << c.w << " " << c.h << " " << c.sx << " " << c.sy;
  // Ending exactly on the source's edge, 2 + 2 = 4, is allowed.
  EXPECT_EQ(0, BmpBlitConvert(&dst, 0, 0, 2, 2, &src, 2, 2));

  OwnedBitmap mapped, out;
  ASSERT_EQ(0, BmpCreate(&mapped, 1, 1, IMGFMT_P8));
  ASSERT_EQ(0, BmpCreate(&out, 1, 1, IMGFMT_R5G6B5));
  // BmpCreate leaves the palette null, so the index has no colour to look up.
  EXPECT_EQ(-1, BmpBlitConvert(&out, 0, 0, 1, 1, &mapped, 0, 0));
}

TEST(BitmapConvert, CreateConvertedMakesTheWholeBitmap) {
  OwnedBitmap src, dst, refused;
  ASSERT_EQ(0, BmpCreate(&src, 3, 2, IMGFMT_R8G8B8));
  BmpClear(&src, 0xFF);
  ASSERT_EQ(0, BmpCreateConverted(&dst, &src, IMGFMT_A8R8G8B8));
  EXPECT_EQ(3, dst.width);
  EXPECT_EQ(2, dst.height);
  // The source has no alpha, so this value also shows that the conversion fills alpha with 0xFF.
  // Rows of 12 bytes have no padding, which allows the flat index.
  for (int i = 0; i < 6; i++)
    EXPECT_EQ(0xFFFFFFFFu, ((uint32_t *)dst.pixels)[i]);
  EXPECT_EQ(-1, BmpCreateConverted(&refused, &src, IMGFMT_A4R4G4B4));
  EXPECT_EQ(nullptr, refused.pixels);
}
