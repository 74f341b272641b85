/*
 * Exercises image buffers and their Targa reader and writer: creation, filling, views, flipping
 * and counting first, then round trips, exact file bytes and refused input. ImagePtr frees what
 * the tests create, and a sub-view points into the pixels of its source, so the source is declared
 * first and outlives it. Rows are pitch bytes apart in memory, which is why the helpers step by
 * pitch and compare only the used part of each row.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Src/Image.h"
#include "TgaFixture.h"
#include "platform/sys/PlatFs.h"
#include "support/TestSupport.h"

namespace {

// Views go through ImgFree as well, so tests can hold owning images and views in the same pointer
// type.
struct ImageDeleter {
  void operator()(IMAGE *image) const { ImgFree(image); }
};
using ImagePtr = std::unique_ptr<IMAGE, ImageDeleter>;

// The palette may stay null even for a colour-mapped file; the parser then still returns the
// image.
ImagePtr Parse(const std::vector<uint8_t> &bytes, uint8_t *palette = nullptr) {
  return ImagePtr(ImgParseTga(bytes.data(), bytes.size(), palette));
}

// Gives the first byte of the pixel, with row 0 being the first row in memory. There is no range
// check, so x and y must lie inside the image.
uint8_t *Pixel(IMAGE *image, int x, int y) {
  return image->pixels + y * image->pitch + x * image->bytesPerPixel;
}

// Distinct bytes in every pixel, padding left alone.
void FillPattern(IMAGE *image) {
  // Steps of 17 per row and 5 per byte make swapped rows or channels show up. In the largest
  // pattern used here, 5 by 3 with four bytes per pixel, the values run from 1 to 130 without a
  // repeat or a wrap.
  for (int y = 0; y < image->height; y++)
    for (int x = 0; x < image->width * image->bytesPerPixel; x++)
      image->pixels[y * image->pitch + x] = (uint8_t)(17 * y + 5 * x + 1);
}

// Padding bytes are never set by the pattern, so a comparison of whole pitches could fail on equal
// images. The type check comes first because the row length is taken from the first image alone.
bool SamePixels(const IMAGE *a, const IMAGE *b) {
  if (a->width != b->width || a->height != b->height || a->type != b->type)
    return false;
  for (int y = 0; y < a->height; y++)
    if (memcmp(a->pixels + y * a->pitch, b->pixels + y * b->pitch, a->width * a->bytesPerPixel))
      return false;
  return true;
}

}  // namespace

// Three pixels of two bytes need 6 bytes and get a pitch of 8, while three of three bytes need 9
// and get 12.
TEST(Image, CreateRoundsPitchToFourBytes) {
  struct Case {
    int width, type, pitch, bpp;
  } cases[] = {
      {1, IMGFMT_R8G8B8, 4, 3},    {3, IMGFMT_R8G8B8, 12, 3}, {5, IMGFMT_P8, 8, 1},
      {3, IMGFMT_R5G6B5, 8, 2},    {2, IMGFMT_A8R8G8B8, 8, 4}, {4, IMGFMT_L8, 4, 1},
      {1, IMGFMT_A4R4G4B4, 4, 2},
  };
  for (const Case &c : cases) {
    ImagePtr image(ImgCreate(c.width, 2, c.type));
    ASSERT_TRUE(image) << c.width << " " << c.type;
    EXPECT_EQ(c.pitch, image->pitch) << c.width << " " << c.type;
    EXPECT_EQ(c.bpp, image->bytesPerPixel);
    EXPECT_EQ(IMG_OWNSPIXELS, image->flags);
    // The pixels start right behind the header in the same block, so freeing the image releases
    // both together.
    EXPECT_EQ((uint8_t *)(image.get() + 1), image->pixels);
  }
}

TEST(Image, CreateRefusesBadSizesAndTypes) {
  EXPECT_EQ(nullptr, ImgCreate(0, 1, IMGFMT_L8));
  EXPECT_EQ(nullptr, ImgCreate(1, -1, IMGFMT_L8));
  EXPECT_EQ(nullptr, ImgCreate(1, 1, 10));
  EXPECT_EQ(nullptr, ImgCreate(1, 1, -1));
  // The size here is 2^34 bytes, which wraps to 0 in 32 bits; an unchecked product would lead to a
  // tiny block behind a huge image.
  EXPECT_EQ(nullptr, ImgCreate(65536, 65536, IMGFMT_A8R8G8B8));
  // A view allocates no pixels, but its pitch must still fit: 0x7FFFFFFF times 4 overflows an int.
  EXPECT_EQ(nullptr, ImgCreateView(0x7FFFFFFF, 2, IMGFMT_A8R8G8B8, nullptr));
}

// One-, two- and four-byte pixels take the low bytes of the value, lowest first, so 0x1234AB
// leaves just AB in a one-byte pixel. Three-byte pixels run the other way: 0x112233 is stored as
// 11 22 33.
TEST(Image, FillStoresValueByBytesPerPixel) {
  struct Case {
    int type;
    uint32_t value;
    std::vector<uint8_t> pixel;
  } cases[] = {
      {IMGFMT_L8, 0x1234AB, {0xAB}},
      {IMGFMT_R5G6B5, 0x1234, {0x34, 0x12}},
      {IMGFMT_R8G8B8, 0x112233, {0x11, 0x22, 0x33}},
      {IMGFMT_A8R8G8B8, 0x11223344, {0x44, 0x33, 0x22, 0x11}},
  };
  for (const Case &c : cases) {
    ImagePtr image(ImgCreate(3, 2, c.type));
    ImgFill(image.get(), c.value);
    for (int y = 0; y < 2; y++)
      for (int x = 0; x < 3; x++)
        EXPECT_EQ(0, memcmp(c.pixel.data(), Pixel(image.get(), x, y), c.pixel.size()))
            << "type " << c.type << " at " << x << "," << y;
  }
}

TEST(Image, FillOfSubViewStaysInsideIt) {
  ImagePtr image(ImgCreate(4, 4, IMGFMT_L8));
  // Cleared first because the count below relies on every other pixel being zero.
  ImgFill(image.get(), 0);
  ImagePtr view(ImgCreateSubView(image.get(), 2, 3, 3, 3));  // bottom-right corner
  ASSERT_TRUE(view);
  ImgFill(view.get(), 9);
  // The view starts at byte 14 of 16 and is two pixels wide, but its pitch is 4. A fill over whole
  // pitches would run past the end of the buffer.
  EXPECT_EQ(2, ImgCountNonZero(image.get()));
  EXPECT_EQ(9, *Pixel(image.get(), 2, 3));
  EXPECT_EQ(9, *Pixel(image.get(), 3, 3));
}

// The arguments are left, top, right and bottom with both corners included, so 2,3 to 2,3 is one
// pixel and 0,0 to 4,3 is the whole 5 by 4 image.
TEST(Image, SubViewPointsAtInclusiveRectangle) {
  ImagePtr image(ImgCreate(5, 4, IMGFMT_R8G8B8));
  ImagePtr dot(ImgCreateSubView(image.get(), 2, 3, 2, 3));
  ASSERT_TRUE(dot);
  EXPECT_EQ(1, dot->width);
  EXPECT_EQ(1, dot->height);
  EXPECT_EQ(Pixel(image.get(), 2, 3), dot->pixels);
  // The pitch is inherited from the source, not rounded up from the view's own width; otherwise
  // stepping down a row would land in the wrong place.
  EXPECT_EQ(image->pitch, dot->pitch);
  EXPECT_EQ(IMG_VIEW, dot->flags);

  ImagePtr whole(ImgCreateSubView(image.get(), 0, 0, 4, 3));
  ASSERT_TRUE(whole);
  EXPECT_EQ(5, whole->width);
  EXPECT_EQ(4, whole->height);
}

TEST(Image, SubViewRefusesRectanglesOutsideTheImage) {
  ImagePtr image(ImgCreate(5, 4, IMGFMT_L8));
  // Right 5 and bottom 4 are each one past the last valid index of the 5 by 4 image, and the last
  // two rectangles have their corners reversed.
  int rects[][4] = {{-1, 0, 2, 2}, {0, -1, 2, 2}, {0, 0, 5, 3}, {0, 0, 4, 4},
                    {3, 0, 2, 2},  {0, 3, 2, 2}};
  ImagePtr view(ImgCreateSubView(image.get(), 1, 1, 2, 2));
  uint8_t *before = view->pixels;
  for (auto &r : rects) {
    EXPECT_EQ(nullptr, ImgCreateSubView(image.get(), r[0], r[1], r[2], r[3]))
        << r[0] << "," << r[1] << " " << r[2] << "," << r[3];
    // A refused move must leave the view usable where it was, so the pixel pointer is checked
    // after each failure.
    EXPECT_EQ(-1, ImgSetSubView(view.get(), image.get(), r[0], r[1], r[2], r[3]));
    EXPECT_EQ(before, view->pixels);
  }
  EXPECT_EQ(-1, ImgSetSubView(image.get(), image.get(), 0, 0, 1, 1));  // not a view
}

TEST(Image, ViewsAndSetPixels) {
  uint8_t a[16], b[16];
  // The pitch of a view over foreign memory is rounded as well: 3 one-byte pixels make rows of 4,
  // so the caller's buffer must hold 8 bytes here.
  ImagePtr view(ImgCreateView(3, 2, IMGFMT_L8, a));
  ASSERT_TRUE(view);
  EXPECT_EQ(4, view->pitch);
  ImgSetPixels(view.get(), b);
  EXPECT_EQ(b, view->pixels);
  ImagePtr owner(ImgCreate(3, 2, IMGFMT_L8));
  uint8_t *own = owner->pixels;
  // An owning image keeps its pixels and ignores the new pointer without reporting it.
  ImgSetPixels(owner.get(), b);
  EXPECT_EQ(own, owner->pixels);
}

TEST(Image, FlipAndCopyFlippedReverseRows) {
  ImagePtr image(ImgCreate(2, 3, IMGFMT_R5G6B5));
  FillPattern(image.get());
  ImagePtr copy(ImgCreate(2, 3, IMGFMT_R5G6B5));
  // The copy is taken before the image is flipped in place, so both must end up with the same
  // rows.
  ASSERT_EQ(0, ImgCopyFlipped(copy.get(), image.get()));
  ASSERT_EQ(0, ImgFlipVertical(image.get()));
  EXPECT_TRUE(SamePixels(image.get(), copy.get()));
  EXPECT_EQ(0, memcmp(Pixel(image.get(), 0, 0), Pixel(copy.get(), 0, 0), 4));
  // A second flip restores the original order, so row 2 now matches row 0 of the copy. With three
  // rows the middle one stays where it is.
  ASSERT_EQ(0, ImgFlipVertical(image.get()));
  EXPECT_EQ(0, memcmp(Pixel(image.get(), 0, 2), Pixel(copy.get(), 0, 0), 4));
  EXPECT_EQ(0, memcmp(Pixel(image.get(), 0, 1), Pixel(copy.get(), 0, 1), 4));

  ImagePtr taller(ImgCreate(2, 4, IMGFMT_R5G6B5));
  ImagePtr wider(ImgCreate(3, 3, IMGFMT_R5G6B5));
  EXPECT_EQ(-1, ImgCopyFlipped(taller.get(), image.get()));
  EXPECT_EQ(-1, ImgCopyFlipped(wider.get(), image.get()));
}

TEST(Image, CountNonZeroOnlyForOneBytePixels) {
  ImagePtr grey(ImgCreate(3, 3, IMGFMT_L8));
  ImgFill(grey.get(), 0);
  *Pixel(grey.get(), 0, 0) = 1;
  *Pixel(grey.get(), 2, 2) = 255;
  grey->pixels[3] = 7;  // row padding does not count
  EXPECT_EQ(2, ImgCountNonZero(grey.get()));
  ImagePtr wide(ImgCreate(3, 3, IMGFMT_R5G6B5));
  ImgFill(wide.get(), 0xFFFF);
  // Every pixel is non-zero here, yet the answer is 0 because the pixels are two bytes wide.
  EXPECT_EQ(0, ImgCountNonZero(wide.get()));
}

TEST(ImageTga, WriteAndReadBackEveryWrittenType) {
  TmbTempDir dir;
  uint8_t palette[768], readPalette[768];
  // The cast wraps, so entry 37 is 259 - 256 = 3; neighbouring bytes still differ and a shifted
  // palette is noticed.
  for (int i = 0; i < 768; i++)
    palette[i] = (uint8_t)(i * 7);
  for (int type : {IMGFMT_P8, IMGFMT_A8R8G8B8, IMGFMT_R8G8B8, IMGFMT_L8}) {
    SCOPED_TRACE(type);
    ImagePtr image(ImgCreate(5, 3, type));
    FillPattern(image.get());
    std::string path = dir.File("t" + std::to_string(type) + ".tga");
    ASSERT_EQ(0, ImgWriteTga(image.get(), path.c_str(), palette));
    // Cleared so that the palette comparison can pass only if the loader filled it.
    memset(readPalette, 0, sizeof readPalette);
    ImagePtr back(ImgLoadTga(path.c_str(), readPalette));
    ASSERT_TRUE(back);
    EXPECT_TRUE(SamePixels(image.get(), back.get()));
    if (type == IMGFMT_P8) {
      EXPECT_EQ(0, memcmp(palette, readPalette, 768));
    }
  }
}

TEST(ImageTga, WrittenFileIsBottomUpBlueGreenRed) {
  TmbTempDir dir;
  ImagePtr image(ImgCreate(2, 2, IMGFMT_R8G8B8));
  const uint8_t rows[2][6] = {{1, 2, 3, 4, 5, 6}, {10, 20, 30, 40, 50, 60}};
  memcpy(Pixel(image.get(), 0, 0), rows[0], 6);
  memcpy(Pixel(image.get(), 0, 1), rows[1], 6);
  std::string path = dir.File("rgb.tga");
  ASSERT_EQ(0, ImgWriteTga(image.get(), path.c_str(), nullptr));
  std::string file = TmbReadFile(path);
  const uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 8};
  // The second row comes first and each pixel is reversed, so 10, 20, 30 becomes 30, 20, 10. Rows
  // take 6 bytes in the file although the pitch is 8 in memory, hence 18 + 12 = 30 bytes.
  const uint8_t body[12] = {30, 20, 10, 60, 50, 40, 3, 2, 1, 6, 5, 4};
  ASSERT_EQ(30u, file.size());
  EXPECT_EQ(0, memcmp(header, file.data(), 18));
  EXPECT_EQ(0, memcmp(body, file.data() + 18, 12));
}

TEST(ImageTga, WriterRefusesBeforeTouchingTheFile) {
  TmbTempDir dir;
  std::string path = dir.File("keep.tga");
  ASSERT_TRUE(TmbWriteFile(path, std::string("old contents")));
  for (int type : {IMGFMT_UNUSED0, IMGFMT_R5G6B5, IMGFMT_A1R5G5B5, IMGFMT_A4R4G4B4}) {
    ImagePtr image(ImgCreate(2, 2, type));
    ImgFill(image.get(), 0);
    EXPECT_EQ(-1, ImgWriteTga(image.get(), path.c_str(), nullptr)) << type;
  }
  ImagePtr mapped(ImgCreate(2, 2, IMGFMT_P8));
  EXPECT_EQ(-1, ImgWriteTga(mapped.get(), path.c_str(), nullptr));  // no palette
  uint8_t unread[1];
  // The buffer holds a single byte, so the width must be refused before any pixel is read. Targa
  // sizes are 16-bit fields, which end at 65535.
  ImagePtr huge(ImgCreateView(70000, 1, IMGFMT_L8, unread));
  EXPECT_EQ(-1, ImgWriteTga(huge.get(), path.c_str(), nullptr));  // width does not fit
  EXPECT_EQ("old contents", TmbReadFile(path));

  ImagePtr missingFolder(ImgCreate(1, 1, IMGFMT_L8));
  EXPECT_EQ(-1, ImgWriteTga(missingFolder.get(), dir.File("no/such/dir.tga").c_str(), nullptr));
}

TEST(ImageTga, FailedWriteKeepsTheOldFile) {
  TmbTempDir dir;
  std::string path = dir.File("keep.tga");
  ASSERT_TRUE(TmbWriteFile(path, std::string("old contents")));
  ImagePtr image(ImgCreate(2, 2, IMGFMT_L8));
  ImgFill(image.get(), 1);
  // The hook reports half the bytes as written, which imitates a full disk. The check after it is
  // an EXPECT, so a failure there still reaches the line that removes the hook.
  PlatFsSetWriteHook([](int, const void *, size_t n) -> long { return (long)n / 2; });
  EXPECT_EQ(-1, ImgWriteTga(image.get(), path.c_str(), nullptr));
  PlatFsSetWriteHook(nullptr);
  EXPECT_EQ("old contents", TmbReadFile(path));
  EXPECT_EQ(0, ImgWriteTga(image.get(), path.c_str(), nullptr));
  // 18 header bytes and 4 grey pixels.
  EXPECT_EQ(22u, TmbReadFile(path).size());
}

// Red moves up one bit, green gets a zero as its new lowest bit and the top bit is dropped. So
// 0x7C00 becomes 0xF800, 0x8000 becomes 0, and full white ends as 0xFFDF rather than 0xFFFF.
TEST(ImageTga, SixteenBitPixelsBecomeR5G6B5) {
  struct Case {
    uint16_t file, image;
  } cases[] = {{0xFFFF, 0xFFDF}, {0x7C00, 0xF800}, {0x03E0, 0x07C0},
               {0x001F, 0x001F}, {0x8000, 0x0000}, {0x0421, 0x0841}};
  for (const Case &c : cases) {
    TgaFixture f;
    f.depth = 16;
    f.pixels = {(uint8_t)c.file, (uint8_t)(c.file >> 8)};
    ImagePtr image = Parse(f.Bytes());
    ASSERT_TRUE(image);
    EXPECT_EQ(IMGFMT_R5G6B5, image->type);
    uint16_t v;
    memcpy(&v, image->pixels, 2);
    EXPECT_EQ(c.image, v) << std::hex << c.file;
  }
}

TEST(ImageTga, ReadsTypesAndSkipsIdentificationAndMap) {
  TgaFixture grey;
  grey.imageType = 3;
  grey.depth = 8;
  grey.idLength = 5;
  grey.width = 1;
  grey.height = 2;
  grey.pixels = {11, 22};  // bottom row first
  ImagePtr g = Parse(grey.Bytes());
  ASSERT_TRUE(g);
  EXPECT_EQ(IMGFMT_L8, g->type);
  EXPECT_EQ(22, g->pixels[0]);
  EXPECT_EQ(11, g->pixels[g->pitch]);

  uint8_t palette[768] = {};
  ImagePtr m = Parse(TgaMappedFixture().Bytes(), palette);
  ASSERT_TRUE(m);
  EXPECT_EQ(IMGFMT_P8, m->type);
  EXPECT_EQ(7, m->pixels[0]);
  EXPECT_EQ(200, m->pixels[1]);
  const uint8_t entry7[3] = {21, 14, 7};  // red, green, blue
  // Entry 7 starts at byte 7 x 3 = 21 of the palette.
  EXPECT_EQ(0, memcmp(entry7, palette + 21, 3));

  TgaFixture argb;  // a true-colour file may carry a map of another entry size
  argb.depth = 32;
  argb.mapType = 1;
  argb.mapLength = 2;
  argb.mapEntryBits = 32;
  // Two entries of 32 bits are 8 bytes to skip. Assuming three-byte entries would skip 6 and put
  // 0xEE into the pixels.
  argb.map.assign(8, 0xEE);
  argb.pixels = {1, 2, 3, 4};
  ImagePtr a = Parse(argb.Bytes());
  ASSERT_TRUE(a);
  EXPECT_EQ(IMGFMT_A8R8G8B8, a->type);
  EXPECT_EQ(0, memcmp(argb.pixels.data(), a->pixels, 4));
}

TEST(ImageTga, RefusesUnsupportedKinds) {
  struct Case {
    const char *what;
    TgaFixture file;
  };
  std::vector<Case> cases;
  TgaFixture rle;
  rle.imageType = 10;
  rle.pixels = {1, 2, 3};
  cases.push_back({"run-length", rle});
  TgaFixture shortMap = TgaMappedFixture();
  shortMap.mapLength = 255;
  // The map data is resized along with the count, so the refusal comes from the count and not from
  // missing bytes.
  shortMap.map.resize(255 * 3);
  cases.push_back({"255 map entries", shortMap});
  TgaFixture map16 = TgaMappedFixture();
  map16.mapEntryBits = 16;
  map16.map.resize(512);
  cases.push_back({"16-bit map entries", map16});
  TgaFixture noMapType = TgaMappedFixture();
  noMapType.mapType = 0;
  cases.push_back({"mapped without map", noMapType});
  TgaFixture grey16;
  grey16.imageType = 3;
  grey16.depth = 16;
  grey16.pixels = {1, 2};
  cases.push_back({"16-bit grey", grey16});
  TgaFixture true8;
  true8.depth = 8;
  true8.pixels = {1};
  cases.push_back({"8-bit true colour", true8});
  TgaFixture zero;
  zero.width = 0;
  cases.push_back({"zero width", zero});
  for (const Case &c : cases)
    EXPECT_FALSE(Parse(c.file.Bytes())) << c.what;
}

TEST(ImageTga, RefusesEveryTruncation) {
  TgaFixture rgb;
  rgb.width = 3;
  rgb.height = 2;
  rgb.idLength = 2;
  rgb.pixels.assign(18, 0x55);
  for (const std::vector<uint8_t> &good : {rgb.Bytes(), TgaMappedFixture().Bytes()}) {
    // The whole file must parse first, or the refusals below would prove nothing about the cut.
    ASSERT_TRUE(Parse(good));
    for (size_t n = 0; n < good.size(); n++) {
      // Each prefix is copied to a vector of exactly that size, so a read past the cut also leaves
      // the vector. The loop begins with an empty buffer.
      std::vector<uint8_t> cut(good.begin(), good.begin() + n);
      EXPECT_FALSE(ImgParseTga(cut.data(), cut.size(), nullptr)) << n;
    }
  }
}

TEST(ImageTga, MissingOrEmptyFileGivesNull) {
  TmbTempDir dir;
  EXPECT_EQ(nullptr, ImgLoadTga(dir.File("missing.tga").c_str(), nullptr));
  ASSERT_TRUE(TmbWriteFile(dir.File("empty.tga"), std::string()));
  EXPECT_EQ(nullptr, ImgLoadTga(dir.File("empty.tga").c_str(), nullptr));
}
