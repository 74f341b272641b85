// The CPU DXT decoder: the colours and alphas Direct3D gives each index.
#include <gtest/gtest.h>

#include <vector>

#include "platform/d3d9/Dx9Dxt.h"
#include "platform/d3d9/Dx9Types.h"

namespace {

// Pixels of row 0 as 0xAARRGGBB.
std::vector<uint32_t> DecodeRow0(uint32_t format, const std::vector<uint8_t> &block) {
  // One 4x4 block at 4 bytes a pixel: 64 bytes, with the pitch of 16 passed below.
  std::vector<uint8_t> out(4 * 4 * 4);
  EXPECT_EQ(Dx9DxtDecode(format, block.data(), block.size(), 4, 4, out.data(), 16), 0);
  std::vector<uint32_t> row;
  // Bytes lie as blue, green, red, alpha. Alpha is widened to unsigned before the shift, since
  // 0xFF << 24 does not fit an int.
  for (int x = 0; x < 4; ++x)
    row.push_back(out[x * 4] | (out[x * 4 + 1] << 8) | (out[x * 4 + 2] << 16) |
                  (static_cast<uint32_t>(out[x * 4 + 3]) << 24));
  return row;
}

TEST(Dx9Dxt, Dxt1ColourModes) {
  // Row 0 indices 0, 1, 2, 3.
  const uint8_t indices = 0 | (1 << 2) | (2 << 4) | (3 << 6);
  // Mixed entries round down: with c0 red and c1 blue, index 2 has red 2 * 255 / 3 = 170 and index
  // 3 has 85, while the three-colour mode halves 255 to 127.
  struct Case {
    const char *what;
    uint16_t c0, c1;
    uint32_t expect[4];
  } cases[] = {
      {"four colours (c0 > c1)", 0xF800, 0x001F, {0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA}},
      {"three colours and transparent black (c0 <= c1)", 0x001F, 0xF800,
       {0xFF0000FF, 0xFFFF0000, 0xFF7F007F, 0x00000000}},
  };
  for (const Case &c : cases) {
    // Both endpoints are stored low byte first, then one index byte per row with pixel 0 in its
    // lowest two bits.
    std::vector<uint8_t> block = {static_cast<uint8_t>(c.c0), static_cast<uint8_t>(c.c0 >> 8),
                                  static_cast<uint8_t>(c.c1), static_cast<uint8_t>(c.c1 >> 8),
                                  indices, 0, 0, 0};
    std::vector<uint32_t> row = DecodeRow0(D3DFMT_DXT1, block);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(row[i], c.expect[i]) << c.what << " index " << i;
  }
}

TEST(Dx9Dxt, AlphaBlocks) {
  std::vector<uint8_t> colour = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};  // white
  // DXT3: explicit 4-bit alphas 0, 5, 10, 15 in row 0.
  std::vector<uint8_t> dxt3 = {0x50, 0xFA, 0, 0, 0, 0, 0, 0};
  // The alpha block comes first, the colour block after it. In dxt3 the low nibble is the left
  // pixel, and a nibble n widens to n * 17.
  dxt3.insert(dxt3.end(), colour.begin(), colour.end());
  std::vector<uint32_t> row = DecodeRow0(D3DFMT_DXT3, dxt3);
  const uint32_t alpha3[4] = {0, 85, 170, 255};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(row[i] >> 24, alpha3[i]) << "DXT3 pixel " << i;
  EXPECT_EQ(DecodeRow0(D3DFMT_DXT2, dxt3), row);

  // DXT5: a0 255 > a1 0 gives eight steps; indices 0, 1, 2, 7 in row 0.
  // a0 <= a1 gives six steps with 0 and 255 at indices 6 and 7.
  struct Case {
    uint8_t a0, a1;
    uint32_t expect[4];
  } cases[] = {{255, 0, {255, 0, 218, 36}}, {0, 255, {0, 255, 51, 255}}};
  for (const Case &c : cases) {
    // The 3-bit indices run across byte borders: bits is 0xE88, stored as 0x88, 0x0E. For a0 255
    // and a1 0, index 2 is 6 * 255 / 7 = 218 and index 7 is 255 / 7 = 36.
    uint32_t bits = 0 | (1 << 3) | (2 << 6) | (7 << 9);
    std::vector<uint8_t> dxt5 = {c.a0, c.a1, static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), 0, 0, 0, 0};
    dxt5.insert(dxt5.end(), colour.begin(), colour.end());
    row = DecodeRow0(D3DFMT_DXT5, dxt5);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(row[i] >> 24, c.expect[i]) << "DXT5 a0 " << int(c.a0) << " pixel " << i;
  }
}

TEST(Dx9Dxt, SizesAndShortInput) {
  // Sizes count whole blocks: 16 x 4 blocks of 8 bytes here, while 6x2 in DXT5 rounds up to 2 x 1
  // blocks of 16.
  EXPECT_EQ(Dx9DxtLevelBytes(D3DFMT_DXT1, 64, 16), 512u);
  EXPECT_EQ(Dx9DxtLevelBytes(D3DFMT_DXT1, 1, 1), 8u);
  EXPECT_EQ(Dx9DxtLevelBytes(D3DFMT_DXT5, 6, 2), 32u);
  EXPECT_EQ(Dx9DxtLevelBytes(D3DFMT_A8R8G8B8, 4, 4), 0u);
  // A 2x2 level writes only its own pixels.
  std::vector<uint8_t> block = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  std::vector<uint8_t> out(4 * 4 * 4, 0x11);
  ASSERT_EQ(Dx9DxtDecode(D3DFMT_DXT1, block.data(), block.size(), 2, 2, out.data(), 16), 0);
  EXPECT_EQ(out[4], 0xFF);
  // Byte 8 is pixel (2, 0) and byte 32 starts row 2, both outside the 2x2 level, so the 0x11 fill
  // must survive.
  EXPECT_EQ(out[8], 0x11);
  EXPECT_EQ(out[32], 0x11);
  EXPECT_EQ(Dx9DxtDecode(D3DFMT_DXT1, block.data(), 7, 2, 2, out.data(), 16), -1);
  EXPECT_EQ(Dx9DxtDecode(D3DFMT_DXT5, block.data(), 8, 4, 4, out.data(), 16), -1);
  EXPECT_EQ(Dx9DxtDecode(D3DFMT_A8, block.data(), 8, 4, 4, out.data(), 16), -1);
}

}  // namespace
