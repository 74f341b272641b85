// The kernel texture table on the recording back end: handles, sharing by
// name, DDS, TGA and cube loading, stage binding and refused handles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GfxLogCapture.h"
#include "Src/D3dTex.h"
#include "Src/D3dTexFile.h"
#include "Src/Dx9KernelFixture.h"
#include "Src/TgaFixture.h"
#include "platform/DdsFixture.h"
#include "support/TestSupport.h"

namespace {

// Gives each test a device and a texture table of four handles, few enough to fill on purpose. The
// table is created after the device and shut down before it.
class D3dTexTest : public Dx9KernelTest {
protected:
  void SetUp() override {
    Dx9KernelTest::SetUp();
    CreateFullScreen(64, 48);
    ASSERT_EQ(D3dTexInit(4), 0);  // image-format preferences come with the device
  }
  void TearDown() override {
    D3dTexShutdown();
    Dx9KernelTest::TearDown();
  }
  // Returns the path even when writing failed, since the check here does not stop the test.
  std::string Write(const std::string &name, const std::vector<uint8_t> &bytes) {
    std::string path = dir.File(name);
    EXPECT_TRUE(TmbWriteFile(path, std::string(bytes.begin(), bytes.end())));
    return path;
  }
  // Level bytes of a handle, as locked.
  std::vector<uint8_t> Level(int handle, int level, int *pitch = nullptr, int *format = nullptr) {
    void *bits = nullptr;
    int w = 0, h = 0, p = 0, f = 0;
    EXPECT_EQ(D3dTextureLock(handle, level, &bits, &w, &h, &p, &f), 0);
    // One pitch of a compressed level covers a row of 4 x 4 blocks. A 64 x 16 DXT1 level has 4
    // such rows of 16 * 8 = 128 bytes, 512 in all, and a level 2 high still needs one row.
    int rows = f >= TEXFMT_DXT1 ? (h + 3) / 4 : h;  // block rows of compressed levels
    // The bytes are copied out here because the locked pointer must not be used after the unlock.
    std::vector<uint8_t> out(static_cast<uint8_t *>(bits), static_cast<uint8_t *>(bits) + p * rows);
    D3dTextureUnlock(handle, level);
    if (pitch)
      *pitch = p;
    if (format)
      *format = f;
    return out;
  }
  TmbTempDir dir;
};

TEST_F(D3dTexTest, TableFillsAndFrees) {
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(D3dTexCreate(8, 8, TEXFMT_A8R8G8B8, 1, "T", 0), i);
  EXPECT_EQ(D3dTexCreate(8, 8, TEXFMT_A8R8G8B8, 1, "T", 0), -1);
  EXPECT_EQ(D3dTexFindFree(), -1);
  {
    GfxLogCapture log;
    // The file does not exist either, yet the warning is about handles: the full table is noticed
    // before the file.
    EXPECT_EQ(D3dTexFromDdsNEW(-1, "Any.dds", "ANY"), -1);
    EXPECT_TRUE(log.Saw("(WARN) D3dTexFromDdsNEW(-1, Any.dds): No texture handles available!"));
  }
  // The lowest free handle is given out next, so 2 comes back; freeing it a second time is
  // refused.
  EXPECT_EQ(D3dTexFree(2), 0);
  EXPECT_EQ(D3dTexFindFree(), 2);
  EXPECT_EQ(D3dTexFree(2), -1);
  // Names are stored as given and looked up upper-cased.
  EXPECT_EQ(D3dTexCreate(8, 8, TEXFMT_A8R8G8B8, 1, "lower", 0), 2);
  // The search is for "LOWER", which does not match the stored "lower". Searching "t" finds "T",
  // and of the entries sharing that name the first one wins.
  EXPECT_EQ(D3dTexFind("lower"), -1);
  EXPECT_EQ(D3dTexFind("t"), 0);
  // The kernel's 24-bit id and ids without a device format are refused.
  D3dTexFree(3);
  // Handle 3 has just been freed, so these failures come from the format and not from a full
  // table.
  EXPECT_EQ(D3dTexCreate(8, 8, TEXFMT_R8G8B8, 1, "RGB", 0), -1);
  EXPECT_EQ(D3dTexCreate(8, 8, 21, 1, "NONE", 0), -1);
}

TEST_F(D3dTexTest, LoadSharesByNameUntilTheLastRelease) {
  std::string path = Write("Sky.dds", DdsFile(4, 4, 1, 0, 32, std::vector<uint8_t>(64, 0x7F)));
  int a = D3dTexLoad(path.c_str(), nullptr, 1);
  ASSERT_GE(a, 0);
  EXPECT_STREQ(D3dTexGetEntry(a)->name, "SKY");
  EXPECT_EQ(D3dTexGetEntry(a)->format, TEXFMT_A8R8G8B8);
  // No such file was written. The name alone, without directory and extension and in upper case,
  // is SKY again, so the existing entry is shared and its count rises to 2.
  EXPECT_EQ(D3dTexLoad((dir.Path() + "other/sky.tga").c_str(), nullptr, 1), a);
  EXPECT_EQ(D3dTexGetEntry(a)->refCount, 2);
  // Release returns the references that remain. Only the second one, reaching 0, lets the texture
  // go.
  EXPECT_EQ(D3dTexRelease(a), 1);
  EXPECT_EQ(D3dTexRelease(a), 0);
  EXPECT_EQ(D3dTexGetEntry(a)->refCount, 0);
  EXPECT_EQ(D3dTexGetEntry(a)->texture, nullptr);
  // Without reuse the same file makes a second entry.
  int b = D3dTexLoad(path.c_str(), nullptr, 0);
  // Reuse is off, so the name SKY is not looked up and each load takes a handle of its own.
  int c = D3dTexLoad(path.c_str(), nullptr, 0);
  EXPECT_NE(b, c);
}

TEST_F(D3dTexTest, DdsLevelsArriveWhole) {
  // 64x16 DXT1, 7 levels of 512, 128, 32, 16, 8, 8, 8 bytes; each filled with its number.
  const size_t sizes[7] = {512, 128, 32, 16, 8, 8, 8};
  // Sizes follow from whole blocks: 32 x 8 is 8 * 2 blocks of 8 bytes, 128 in all, and the levels
  // 4 x 1, 2 x 1 and 1 x 1 still take a full block each.
  std::vector<uint8_t> payload;
  for (int i = 0; i < 7; ++i)
    payload.insert(payload.end(), sizes[i], static_cast<uint8_t>(i + 1));
  std::string path = Write("Bark.dds", DdsFile(64, 16, 7, kDdsFourCcDxt1, 0, payload));
  int h = D3dTexFromDdsNEW(-1, path.c_str(), "BARK");
  ASSERT_GE(h, 0);
  EXPECT_EQ(D3dTexGetEntry(h)->format, TEXFMT_DXT1);
  EXPECT_EQ(D3dTexGetEntry(h)->width, 64);
  for (int i = 0; i < 7; ++i) {
    int format = 0;
    std::vector<uint8_t> level = Level(h, i, nullptr, &format);
    EXPECT_EQ(level.size(), sizes[i]) << "level " << i;
    // First and last byte carrying the level's own number show that the level was read from the
    // right offset and did not run into its neighbour.
    EXPECT_EQ(level.front(), i + 1);
    EXPECT_EQ(level.back(), i + 1);
    EXPECT_EQ(format, TEXFMT_DXT1);
  }
  EXPECT_EQ(D3dTexFromDdsNEW(0, path.c_str(), "X"), -1);  // only new entries
}

TEST_F(D3dTexTest, DamagedDdsFilesAreRefusedWithAWarning) {
  // Each case fails one check. "Short.dds" has 700 bytes where its 7 levels need 712; "Lying.dds"
  // claims 9 levels though a 4 x 4 image has only 3, of sizes 4, 2 and 1.
  struct Case {
    const char *file;
    std::vector<uint8_t> bytes;
    const char *line;
  } cases[] = {
      {"Bad.dds", {'D', 'D', 'X', ' ', 0, 0, 0, 0}, "shorter than a DDS header"},
      {"Magic.dds", [] { auto f = DdsFile(4, 4, 1, 0, 32, std::vector<uint8_t>(64)); f[0] = 'X'; return f; }(),
       "DDS magic number failed!"},
      {"Short.dds", DdsFile(64, 16, 7, kDdsFourCcDxt1, 0, std::vector<uint8_t>(700)), "truncated pixel data"},
      {"Lying.dds", DdsFile(4, 4, 9, kDdsFourCcDxt1, 0, std::vector<uint8_t>(24)), "more mip-map levels"},
      {"Rgb.dds", DdsFile(4, 4, 1, 0, 24, std::vector<uint8_t>(48)), "unsupported pixel format"},
  };
  for (const Case &c : cases) {
    // A fresh capture for each case keeps an earlier warning from satisfying a later check.
    GfxLogCapture log;
    std::string path = Write(c.file, c.bytes);
    EXPECT_EQ(D3dTexFromDdsNEW(-1, path.c_str(), "X"), -1) << c.file;
    EXPECT_TRUE(log.Saw(c.line)) << c.file << ": " << log.Text();
  }
  GfxLogCapture log;
  EXPECT_EQ(D3dTexFromDdsNEW(-1, dir.File("None.dds").c_str(), "X"), -1);
  EXPECT_TRUE(log.Saw("File not found!"));
  // Handle 0 is still free, so no refused file left an entry behind.
  EXPECT_EQ(D3dTexFindFree(), 0);
}

TEST_F(D3dTexTest, TgaFilesBecomeTexturesOfThePreferredFormat) {
  // A missing ".dds" beside a present ".tga": the TGA serves.
  TgaFixture grey;
  grey.imageType = 3;
  grey.depth = 8;
  grey.width = 2;
  grey.height = 1;
  grey.pixels = {0x00, 0x80};
  Write("Mask.tga", grey.Bytes());
  // The name asked for ends in ".png", which was never written; the extension does not decide
  // which file is opened.
  int h = D3dTexLoad(dir.File("Mask.png").c_str(), nullptr, 1);
  ASSERT_GE(h, 0);
  int pitch = 0, format = 0;
  std::vector<uint8_t> texels = Level(h, 0, &pitch, &format);
  EXPECT_EQ(format, TEXFMT_A8R8G8B8);
  // White, with the grey as alpha.
  const uint8_t want[8] = {0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x80};
  // Texels lie in memory as blue, green, red, alpha, so the grey values 0x00 and 0x80 appear in
  // every fourth byte.
  EXPECT_EQ(std::memcmp(texels.data(), want, 8), 0);

  TgaFixture rgb;  // 24-bit: red, stored blue-green-red
  rgb.pixels = {0x00, 0x00, 0xFF};
  Write("Red.tga", rgb.Bytes());
  h = D3dTexLoad(dir.File("Red.tga").c_str(), "RED", 0);
  ASSERT_GE(h, 0);
  texels = Level(h, 0, &pitch, &format);
  EXPECT_EQ(format, TEXFMT_R5G6B5);
  // The low byte comes first. Full red fills the top five of the 16 bits, which gives 0xF800.
  EXPECT_EQ(texels[0] | (texels[1] << 8), 0xF800);

  TgaFixture mapped;  // colour-mapped files ask for the 24-bit id, which the device refuses
  mapped.mapType = 1;
  mapped.imageType = 1;
  mapped.mapLength = 256;
  mapped.mapEntryBits = 24;
  mapped.depth = 8;
  // A map of 256 entries with 24 bits each takes 768 bytes.
  mapped.map.assign(768, 0);
  mapped.pixels = {0};
  Write("Mapped.tga", mapped.Bytes());
  GfxLogCapture log;
  EXPECT_EQ(D3dTexLoad(dir.File("Mapped.tga").c_str(), nullptr, 0), -1);
  EXPECT_TRUE(log.Saw("Could not create texture based on file.  Check size.!"));
}

TEST_F(D3dTexTest, LockedLevelsDescribeThemselves) {
  struct Case {
    int format, type, bytesPerPixel, pitch;
  } cases[] = {
      {TEXFMT_A8R8G8B8, IMGFMT_A8R8G8B8, 4, 32},
      {TEXFMT_R5G6B5, IMGFMT_R5G6B5, 2, 16},
      {TEXFMT_L8, IMGFMT_L8, 1, 8},
      {TEXFMT_DXT1, -1, 0, 16},
  };
  // Level 1 of the 8 x 4 texture is 4 x 2. The expected pitch belongs to level 0: 8 * 4 = 32 for
  // 32-bit texels and two blocks of 8 bytes for DXT1, which has no image type and reports 0 bytes
  // per pixel.
  for (const Case &c : cases) {
    int h = D3dTexCreate(8, 4, c.format, 2, "L", 0);
    ASSERT_GE(h, 0);
    IMAGE image;
    BITMAP bitmap;
    ASSERT_EQ(D3dTexLockImage(h, 1, &image), 0);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.type, c.type);
    EXPECT_EQ(image.bytesPerPixel, c.bytesPerPixel);
    D3dTextureUnlock(h, 1);
    ASSERT_EQ(D3dTexLockImageTga(h, 0, &bitmap), 0);
    EXPECT_EQ(bitmap.pitch, c.pitch);
    EXPECT_EQ(bitmap.type, c.type);
    D3dTextureUnlock(h, 0);
    EXPECT_EQ(D3dTexLockImage(h, 2, &image), -1);  // no such level
    D3dTexFree(h);
  }
}

TEST_F(D3dTexTest, StagesBindOnceAndForgetFreedHandles) {
  int h = D3dTexCreate(4, 4, TEXFMT_A8R8G8B8, 1, "A", 0);
  // Clears the recorded calls so that the counts below start from 0.
  record->Forget();
  // The stage is already empty, so unbinding it reports success without a device call.
  EXPECT_EQ(D3dTexSet(1, -1), 0);
  EXPECT_EQ(record->Count(DX9CALL_SETTEXTURE), 0);
  EXPECT_EQ(D3dTexSet(1, h), 0);
  D3DTEXENTRY *entry = const_cast<D3DTEXENTRY *>(D3dTexGetEntry(h));
  // A marker value, so that a new stamp can be told even though the second set makes no device
  // call.
  entry->lastUse = 0xFFFFFFFFu;
  EXPECT_EQ(D3dTexSet(1, h), 0);
  EXPECT_EQ(record->Count(DX9CALL_SETTEXTURE), 1);
  EXPECT_EQ(gDx9.cache.stage[1].textureHandle, h);
  EXPECT_NE(entry->lastUse, 0xFFFFFFFFu);  // the second set still stamps the use

  D3dTexFree(h);
  // Freeing must also clear the cached stage. The next texture gets the same handle number, and
  // with a stale cache the set would look redundant and the new texture would never be bound.
  EXPECT_EQ(gDx9.cache.stage[1].textureHandle, -1);
  int again = D3dTexCreate(4, 4, TEXFMT_A8R8G8B8, 1, "B", 0);
  EXPECT_EQ(again, h);
  D3dTexSet(1, again);
  EXPECT_EQ(record->Count(DX9CALL_SETTEXTURE), 2);
}

// A freed handle's texture leaves the device's stages too (their bindings
// hold a reference, as Direct3D's do), so it goes with the handle.
TEST_F(D3dTexTest, AFreedHandleLeavesTheDeviceStages) {
  int h = D3dTexCreate(4, 4, TEXFMT_A8R8G8B8, 1, "A", 0);
  ASSERT_GE(h, 0);
  EXPECT_EQ(D3dTexSet(2, h), 0);
  EXPECT_EQ(D3dTexFree(h), 0);
  EXPECT_EQ(gDx9.device->GetState().texture[2], nullptr);
}

TEST_F(D3dTexTest, BadHandlesAreRefused) {
  int used = D3dTexCreate(4, 4, TEXFMT_A8R8G8B8, 1, "A", 0);
  ASSERT_EQ(used, 0);
  // Covers negative values, the unused slot 1, the first number past the table, 4, and one far
  // beyond it.
  for (int handle : {-2, -100, 1, 4, 1000}) {
    void *bits = nullptr;
    int w, h, p, f;
    // Any negative handle means no texture and so succeeds as an unbind; an unused or too large
    // one is an error.
    EXPECT_EQ(D3dTexSet(0, handle), handle < 0 ? 0 : -1) << handle;
    EXPECT_EQ(D3dTextureLock(handle, 0, &bits, &w, &h, &p, &f), -1) << handle;
    EXPECT_EQ(D3dTextureUnlock(handle, 0), -1) << handle;
    EXPECT_EQ(D3dTexFree(handle), -1) << handle;
    // For a handle without an entry the result is 0, the same as after a last release.
    EXPECT_EQ(D3dTexRelease(handle), 0) << handle;
    D3dTexAddRef(handle);
    char name[128] = "x";
    D3dTexGetName(handle, name);
    EXPECT_STREQ(name, "") << handle;
    COLOR4F rect{1, 2, 3, 4}, out{9, 9, 9, 9};
    D3dTexPixelRectToUv(handle, &rect, &out);
    // The output keeps its 9, so a refused handle leaves the caller's rectangle unwritten.
    EXPECT_EQ(out.r, 9.0f) << handle;
  }
  EXPECT_EQ(D3dTexSet(8, used), -1);
  // None of the calls with bad handles touched the count of the one live entry.
  EXPECT_EQ(D3dTexGetEntry(used)->refCount, 1);
  COLOR4F rect{1, 2, 3, 4}, out{};
  D3dTexPixelRectToUv(used, &rect, &out);
  // The last component is divided by the texture's height: 4 / 4 = 1.
  EXPECT_FLOAT_EQ(out.a, 1.0f);
}

TEST_F(D3dTexTest, CubeMapsComeFromDdsFiles) {
  // A 4 x 4 and a 2 x 2 level each take one block of 8 bytes, for six faces.
  std::vector<uint8_t> payload(6 * 8 * 2);  // 4x4 DXT1, two levels per face
  Write("maps/common/Enviro.dds", DdsFile(4, 4, 2, kDdsFourCcDxt1, 0, payload, kDdsCubeCaps2));
  // Engine spelling: backslashes, other case.
  std::string path = dir.Path() + "Maps\\Common\\ENVIRO.dds";
  // The file is found although slashes and letter case differ from the path it was written under.
  int h = D3dCubeTexFromFile(-1, path.c_str(), "ENVIRO");
  ASSERT_GE(h, 0);
  const D3DTEXENTRY *e = D3dTexGetEntry(h);
  EXPECT_EQ(e->isCube, 1);
  EXPECT_EQ(e->width, 4);
  EXPECT_EQ(e->format, TEXFMT_DXT1);
  EXPECT_EQ(D3dTexSet(0, h), 0);
  void *bits;
  int w, hh, p, f;
  EXPECT_EQ(D3dTextureLock(h, 0, &bits, &w, &hh, &p, &f), -1);  // a cube has faces, not one level
  // The 2-D loader takes a cube map's first face; a 2-D file is no cube map.
  int face = D3dTexFromDdsNEW(-1, path.c_str(), "FACE");
  ASSERT_GE(face, 0);
  EXPECT_EQ(D3dTexGetEntry(face)->isCube, 0);
  EXPECT_EQ(D3dTexGetEntry(face)->width, 4);
  std::string flat = Write("Flat.dds", DdsFile(4, 4, 1, kDdsFourCcDxt1, 0, std::vector<uint8_t>(8)));
  // The file is valid but lacks the cube flags, so the cube loader refuses it.
  EXPECT_EQ(D3dCubeTexFromFile(-1, flat.c_str(), "FLAT"), -1);
  EXPECT_EQ(D3dCubeTexFromFile(-1, dir.File("Missing.dds").c_str(), "M"), -1);
}

TEST_F(D3dTexTest, TargetTexturesLiveInTheDefaultPoolWithoutALogLine) {
  GfxLogCapture log;
  // The device may already hold resources of its own in this pool, so only the difference is
  // checked.
  int before = gDx9.device->LiveDefaultPoolResources();
  int target = D3dTexCreateTarget(16, 8, TEXFMT_A8R8G8B8, 1, "RT", 1);
  int plain = D3dTexCreateTarget(16, 8, TEXFMT_X8R8G8B8, 1, "PLAIN", 0);
  ASSERT_GE(target, 0);
  ASSERT_GE(plain, 0);
  EXPECT_EQ(gDx9.device->LiveDefaultPoolResources(), before + 2);  // a reset waits for their release
  EXPECT_EQ(D3dTexGetEntry(target)->width, 16);
  EXPECT_STREQ(D3dTexGetEntry(plain)->name, "PLAIN");
  EXPECT_EQ(D3dTexCreateTarget(16, 8, TEXFMT_R8G8B8, 1, "RGB", 1), -1);
  // The text would also match a line naming D3dTexCreateTarget, so neither function may log here.
  EXPECT_FALSE(log.Saw("D3dTexCreate"));
  D3dTexFree(target);
  D3dTexFree(plain);
  EXPECT_EQ(gDx9.device->LiveDefaultPoolResources(), before);
}

// 24-bit TGA rows, bottom first, from top-down rows of 0xRRGGBB.
std::vector<uint8_t> Tga24(int width, int height, const std::vector<uint32_t> &topDown) {
  TgaFixture tga;
  tga.width = width;
  tga.height = height;
  // The fixture comes with pixels of its own, which would otherwise precede the rows added below.
  tga.pixels.clear();
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) {
      // The lowest byte of 0xRRGGBB is blue, so taking the bytes from low to high gives the blue,
      // green, red order of the file.
      uint32_t c = topDown[static_cast<size_t>(y * width + x)];
      tga.pixels.insert(tga.pixels.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
    }
  return tga.Bytes();
}

uint32_t Texel32(const std::vector<uint8_t> &level, int pitch, int x, int y) {
  uint32_t v;
  // Reads the four bytes without needing an aligned address; blue is the lowest byte, so the value
  // reads as 0xAARRGGBB.
  std::memcpy(&v, &level[static_cast<size_t>(y * pitch + x * 4)], 4);
  return v;
}

TEST_F(D3dTexTest, FilesMakeNewTexturesWithTheirLevels) {
  // A TGA file: 32-bit colour, and a mip chain of 2 x 2 averages down to 1 x 1.
  const uint32_t r = 0xFF0000, b = 0x0000FF;
  // Two red columns on the left and two blue ones on the right in both rows, so each 2 x 2 block
  // has a single colour and level 1 keeps it pure.
  std::string tga = Write("Stripes.tga", Tga24(4, 2, {r, r, b, b, r, r, b, b}));
  int h = D3dTexFromFile(-1, tga.c_str(), "STRIPES");
  ASSERT_GE(h, 0);
  EXPECT_EQ(D3dTexGetEntry(h)->format, TEXFMT_X8R8G8B8);
  EXPECT_EQ(D3dTexGetEntry(h)->width, 4);
  EXPECT_STREQ(D3dTexGetEntry(h)->name, "STRIPES");
  int pitch = 0;
  std::vector<uint8_t> level = Level(h, 0, &pitch);
  EXPECT_EQ(Texel32(level, pitch, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(Texel32(level, pitch, 3, 1), 0xFF0000FFu);
  level = Level(h, 1, &pitch);
  EXPECT_EQ(Texel32(level, pitch, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(Texel32(level, pitch, 1, 0), 0xFF0000FFu);
  level = Level(h, 2, &pitch);
  // The last level averages one red and one blue texel: 255 / 2 rounds up to 0x80 in both
  // channels.
  EXPECT_EQ(Texel32(level, pitch, 0, 0), 0xFF800080u);
  void *bits;
  int w, hh, p, f;
  // A 4 x 2 image has the levels 4 x 2, 2 x 1 and 1 x 1, so there is no level 3.
  EXPECT_EQ(D3dTextureLock(h, 3, &bits, &w, &hh, &p, &f), -1);

  // A DDS file keeps its format and levels as stored.
  std::vector<uint8_t> payload(32 + 8 + 8, 0x5A);
  // The content is DDS under a ".png" name: the loader goes by the bytes, not by the extension.
  // Level 0 holds four blocks, 32 bytes, and the two smaller ones 8 bytes each.
  std::string dds = Write("Bark.png", DdsFile(8, 8, 3, kDdsFourCcDxt1, 0, payload));
  h = D3dTexFromFile(-1, dds.c_str(), "BARK");
  ASSERT_GE(h, 0);
  EXPECT_EQ(D3dTexGetEntry(h)->format, TEXFMT_DXT1);
  EXPECT_EQ(Level(h, 2).size(), 8u);
  EXPECT_EQ(Level(h, 0).front(), 0x5A);
}

TEST_F(D3dTexTest, AFileReplacesLevelZeroOfAnEntryStretchedAndConverted) {
  int h = D3dTexCreate(4, 4, TEXFMT_R5G6B5, 2, "OLD", 0);
  ASSERT_GE(h, 0);
  std::string tga = Write("Two.tga", Tga24(2, 1, {0xFF0000, 0x0000FF}));
  // Given an existing handle, the loader keeps the entry's size and format, takes the new name and
  // returns the same handle.
  EXPECT_EQ(D3dTexFromFile(h, tga.c_str(), "NEW"), h);
  EXPECT_STREQ(D3dTexGetEntry(h)->name, "NEW");
  int pitch = 0;
  std::vector<uint8_t> level = Level(h, 0, &pitch);
  // Joins the two bytes of a 5-6-5 texel, low byte first.
  auto at = [&](int x, int y) { return level[static_cast<size_t>(y * pitch + x * 2)] | level[static_cast<size_t>(y * pitch + x * 2 + 1)] << 8; };
  EXPECT_EQ(at(0, 0), 0xF800);  // red fills the left columns
  EXPECT_EQ(at(0, 3), 0xF800);
  EXPECT_EQ(at(3, 0), 0x001F);  // blue the right
  EXPECT_EQ(at(3, 3), 0x001F);
  // DXT1 level 0 of a file decodes into a 32-bit entry.
  std::vector<uint8_t> block(8, 0);
  DdsPutSolidDxt1(block, 0, 0x07E0);  // green
  std::string dds = Write("Green.dds", DdsFile(4, 4, 1, kDdsFourCcDxt1, 0, block));
  int argb = D3dTexCreate(4, 4, TEXFMT_A8R8G8B8, 1, "ARGB", 0);
  EXPECT_EQ(D3dTexFromFile(argb, dds.c_str(), "GREEN"), argb);
  level = Level(argb, 0, &pitch);
  // 0x07E0 sets all six green bits, which widen to 0xFF; the alpha comes out opaque.
  EXPECT_EQ(Texel32(level, pitch, 2, 2), 0xFF00FF00u);
}

TEST_F(D3dTexTest, BadFilesAndHandlesLeaveTheTableAlone) {
  TgaFixture truncated;
  truncated.width = 4;
  truncated.height = 4;
  // A 4 x 4 image of 24 bits needs 48 bytes, so three fall well short.
  truncated.pixels = {1, 2, 3};
  TgaFixture huge;  // claims 65535 x 65535 with three bytes of pixels
  huge.width = 65535;
  huge.height = 65535;
  huge.pixels = {1, 2, 3};
  struct Case {
    const char *file;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"Empty.tga", {}},
      {"Text.tga", {'h', 'e', 'l', 'l', 'o'}},
      {"Truncated.tga", truncated.Bytes()},
      {"Huge.tga", huge.Bytes()},
      {"Short.dds", DdsFile(64, 16, 7, kDdsFourCcDxt1, 0, std::vector<uint8_t>(700))},
      {"Lying.dds", DdsFile(4, 4, 9, kDdsFourCcDxt1, 0, std::vector<uint8_t>(24))},
      {"Giant.dds", DdsFile(0x7FFFFFFF, 0x7FFFFFFF, 1, kDdsFourCcDxt1, 0, std::vector<uint8_t>(8))},
      {"Header.dds", {'D', 'D', 'S', ' ', 1}},
  };
  int existing = D3dTexCreate(4, 4, TEXFMT_A8R8G8B8, 1, "KEEP", 0);
  // Every file is tried both as a new texture and as a replacement for the entry in slot 0.
  for (const Case &c : cases) {
    std::string path = Write(c.file, c.bytes);
    EXPECT_EQ(D3dTexFromFile(-1, path.c_str(), "X"), -1) << c.file;
    EXPECT_EQ(D3dTexFromFile(existing, path.c_str(), "X"), -1) << c.file;
    // Slot 1 remains the first free one, so the failed load gave back any handle it took. The old
    // name below shows that an entry is not renamed when its load fails.
    EXPECT_EQ(D3dTexFindFree(), 1) << c.file;
    EXPECT_STREQ(D3dTexGetEntry(existing)->name, "KEEP") << c.file;
  }
  EXPECT_EQ(D3dTexFromFile(-1, dir.File("Missing.tga").c_str(), "X"), -1);
  EXPECT_EQ(D3dTexFromFile(-1, nullptr, "X"), -1);

  // A good file into a free, out-of-range, cube or compressed entry.
  std::string good = Write("Good.tga", Tga24(1, 1, {0xFFFFFF}));
  std::vector<uint8_t> cubePayload(6 * 8);
  std::string cubeFile = Write("Cube.dds", DdsFile(4, 4, 1, kDdsFourCcDxt1, 0, cubePayload, kDdsCubeCaps2));
  int cube = D3dCubeTexFromFile(-1, cubeFile.c_str(), "CUBE");
  int dxt = D3dTexCreate(4, 4, TEXFMT_DXT1, 1, "DXT", 0);
  ASSERT_GE(cube, 0);
  ASSERT_GE(dxt, 0);
  // Slots 0 to 2 are in use, so 3 is free and 4 is past the table. The value -1 is missing from
  // the list because it asks for a new entry; the cube and the DXT1 entry exist but cannot take a
  // plain image.
  for (int handle : {3, 4, 99, -2, cube, dxt})
    EXPECT_EQ(D3dTexFromFile(handle, good.c_str(), "X"), -1) << handle;
  EXPECT_STREQ(D3dTexGetEntry(dxt)->name, "DXT");
  // A full table takes no new file.
  EXPECT_GE(D3dTexFromFile(-1, good.c_str(), "LAST"), 0);
  // "LAST" took slot 3, the only one left.
  EXPECT_EQ(D3dTexFromFile(-1, good.c_str(), "MORE"), -1);
}

}  // namespace
