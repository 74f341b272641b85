/*
 * Checks how a terrain gets its heights from files in a temporary folder. TerLoadElevation takes a
 * raw float ".elv" when it is acceptable, else a TGA picture, else a flat default. A converted
 * picture is also written out as an ".elv", which TerParseElv must read back to the same heights.
 * The helpers write files whose values tell their row and column, so a flipped, shifted or wrongly
 * chosen source shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Graphics/Terrain.h"
#include "Graphics/TerrainLoad.h"
#include "platform/sys/PlatFs.h"
#include "Src/Bitmap.h"
#include "support/TestSupport.h"
#include "TerrainFixture.h"

namespace {

// An ".elv" of verts x verts values; value(row, x), the first row being the terrain's last.
std::string ElvBytes(int verts, float (*value)(int row, int x)) {
  std::string bytes;
  for (int row = 0; row < verts; row++)
    for (int x = 0; x < verts; x++) {
      float v = value(row, x);
      // The floats go in as raw bytes in the machine's own order, with no header.
      bytes.append((const char *)&v, 4);
    }
  return bytes;
}

// Row 32, column 5 gives 32005. These whole numbers, and their halves, are exact in a float, so
// the tests can compare with EXPECT_EQ.
float ElvValue(int row, int x) { return (float)(row * 1000 + x); }

// Pixel (x, picture row y), top row first, byte b: x + 2y + 50b (mod 256).
uint8_t PictureByte(int x, int y, int b) { return (uint8_t)(x + 2 * y + 50 * b); }

void WritePicture(const std::string &path, int width, int height, int type) {
  BITMAP image;
  // A failed ASSERT leaves only this helper; the calling test runs on, already marked as failed.
  ASSERT_EQ(BmpCreate(&image, width, height, type), 0);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      for (int b = 0; b < image.bytesPerPixel; b++)
        image.pixels[y * image.pitch + x * image.bytesPerPixel + b] = PictureByte(x, y, b);
  uint8_t palette[768] = {};
  ASSERT_EQ(BmpWriteTga(&image, path.c_str(), type == IMGFMT_P8 ? palette : nullptr), 0);
  BmpFree(&image);
}

// Stands in for the platform's write and reports failure each time.
long FailingWrite(int, const void *, size_t) { return -1; }

}  // namespace

// Each test gets a fresh folder and a fresh terrain of 32 x 32 cells, so no file or height carries
// over. verts must stay one more than the cells per side, as the files are sized by it.
struct TerrainLoadTest : testing::Test {
  TmbTempDir dir;
  TerrainPtr terrain{TerCreate(32, 32, 32)};
  int verts = 33;

  // The name is a global, so it is cleared here even when a failed ASSERT ends a test early.
  void TearDown() override { TerConversionName = nullptr; }
  std::string File(const char *suffix) const { return dir.File(std::string("Stage") + suffix); }
  // The loader gets the stem "Stage" and adds the " elevation" endings itself, so files written
  // through File() must use those suffixes.
  void Load(float scale) { TerLoadElevation(terrain.get(), dir.File("Stage").c_str(), scale); }
  float H(int x, int z) const { return TerHeightAt(terrain.get(), x, z); }
  void ExpectFlat(float height) const {
    for (int k = 0; k < terrain->numVerts; k++) ASSERT_EQ(terrain->heights[k], height) << k;
  }
  bool Exists(const char *file) const { return PlatFsIsFile(dir.File(file).c_str()) == 1; }
};

// The file must hold exactly the vertex count in whole floats; otherwise the picture is used.
TEST_F(TerrainLoadTest, ElvSizeRuleFallsBackToThePicture) {
  struct Case {
    // The full file is 4 x 1089 = 4356 bytes. Three more still make 1089 whole floats, one less
    // makes 1088 and four more make 1090; the last case leaves an empty file.
    int extraBytes;
    bool taken;
  } cases[] = {{0, true}, {3, true}, {-1, false}, {4, false}, {-4 * 33 * 33, false}};
  WritePicture(File(" elevation.tga"), verts, verts, IMGFMT_L8);
  for (const Case &c : cases) {
    std::string bytes = ElvBytes(verts, ElvValue);
    if (c.extraBytes < 0)
      bytes.resize(bytes.size() + c.extraBytes);
    else
      bytes.append((size_t)c.extraBytes, '\0');
    ASSERT_TRUE(TmbWriteFile(File(" elevation.elv"), bytes));
    Load(1.0f);
    // Both sources put their last row at z = 0, but the ".elv" gives 32005 there and the picture 5
    // + 64 = 69, so the height tells which was used.
    float fromElv = ElvValue(verts - 1, 5), fromPicture = PictureByte(5, verts - 1, 0);
    EXPECT_EQ(H(5, 0), c.taken ? fromElv : fromPicture) << c.extraBytes;
  }
}

TEST_F(TerrainLoadTest, ElvRowsRunFromTheLastRowAndAreScaled) {
  ASSERT_TRUE(TmbWriteFile(File(" elevation.elv"), ElvBytes(verts, ElvValue)));
  Load(0.5f);
  EXPECT_EQ(H(0, verts - 1), ElvValue(0, 0) * 0.5f);  // the file's first float
  EXPECT_EQ(H(7, verts - 1), ElvValue(0, 7) * 0.5f);
  EXPECT_EQ(H(7, 0), ElvValue(verts - 1, 7) * 0.5f);
  // With 33 rows, z = 10 and z = 22 mirror each other and z = 16 maps to itself, which catches a
  // swap that stops short or goes too far.
  for (int z : {10, verts / 2, verts - 11})  // rows in between, and the middle one
    EXPECT_EQ(H(3, z), ElvValue(verts - 1 - z, 3) * 0.5f) << z;
  EXPECT_EQ(terrain->minHeight, 0.0f);
  // The range is taken after scaling: 32032 x 0.5 = 16016.
  EXPECT_EQ(terrain->maxHeight, ElvValue(verts - 1, verts - 1) * 0.5f);
  EXPECT_FALSE(Exists("LastLevelElevationConversion.elv"));
}

TEST_F(TerrainLoadTest, ElvWithAValueThatIsNotFiniteIsRefused) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    std::string bytes = ElvBytes(verts, ElvValue);
    // Float 100 lies inside the data, at row 3, column 1.
    std::memcpy(&bytes[4 * 100], &bad, 4);
    EXPECT_EQ(TerParseElv(terrain.get(), bytes.data(), bytes.size(), 1.0f), 0);
  }
  ExpectFlat(0.0f);  // a refused file changes nothing
  // Loaded from a file, the refused values give way to the picture's.
  WritePicture(File(" elevation.tga"), verts, verts, IMGFMT_L8);
  std::string bytes = ElvBytes(verts, ElvValue);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The bad value is the very last float, so the whole file has to be checked before it is
  // accepted.
  std::memcpy(&bytes[bytes.size() - 4], &nan, 4);
  ASSERT_TRUE(TmbWriteFile(File(" elevation.elv"), bytes));
  Load(1.0f);
  EXPECT_EQ(H(5, 0), PictureByte(5, verts - 1, 0));
  for (int k = 0; k < terrain->numVerts; k++) ASSERT_TRUE(std::isfinite(terrain->heights[k])) << k;
}

// A height factor that is not a finite number is refused (1 is used), and
// a factor that would make a height infinite refuses the file.
TEST_F(TerrainLoadTest, HeightFactorsThatAreNotFiniteAreRefused) {
  ASSERT_TRUE(TmbWriteFile(File(" elevation.elv"), ElvBytes(verts, ElvValue)));
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    Load(bad);
    EXPECT_EQ(terrain->elvScale, 1.0f) << bad;
    // 32007, the file's value unscaled.
    EXPECT_EQ(H(7, 0), ElvValue(verts - 1, 7)) << bad;
    EXPECT_TRUE(std::isfinite(terrain->maxHeight)) << bad;
  }
  std::string bytes = ElvBytes(verts, ElvValue);
  // The factor itself is finite, but already 2 x 3e38 passes the largest float, about 3.4e38.
  EXPECT_EQ(TerParseElv(terrain.get(), bytes.data(), bytes.size(), 3e38f), 0) << "heights overflow";
}

TEST_F(TerrainLoadTest, FullSizeElvOfOneByteLessIsRefused) {
  TerrainPtr big(TerCreate(512, 512, 32));
  // 513 x 513 vertices of 4 bytes each.
  std::string bytes(1052676, '\0');
  EXPECT_EQ(TerParseElv(big.get(), bytes.data(), bytes.size(), 1.0f), 1);
  EXPECT_EQ(TerParseElv(big.get(), bytes.data(), bytes.size() - 1, 1.0f), 0);
}

TEST_F(TerrainLoadTest, WithoutFilesOrWithAPictureOfAnotherSizeTheFieldIsFlatAt28) {
  Load(1.0f);
  ExpectFlat(28.0f);
  EXPECT_EQ(terrain->minHeight, 28.0f);
  // One column too few is enough to refuse the picture.
  WritePicture(File(" elevation.tga"), verts - 1, verts, IMGFMT_L8);
  Load(1.0f);
  ExpectFlat(28.0f);
  EXPECT_FALSE(Exists("LastLevelElevationConversion.elv"));
}

// The bottom of the picture is z = 0; grey and the first byte of RGB are the heights.
TEST_F(TerrainLoadTest, PictureConvertsAndWritesTheElvBesideIt) {
  for (int type : {IMGFMT_L8, IMGFMT_R8G8B8}) {
    WritePicture(File(" elevation.tga"), verts, verts, type);
    Load(2.0f);
    // The bottom picture row is y = 32, so this is (3 + 64) x 2 = 134, and the top row gives 3 x 2
    // = 6.
    EXPECT_EQ(H(3, 0), PictureByte(3, verts - 1, 0) * 2.0f) << type;
    EXPECT_EQ(H(3, verts - 1), PictureByte(3, 0, 0) * 2.0f) << type;
    // The conversion loads back as the same heights.
    std::string conversion = TmbReadFile(dir.File("LastLevelElevationConversion.elv"));
    ASSERT_EQ(conversion.size(), (size_t)(4 * verts * verts));
    TerrainPtr again(TerCreate(32, 32, 32));
    // Parsing applies the factor 2 again, so equal heights mean that the file holds them unscaled.
    ASSERT_EQ(TerParseElv(again.get(), conversion.data(), conversion.size(), 2.0f), 1);
    EXPECT_EQ(0, std::memcmp(again->heights, terrain->heights, 4 * verts * verts)) << type;
  }
}

TEST_F(TerrainLoadTest, PictureOfAnotherPixelTypeConvertsNothingAndWritesNothing) {
  WritePicture(File(" elevation.tga"), verts, verts, IMGFMT_R8G8B8);
  Load(1.0f);
  // The first load left a conversion behind; it must go, or the last check would find the old
  // file.
  ASSERT_TRUE(PlatFsDelete(dir.File("LastLevelElevationConversion.elv").c_str()) == 0);
  WritePicture(File(" elevation.tga"), verts, verts, IMGFMT_P8);
  Load(1.0f);
  // The result is 0 here, not the 28 used when there is no picture or its size is wrong.
  ExpectFlat(0.0f);  // not the previous picture's heights
  EXPECT_FALSE(Exists("LastLevelElevationConversion.elv"));
}

TEST_F(TerrainLoadTest, ZeroScaleWritesNoConversion) {
  WritePicture(File(" elevation.tga"), verts, verts, IMGFMT_L8);
  Load(0.0f);
  ExpectFlat(0.0f);
  EXPECT_FALSE(Exists("LastLevelElevationConversion.elv"));
}

TEST_F(TerrainLoadTest, ConversionNameAndAFailedWriteLeaveTheLoadIntact) {
  WritePicture(File(" elevation.tga"), verts, verts, IMGFMT_L8);
  TerConversionName = "Stage1-2";
  Load(1.0f);
  // The name is used as given, with no ".elv" added.
  EXPECT_TRUE(Exists("Stage1-2"));
  EXPECT_FALSE(Exists("LastLevelElevationConversion.elv"));
  // Back to the default name, which the first load did not use, so a file found under it below
  // could only come from the failed write.
  TerConversionName = nullptr;
  // The hook goes in after the picture is written and comes out before the checks, so it affects
  // this load alone.
  PlatFsSetWriteHook(FailingWrite);
  Load(1.0f);
  PlatFsSetWriteHook(nullptr);
  EXPECT_FALSE(Exists("LastLevelElevationConversion.elv"));
  EXPECT_EQ(H(4, 0), PictureByte(4, verts - 1, 0));
}
