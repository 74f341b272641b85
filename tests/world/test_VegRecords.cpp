// The two vegetation file formats: the foliage's 16-byte plant records with
// their fixed-point codecs and placement matrix, and the grass's 20-byte
// position records with the compile step from a map; both read whole
// records only and are bounded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "Src/GfxLogCapture.h"
#include "Src/Image.h"
#include "Src/SlSys.h"
#include "support/TestSupport.h"
#include "world/FoliagePlant.h"
#include "world/GrassRecord.h"

namespace {

// Pins down the stored form of plants and grass, from single values up to whole files. The codec
// tests compare encoded values with known bytes and push points through the plant matrix to fix
// the order of its steps. The file tests write records, append a broken tail, load them again and
// compare raw bytes, so a change of layout shows at once. The last test turns a small image into
// grass records, checks the cell each one falls in, and then runs into the record limit.
TEST(FoliageCodec, StoresAnglesHeightsAndScalesAsTheFileDoes) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  // A turn is 256 steps, cut toward zero and kept in one byte. One radian is 40.7 steps and stores
  // 40; -0.1 is -4.07, cut to -4, which wraps to 252. Huge and non-finite angles store 0.
  const struct {
    float radians;
    uint8_t stored;
  } angles[] = {{1.0f, 40}, {-0.1f, 252}, {0, 0}, {3.0f, 122}, {-6.3f, 0}, {1e30f, 0}, {nan, 0}, {inf, 0}};
  for (const auto &c : angles)
    EXPECT_EQ(FolAngleEncode(c.radians), c.stored) << c.radians;
  // Decoding gives the start of the step, so 1 radian comes back as 40 / 256 of a turn, 0.98175.
  EXPECT_NEAR(FolAngleDecode(40), 0.98175f, 1e-5f);
  EXPECT_NEAR(FolAngleDecode(252), 6.185f, 1e-3f);

  // Heights count 32 to a unit and scales 256, both held between 1 and 65535. So 300 is 9600 as a
  // height, but as a scale 76800 is too large and stops at 65535. Zero, negative values and NaN
  // store 1.
  const struct {
    float value;
    uint16_t height, scale;
  } fixed[] = {{0, 1, 1}, {-5, 1, 1}, {nan, 1, 1}, {0.5f, 16, 128}, {2048, 0xFFFF, 0xFFFF},
               {300, 9600, 0xFFFF}, {2047.99f, 65535, 0xFFFF}, {1e30f, 0xFFFF, 0xFFFF}};
  for (const auto &c : fixed) {
    EXPECT_EQ(FolHeightEncode(c.value), c.height) << c.value;
    EXPECT_EQ(FolScaleEncode(c.value), c.scale) << c.value;
  }
  EXPECT_NEAR(FolHeightDecode(0xFFFF), 2047.97f, 1e-2f);
  EXPECT_FLOAT_EQ(FolHeightDecode(1), 0.03125f);
}

// A vertex one unit up, and one unit along x, through the plant matrix.
void Place(const FOLPLANT &p, bool synch, float sway, const VECTOR3 &in, VECTOR3 *out) {
  MATRIX4 m;
  FolPlantMatrix(&p, synch, sway, &m);
  Mat4TransformPoint(&in, &m, out);
}

TEST(FoliageCodec, PlantMatrixTurnsScalesAndLeansInItsOrder) {
  // Heading a quarter turn (stored 64), scale 2, at (10, 3, 20).
  FOLPLANT p = FolPlantMake(0, 1.5707964f, 0, 10, 3, 20, 2);
  // Setting the byte directly keeps the rounding of FolAngleEncode out of the expected positions.
  p.heading = 64;  // exactly a quarter turn
  VECTOR3 out;
  Place(p, false, 0, VECTOR3(1, 0, 0), &out);
  EXPECT_NEAR(out.x, 10, 1e-4f);
  EXPECT_NEAR(out.z, 20 - 2, 1e-4f) << "x turns toward -z";
  EXPECT_NEAR(out.y, 3, 1e-4f);
  // The lean: a synchronised plant leans along world x, the others along
  // their own (turned) x.
  Place(p, true, 0.5f, VECTOR3(0, 1, 0), &out);
  // The point one unit up leans by 0.5 and is then doubled by the scale: 1 sideways and 2 up from
  // (10, 3, 20).
  EXPECT_NEAR(out.x, 10 + 1, 1e-4f);
  EXPECT_NEAR(out.z, 20, 1e-4f);
  EXPECT_NEAR(out.y, 3 + 2, 1e-4f);
  // Here the same sideways 1 passes through the heading as well, so it ends up along -z and leaves
  // x at 10.
  Place(p, false, 0.5f, VECTOR3(0, 1, 0), &out);
  EXPECT_NEAR(out.x, 10, 1e-4f);
  EXPECT_NEAR(out.z, 20 - 1, 1e-4f);
}

// Comparing raw bytes covers the whole record, including fields that no test names.
std::string Bytes(const std::vector<FOLPLANT> &plants) {
  return std::string(reinterpret_cast<const char *>(plants.data()), plants.size() * sizeof(FOLPLANT));
}

TEST(FoliageFile, ReadsWholeRecordsLogsTheTailAndWritesThemBack) {
  TmbTempDir dir;
  const std::vector<FOLPLANT> plants = {FolPlantMake(3, 1, -0.1f, 5, 7, 9, 1.5f),
                                        FolPlantMake(11, 0, 0, 4095, 0, 0.5f, 0.5f)};
  const std::string path = dir.File("Plants.dat");
  ASSERT_TRUE(TmbWriteFile(path, Bytes(plants) + std::string(3, 'x')));
  std::vector<FOLPLANT> read;
  GfxLogCapture log;
  EXPECT_EQ(FolPlantsLoad(path.c_str(), &read), 2);
  EXPECT_TRUE(log.Saw("3 bytes after the last whole plant record")) << log.Text();
  ASSERT_EQ(Bytes(read), Bytes(plants));

  ASSERT_EQ(FolPlantsWrite(path.c_str(), read.data(), 2), 0);
  EXPECT_EQ(TmbReadFile(path), Bytes(plants)) << "32 bytes, byte for byte";
  // A missing file counts as no plants, and the two records already in the vector are cleared. The
  // grass loader answers -1 instead.
  EXPECT_EQ(FolPlantsLoad(dir.File("missing").c_str(), &read), 0);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(FolPlantsWrite(dir.File("no/such/folder/x").c_str(), plants.data(), 2), -1);
}

std::string Bytes(const std::vector<GRASSREC> &records) {
  return std::string(reinterpret_cast<const char *>(records.data()), records.size() * sizeof(GRASSREC));
}

TEST(GrassFile, ReadsWholeRecordsWithinTheBufferAndWritesThemBack) {
  TmbTempDir dir;
  std::vector<GRASSREC> records(2);
  records[0] = GRASSREC{2, 7, {0, 0}, 1.5f, 2.5f, 0.75f, -1};
  records[1] = GRASSREC{11, 254, {0, 0}, 100, 200, 1, -1};
  const std::string path = dir.File("Patch.fol");
  ASSERT_EQ(GrassRecordsWrite(path.c_str(), records.data(), 2), 0);
  ASSERT_EQ(TmbReadFile(path), Bytes(records));
  ASSERT_TRUE(TmbWriteFile(path, Bytes(records) + std::string(5, '\x7f')));  // 45 bytes
  std::vector<GRASSREC> read;
  GfxLogCapture log;
  EXPECT_EQ(GrassRecordsLoad(path.c_str(), &read), 2);
  EXPECT_TRUE(log.Saw("5 bytes after the last whole position record")) << log.Text();
  EXPECT_EQ(Bytes(read), Bytes(records));
  EXPECT_EQ(GrassRecordsLoad(dir.File("missing.fol").c_str(), &read), -1);

  // Three records more than the limit. The parser returns the number kept, not the number found,
  // and logs the rest.
  std::string many((GRASS_MAX_RECORDS + 3) * sizeof(GRASSREC), '\0');
  EXPECT_EQ(GrassRecordsParse(many.data(), many.size(), &read), GRASS_MAX_RECORDS);
  EXPECT_TRUE(log.Saw("3 position records beyond the first 150000 ignored")) << log.Text();
  ASSERT_TRUE(TmbWriteFile(path, many));
  EXPECT_EQ(GrassRecordsLoad(path.c_str(), &read), GRASS_MAX_RECORDS);
  EXPECT_EQ(read.size(), static_cast<size_t>(GRASS_MAX_RECORDS));
}

TEST(GrassFile, CompilesOneRecordPerMapPixelWithinItsCellUpToTheBuffer) {
  IMAGE *map = ImgCreate(4, 2, IMGFMT_L8);
  ASSERT_NE(map, nullptr);
  ImgFill(map, 0);
  // Any non-zero pixel gives one record: 9 and 1 count alike.
  map->pixels[0] = 9;                   // top-left: column 0, row 1 from the bottom
  // The second row starts at pitch, which may be more than the width of 4.
  map->pixels[map->pitch + 3] = 1;      // bottom-right: column 3, row 0
  SlRandSetState(7);
  std::vector<GRASSREC> out;
  ASSERT_EQ(GrassCompileMap(map, 5, 2.0f, 0.5f, 0.75f, &out), 0);
  ASSERT_EQ(out.size(), 2u);
  // Cells are 2 units wide. Column 3 of the bottom row starts at x = 6, z = 0; column 0 of the row
  // above starts at x = 0, z = 2.
  const struct {
    float x0, z0;
  } cells[] = {{6, 0}, {0, 2}};  // bottom row first
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(out[i].type, 5);
    EXPECT_LT(out[i].random, 255);
    EXPECT_GE(out[i].x, cells[i].x0);
    EXPECT_LT(out[i].x, cells[i].x0 + 2);
    EXPECT_GE(out[i].z, cells[i].z0);
    EXPECT_LT(out[i].z, cells[i].z0 + 2);
    EXPECT_GE(out[i].height, 0.5f);
    EXPECT_LT(out[i].height, 0.75f);
    EXPECT_EQ(out[i].end, -1);
    EXPECT_EQ(out[i].reserved[0] | out[i].reserved[1], 0);
  }
  // Compiling appends to what the vector holds. With one place left, the first pixel takes it and
  // the second makes the call fail, while the records already added stay.
  out.resize(GRASS_MAX_RECORDS - 1);
  EXPECT_EQ(GrassCompileMap(map, 0, 1, 1, 1, &out), -1) << "the second pixel finds the buffer full";
  EXPECT_EQ(out.size(), static_cast<size_t>(GRASS_MAX_RECORDS));
  ImgFree(map);
}

}  // namespace
