// The DDS reader: level tables, cube face order, and refusal of damaged files.
#include <gtest/gtest.h>

#include <string>

#include "DdsFixture.h"
#include "platform/d3d9/Dx9Dds.h"
#include "platform/d3d9/Dx9Types.h"

namespace {

// Each payload is exactly the sum of the expected level sizes, so a reader that counts too much
// runs off the end and fails. For 64 x 16 DXT1, level 0 is 16 x 4 blocks of 8 bytes = 512, and
// level 3, 8 x 2 pixels, still takes 2 x 1 blocks = 16. All seven levels come to 712 bytes.
TEST(Dx9Dds, LevelTablesFollowTheFormat) {
  struct Case {
    uint32_t width, height, mips, fourCc, bits, format;
    std::vector<size_t> sizes;
  } cases[] = {
      // Blocks never fewer than one in each direction.
      {64, 16, 7, kDdsFourCcDxt1, 0, D3DFMT_DXT1, {512, 128, 32, 16, 8, 8, 8}},
      {8, 8, 4, kDdsFourCcDxt5, 0, D3DFMT_DXT5, {64, 16, 16, 16}},
      // Sides halve down to one pixel, not zero.
      {8, 2, 4, 0, 32, D3DFMT_A8R8G8B8, {64, 16, 8, 4}},
      {4, 4, 0, 0, 8, D3DFMT_A8, {16}},  // mip-map count 0 reads as 1
  };
  for (const Case &c : cases) {
    size_t total = 0;
    for (size_t s : c.sizes)
      total += s;
    std::vector<uint8_t> file = DdsFile(c.width, c.height, c.mips, c.fourCc, c.bits,
                                        std::vector<uint8_t>(total));
    Dx9DdsInfo info;
    ASSERT_EQ(Dx9DdsParse(file.data(), file.size(), &info, nullptr), 0) << c.width << "x" << c.height;
    EXPECT_EQ(info.format, c.format);
    EXPECT_EQ(info.faces, 1u);
    ASSERT_EQ(info.levels, c.sizes.size());
    // Levels lie back to back behind the header: in the first case level 1 starts 512 bytes after
    // it and level 2 starts 640 after it.
    size_t offset = DX9DDS_HEADER_BYTES;
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      EXPECT_EQ(info.level[i].size, c.sizes[i]) << "level " << i;
      EXPECT_EQ(info.level[i].offset, offset) << "level " << i;
      offset += c.sizes[i];
    }
  }
}

TEST(Dx9Dds, CubeFacesFollowOneAnotherEachWithItsChain) {
  // 4x4 DXT1, 3 levels: 8 bytes each; faces +X, -X, +Y, -Y, +Z, -Z.
  std::vector<uint8_t> file = DdsFile(4, 4, 3, kDdsFourCcDxt1, 0, std::vector<uint8_t>(6 * 3 * 8), kDdsCubeCaps2);
  Dx9DdsInfo info;
  ASSERT_EQ(Dx9DdsParse(file.data(), file.size(), &info, nullptr), 0);
  EXPECT_EQ(info.faces, 6u);
  EXPECT_EQ(info.levels, 3u);
  for (uint32_t face = 0; face < 6; ++face)
    for (uint32_t i = 0; i < 3; ++i) {
      // The table is flat, with a face's whole chain before the next face. Face 2, level 1 is
      // entry 2 * 3 + 1 = 7, at 56 bytes past the header.
      const Dx9DdsLevel &l = info.level[face * 3 + i];
      EXPECT_EQ(l.offset, DX9DDS_HEADER_BYTES + (face * 3 + i) * 8) << face << "/" << i;
      EXPECT_EQ(l.width, 4u >> i ? 4u >> i : 1u);
    }
}

// Each file has one thing wrong and otherwise enough data, so that the intended check is what
// refuses it. A 64 x 16 texture allows 7 levels, so 8 fails despite a 4096-byte payload; 711 bytes
// is one short of its full chain of 712. The five-face cube carries 48 bytes, enough for six
// faces, so only its caps can give it away, while the short cube has all six flags but 40 bytes.
TEST(Dx9Dds, DamagedAndLyingFilesAreRefused) {
  struct Case {
    const char *what;
    std::vector<uint8_t> file;
  } cases[] = {
      {"header cut short", [] {
         auto f = DdsFile(4, 4, 1, kDdsFourCcDxt1, 0, {});
         f.resize(100);
         return f;
       }()},
      {"wrong magic", [] {
         auto f = DdsFile(4, 4, 1, kDdsFourCcDxt1, 0, std::vector<uint8_t>(8));
         f[3] = 'X';
         return f;
       }()},
      {"zero width", DdsFile(0, 4, 1, kDdsFourCcDxt1, 0, std::vector<uint8_t>(8))},
      {"zero height", DdsFile(4, 0, 1, 0, 32, std::vector<uint8_t>(64))},
      {"absurd width", DdsFile(0x40000000, 1, 1, 0, 8, std::vector<uint8_t>(64))},
      {"more levels than the sides allow", DdsFile(64, 16, 8, kDdsFourCcDxt1, 0, std::vector<uint8_t>(4096))},
      {"absurd mip-map count", DdsFile(4, 4, 0xFFFFFFFF, kDdsFourCcDxt1, 0, std::vector<uint8_t>(4096))},
      {"24-bit pixels", DdsFile(4, 4, 1, 0, 24, std::vector<uint8_t>(48))},
      {"last level one byte short", DdsFile(64, 16, 7, kDdsFourCcDxt1, 0, std::vector<uint8_t>(711))},
      {"mip-map count lies", DdsFile(64, 16, 7, kDdsFourCcDxt1, 0, std::vector<uint8_t>(512))},
      {"cube with five faces", DdsFile(4, 4, 1, kDdsFourCcDxt1, 0, std::vector<uint8_t>(48), 0x7E00)},
      {"cube faces short", DdsFile(4, 4, 1, kDdsFourCcDxt1, 0, std::vector<uint8_t>(40), kDdsCubeCaps2)},
      {"volume texture", DdsFile(4, 4, 1, kDdsFourCcDxt1, 0, std::vector<uint8_t>(8), 0x200000)},
  };
  for (const Case &c : cases) {
    Dx9DdsInfo info;
    // Reset to null for each case, so the check below shows that this very refusal gave a reason.
    const char *why = nullptr;
    EXPECT_EQ(Dx9DdsParse(c.file.data(), c.file.size(), &info, &why), -1) << c.what;
    EXPECT_NE(why, nullptr) << c.what;
  }
  Dx9DdsInfo info;
  // Missing data is refused too, and a caller may pass null when it does not want the reason.
  EXPECT_EQ(Dx9DdsParse(nullptr, 0, &info, nullptr), -1);
}

}  // namespace
