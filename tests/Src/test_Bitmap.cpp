/*
 * Checks BITMAP records byte by byte, from creation, clearing, views and block copies to reading
 * and writing TGA data. Bitmaps that own pixels are held as OwnedBitmap, so an ASSERT that leaves
 * a test early still frees them. At() finds a pixel through the pitch and pixel size, and
 * FillPattern supplies bytes that differ from one another where a test must notice misplaced data.
 * TGA input comes from TgaFixture in memory or from files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Src/Bitmap.h"
#include "TgaFixture.h"
#include "support/TestSupport.h"

namespace {

// Frees the bitmap's pixels when the test ends.
struct OwnedBitmap : BITMAP {
  // The record is zeroed first so that the destructor's BmpFree finds defined fields even if the
  // test never creates the bitmap.
  OwnedBitmap() { BmpZero(this); }
  ~OwnedBitmap() { BmpFree(this); }
};

uint8_t *At(BITMAP *b, int x, int y) { return b->pixels + y * b->pitch + x * b->bytesPerPixel; }

void FillPattern(BITMAP *b) {
  // Because 3 is odd, the byte values repeat only after 256 bytes, far more than the bitmaps here
  // hold.
  for (int i = 0; i < b->pitch * b->height; i++)
    b->pixels[i] = (uint8_t)(3 * i + 1);
}

}  // namespace

TEST(Bitmap, CreateUsesUnroundedPitch) {
  OwnedBitmap b;
  ASSERT_EQ(0, BmpCreate(&b, 3, 2, IMGFMT_R8G8B8));
  EXPECT_EQ(9, b.pitch);
  EXPECT_EQ(3, b.bytesPerPixel);
  EXPECT_EQ(nullptr, b.rowTable);
  EXPECT_EQ(nullptr, b.palette);

  OwnedBitmap bad;
  // The stale width shows that a refused create resets the record instead of leaving old fields in
  // it.
  bad.width = 99;
  EXPECT_EQ(BMP_ERR_CREATE, BmpCreate(&bad, 0, 2, IMGFMT_L8));
  EXPECT_EQ(0, bad.width);
  EXPECT_EQ(BMP_ERR_CREATE, BmpCreate(&bad, 2, 2, 12));
  // This needs 65536 x 4 x 65536 = 2^34 bytes, which a 32-bit product would wrap to 0.
  EXPECT_EQ(BMP_ERR_CREATE, BmpCreate(&bad, 65536, 65536, IMGFMT_A8R8G8B8));
}

TEST(Bitmap, ClearWritesEveryPixel) {
  // Two-byte pixels take the low 16 bits, low byte first; 24-bit pixels repeat the low byte three
  // times; 8-bit pixels keep the low byte, so 0x1FF is stored as 0xFF.
  struct Case {
    int type;
    uint32_t value;
    std::vector<uint8_t> pixel;
  } cases[] = {
      {IMGFMT_R5G6B5, 0x1234, {0x34, 0x12}},
      {IMGFMT_A8R8G8B8, 0xA1B2C3D4, {0xD4, 0xC3, 0xB2, 0xA1}},
      {IMGFMT_R8G8B8, 0x7F, {0x7F, 0x7F, 0x7F}},
      {IMGFMT_L8, 0x1FF, {0xFF}},
  };
  for (const Case &c : cases) {
    OwnedBitmap b;
    ASSERT_EQ(0, BmpCreate(&b, 3, 2, c.type));
    b.bytesPerPixel = 0;  // refreshed from the type
    BmpClear(&b, c.value);
    for (int y = 0; y < 2; y++)
      for (int x = 0; x < 3; x++)
        EXPECT_EQ(0, memcmp(c.pixel.data(), At(&b, x, y), c.pixel.size())) << c.type;
  }
}

TEST(Bitmap, SubRectViewsAndClearsOnlyItsRectangle) {
  OwnedBitmap b;
  ASSERT_EQ(0, BmpCreate(&b, 4, 3, IMGFMT_R5G6B5));
  BmpClear(&b, 0);
  uint8_t palette[768];
  b.palette = palette;
  // A plain BITMAP, not an OwnedBitmap: the view points into the middle of b's pixels and must not
  // free them.
  BITMAP sub;
  // The 3 x 2 request starting at (2, 2) in a 4 x 3 bitmap is clipped to the 2 x 1 pixels that
  // exist.
  ASSERT_EQ(0, BmpSubRect(&sub, &b, 2, 2, 3, 2));  // bottom-right corner
  EXPECT_EQ(2, sub.width);
  EXPECT_EQ(1, sub.height);
  EXPECT_EQ(b.pitch, sub.pitch);
  EXPECT_EQ(palette, sub.palette);
  EXPECT_EQ(At(&b, 2, 2), sub.pixels);
  BmpClear(&sub, 0xFFFF);
  int set = 0;
  for (int i = 0; i < b.pitch * b.height; i++)
    set += b.pixels[i] != 0;
  // Two pixels of two bytes each; a larger count would mean the clear ran past the clipped view.
  EXPECT_EQ(4, set);

  // The first rectangle starts left of the bitmap; the others have zero width or height, which is
  // refused rather than made into an empty view.
  int outside[][4] = {{-1, 0, 1, 1}, {0, 0, 4, 0}, {0, 0, 0, 3}, {2, 0, 1, 0}, {0, 2, 0, 1}};
  for (auto &r : outside)
    EXPECT_EQ(-1, BmpSubRect(&sub, &b, r[0], r[1], r[2], r[3])) << r[0] << r[1] << r[2] << r[3];
}

TEST(Bitmap, RowTableIsBuiltOnce) {
  OwnedBitmap b;
  ASSERT_EQ(0, BmpCreate(&b, 3, 4, IMGFMT_L8));
  ASSERT_EQ(0, BmpBuildRowTable(&b));
  for (int i = 0; i < 4; i++)
    EXPECT_EQ(b.pixels + 3 * i, b.rowTable[i]);
  EXPECT_EQ(-1, BmpBuildRowTable(&b));
}

TEST(Bitmap, CopyRectCountsColumnsInBytes) {
  OwnedBitmap src, dst;
  ASSERT_EQ(0, BmpCreate(&src, 3, 3, IMGFMT_R5G6B5));
  ASSERT_EQ(0, BmpCreate(&dst, 4, 4, IMGFMT_R5G6B5));
  FillPattern(&src);
  BmpClear(&dst, 0);
  // Both ends are inclusive and x is a byte offset: columns 2..5 are 4 bytes, which is two 16-bit
  // pixels.
  ASSERT_EQ(0, BmpCopyRect(&dst, 2, 1, &src, 2, 1, 5, 2));  // pixels 1..2 of rows 1..2
  EXPECT_EQ(0, memcmp(At(&dst, 1, 1), At(&src, 1, 1), 4));
  EXPECT_EQ(0, memcmp(At(&dst, 1, 2), At(&src, 1, 2), 4));
  EXPECT_EQ(0, *(uint16_t *)At(&dst, 0, 1));
  EXPECT_EQ(0, *(uint16_t *)At(&dst, 3, 1));

  // A source row is 3 x 2 = 6 bytes, so column 6 is the first one outside. A destination row is 8
  // bytes, so two bytes placed at 7 would need column 8.
  struct Case {
    int dx, dy, sx0, sy0, sx1, sy1;
  } refused[] = {
      {0, 0, 0, 0, 6, 0},   // past the source row
      {0, 0, 0, 0, 0, 3},   // past the source rows
      {0, 0, -1, 0, 1, 0},  // before the source
      {0, 0, 3, 0, 2, 0},   // inverted
      {7, 0, 0, 0, 1, 0},   // past the destination row
      {0, 3, 0, 0, 1, 1},   // past the destination rows
      {-2, 0, 0, 0, 1, 0},  // before the destination
  };
  for (const Case &c : refused)
    EXPECT_EQ(-1, BmpCopyRect(&dst, c.dx, c.dy, &src, c.sx0, c.sy0, c.sx1, c.sy1))
        << c.dx << " " << c.dy << " " << c.sx0 << " " << c.sx1;
}

TEST(BitmapTga, LoadKeepsUnroundedPitchAndTopDownRows) {
  TgaFixture f;
  f.width = 3;
  f.height = 2;
  for (int i = 0; i < 18; i++)
    f.pixels.push_back((uint8_t)i);
  std::vector<uint8_t> bytes = f.Bytes();
  OwnedBitmap b;
  ASSERT_EQ(0, BmpParseTga(&b, bytes.data(), bytes.size(), nullptr));
  EXPECT_EQ(9, b.pitch);
  EXPECT_EQ(IMGFMT_R8G8B8, b.type);
  const uint8_t topLeft[3] = {11, 10, 9};  // file row 1, reversed to red first
  EXPECT_EQ(0, memcmp(topLeft, b.pixels, 3));

  IMAGE *image = ImgParseTga(bytes.data(), bytes.size(), nullptr);
  ASSERT_TRUE(image);
  EXPECT_EQ(12, image->pitch);
  // Only the first row is compared, because the second starts at byte 9 in one buffer and at byte
  // 12 in the other.
  EXPECT_EQ(0, memcmp(b.pixels, image->pixels, 9));
  ImgFree(image);
}

TEST(BitmapTga, RoundTripOfWrittenTypes) {
  TmbTempDir dir;
  // The three loads share readPalette and it is compared once after the loop, so no later load may
  // spoil what was read.
  uint8_t palette[768], readPalette[768] = {};
  for (int i = 0; i < 768; i++)
    palette[i] = (uint8_t)(255 - i);
  for (int type : {IMGFMT_P8, IMGFMT_R8G8B8, IMGFMT_L8}) {
    OwnedBitmap b, back;
    ASSERT_EQ(0, BmpCreate(&b, 3, 2, type));
    FillPattern(&b);
    std::string path = dir.File("b.tga");
    ASSERT_EQ(0, BmpWriteTga(&b, path.c_str(), palette)) << type;
    ASSERT_EQ(0, BmpLoadTga(&back, path.c_str(), readPalette, 0)) << type;
    EXPECT_EQ(type, back.type);
    EXPECT_EQ(0, memcmp(b.pixels, back.pixels, b.pitch * b.height)) << type;
  }
  EXPECT_EQ(0, memcmp(palette, readPalette, 768));
}

TEST(BitmapTga, RefusalsLeaveRecordZeroAndFileUntouched) {
  TmbTempDir dir;
  std::string path = dir.File("keep.tga");
  // The old text shows whether a refused write has already truncated the file, so the type must be
  // checked before opening it.
  ASSERT_TRUE(TmbWriteFile(path, std::string("old")));
  OwnedBitmap argb;
  ASSERT_EQ(0, BmpCreate(&argb, 2, 2, IMGFMT_A8R8G8B8));
  EXPECT_EQ(-1, BmpWriteTga(&argb, path.c_str(), nullptr));
  EXPECT_EQ("old", TmbReadFile(path));

  OwnedBitmap b;
  b.width = 5;
  // The same three-byte file now serves as bad input, being shorter than the 18-byte TGA header.
  EXPECT_EQ(-1, BmpLoadTga(&b, path.c_str(), nullptr, 0));
  EXPECT_EQ(0, b.width);
  EXPECT_EQ(nullptr, b.pixels);
  EXPECT_EQ(-1, BmpLoadTga(&b, dir.File("missing.tga").c_str(), nullptr, 0));

  std::vector<uint8_t> mapped = TgaMappedFixture().Bytes();
  // The full file is 18 + 768 + 2 = 788 bytes; without its last byte the header and map are still
  // whole but one pixel is missing.
  mapped.pop_back();
  EXPECT_EQ(-1, BmpParseTga(&b, mapped.data(), mapped.size(), nullptr));
  EXPECT_EQ(nullptr, b.pixels);
}
