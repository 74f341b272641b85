/*
 * Tests the builders that turn a bitmap of palette indices into 16-bit and 32-bit colour bitmaps.
 * PaletteFixture supplies the indices, a palette and a second bitmap read as mask or alpha.
 * kBuilders wraps each function in a lambda of one shape, so a single test can check type, size,
 * pitch and pixels for them all. Further tests check byte order in memory, refusal of unfit inputs
 * and the grey palette.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "Src/BitmapPalette.h"

namespace {

struct OwnedBitmap : BITMAP {
  OwnedBitmap() { BmpZero(this); }
  ~OwnedBitmap() { BmpFree(this); }
};

// A 3 x 2 index bitmap 0 1 2 / 2 1 0 and a palette where entry 1 is
// (0xFF, 0x80, 0x08) and entry 2 is (0x12, 0x34, 0x56).
struct PaletteFixture {
  OwnedBitmap indices, side;  // side: the mask or alpha bitmap 0x00 0xA0 0xFF / ...
  uint8_t palette[768] = {};
  PaletteFixture() {
    const uint8_t idx[6] = {0, 1, 2, 2, 1, 0}, sideBytes[6] = {0x00, 0xA0, 0xFF, 0x7F, 0x00, 0x10};
    BmpCreate(&indices, 3, 2, IMGFMT_P8);
    BmpCreate(&side, 3, 2, IMGFMT_L8);
    // A flat copy of 6 bytes fits because BmpCreate gives these rows a pitch of 3; with padding
    // the second row would be shifted.
    memcpy(indices.pixels, idx, 6);
    memcpy(side.pixels, sideBytes, 6);
    const uint8_t one[3] = {0xFF, 0x80, 0x08}, two[3] = {0x12, 0x34, 0x56};
    memcpy(palette + 3, one, 3);
    memcpy(palette + 6, two, 3);
  }
};

uint32_t Pixel(const BITMAP &b, int x, int y) {
  // Starting from zero keeps the upper bytes clear for 16-bit pixels. The copy fills the low end
  // first on a little-endian machine, so bytes 01 FC read as 0xFC01.
  uint32_t v = 0;
  memcpy(&v, b.pixels + y * b.pitch + x * b.bytesPerPixel, b.bytesPerPixel);
  return v;
}

struct Builder {
  const char *name;
  std::function<int(BITMAP *, const PaletteFixture &)> build;
  int type, pitch;
  uint32_t expected[6];  // row by row
};

// Entry 2, (0x12, 0x34, 0x56), becomes 2, 13 and 10 in 565, which is 0x11AA. In 1555 a mask byte
// that is not zero sets the top bit, even 0x10, while 4444 keeps the high half of the alpha byte,
// so 0x7F gives 0x7135.
const Builder kBuilders[] = {
    {"565", [](BITMAP *d, const PaletteFixture &f) { return BmpFromPalette565(d, &f.indices, f.palette); },
     IMGFMT_R5G6B5, 8, {0x0000, 0xFC01, 0x11AA, 0x11AA, 0xFC01, 0x0000}},
    {"1555", [](BITMAP *d, const PaletteFixture &f) { return BmpFromPalette1555(d, &f.indices, &f.side, f.palette); },
     IMGFMT_A1R5G5B5, 8, {0x0000, 0xFE01, 0x88CA, 0x88CA, 0x7E01, 0x8000}},
    {"4444", [](BITMAP *d, const PaletteFixture &f) { return BmpFromPalette4444(d, &f.indices, &f.side, f.palette); },
     IMGFMT_A4R4G4B4, 8, {0x0000, 0xAF80, 0xF135, 0x7135, 0x0F80, 0x1000}},
    {"8888", [](BITMAP *d, const PaletteFixture &f) { return BmpFromPalette8888(d, &f.indices, f.palette); },
     IMGFMT_A8R8G8B8, 12, {0xFF000000, 0xFFFF8008, 0xFF123456, 0xFF123456, 0xFFFF8008, 0xFF000000}},
};

TEST(BitmapPalette, BuildersConvertEveryPixelThroughThePalette) {
  PaletteFixture f;
  for (const Builder &b : kBuilders) {
    SCOPED_TRACE(b.name);
    OwnedBitmap out;
    ASSERT_EQ(b.build(&out, f), 0);
    EXPECT_EQ(out.type, b.type);
    EXPECT_EQ(out.width, 3);
    EXPECT_EQ(out.height, 2);
    EXPECT_EQ(out.pitch, b.pitch);  // 16-bit rows rounded up to 4 bytes
    // Pixels are read through the pitch, so the two padding bytes after each 6-byte row of a
    // 16-bit result are not compared.
    for (int i = 0; i < 6; i++)
      EXPECT_EQ(Pixel(out, i % 3, i / 3), b.expected[i]) << "pixel " << i;
  }
}

// A 32-bit word of the result lies in memory as blue, green, red, alpha,
// the layout every other A8R8G8B8 bitmap uses.
TEST(BitmapPalette, ThirtyTwoBitResultHasTheUsualByteOrder) {
  PaletteFixture f;
  OwnedBitmap out;
  ASSERT_EQ(BmpFromPalette8888(&out, &f.indices, f.palette), 0);
  const uint8_t expected[4] = {0x08, 0x80, 0xFF, 0xFF};
  // Offset 4 is the second pixel, which has index 1. Comparing bytes rather than a whole word
  // fixes the order in memory.
  EXPECT_EQ(memcmp(out.pixels + 4, expected, 4), 0);
}

TEST(BitmapPalette, UnfitInputsAreRefusedAndLeaveNothing) {
  PaletteFixture f;
  OwnedBitmap wide, rgb;
  BmpCreate(&wide, 4, 2, IMGFMT_L8);
  BmpCreate(&rgb, 3, 2, IMGFMT_R8G8B8);
  struct Case {
    const char *what;
    std::function<int(BITMAP *)> build;
  } cases[] = {
      {"no palette", [&](BITMAP *d) { return BmpFromPalette565(d, &f.indices, nullptr); }},
      {"24-bit source", [&](BITMAP *d) { return BmpFromPalette8888(d, &rgb, f.palette); }},
      {"no mask", [&](BITMAP *d) { return BmpFromPalette1555(d, &f.indices, nullptr, f.palette); }},
      {"mask of another size", [&](BITMAP *d) { return BmpFromPalette1555(d, &f.indices, &wide, f.palette); }},
      {"24-bit alpha", [&](BITMAP *d) { return BmpFromPalette4444(d, &f.indices, &rgb, f.palette); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // A newly zeroed record for each case means that pixels found afterwards could only come from
    // the refused builder.
    OwnedBitmap out;
    EXPECT_EQ(c.build(&out), -1);
    EXPECT_EQ(out.pixels, nullptr);
  }
}

TEST(BitmapPalette, GreyPaletteMakesIndicesIntoGreys) {
  uint8_t palette[768];
  BmpGreyPalette(palette);
  const uint8_t src[3] = {0, 0x80, 0xFF};
  uint8_t rgb[9];
  // Each index expands to three bytes, so three indices fill all 9. Index 0x80 reads palette bytes
  // 384 to 386, which must all be 0x80.
  BmpRowPaletteToRgb(rgb, src, 3, palette);
  const uint8_t expected[9] = {0, 0, 0, 0x80, 0x80, 0x80, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(memcmp(rgb, expected, 9), 0);
}

}  // namespace
