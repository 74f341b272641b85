// Texture resources of the Direct3D 9 stand-in on the recording back end:
// the formats made and refused, level storage and locks, cube faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "DdsFixture.h"
#include "Dx9TestDevice.h"
#include "platform/d3d9/Dx9X.h"

namespace {

using Dx9TextureTest = Dx9RecordTest;

// Each format is tried on its own one-level 16x8 texture. Mismatches in result or pitch are
// EXPECTs, so one wrong format is reported by number and the rest are still tried.
TEST_F(Dx9TextureTest, FormatsMadeAndRefused) {
  struct Case {
    uint32_t format;
    bool made;
    // Bytes from one row to the next, where a row of a DXT format is a row of 4x4 blocks: DXT1 has
    // 16 / 4 = 4 blocks of 8 bytes, so 32, and DXT3 has 4 of 16, so 64.
    int32_t pitch;  // of a 16-wide level 0
  } cases[] = {
      {D3DFMT_A8R8G8B8, true, 64}, {D3DFMT_X8R8G8B8, true, 64}, {D3DFMT_R5G6B5, true, 32},
      {D3DFMT_X1R5G5B5, true, 32}, {D3DFMT_A1R5G5B5, true, 32}, {D3DFMT_A4R4G4B4, true, 32},
      {D3DFMT_A8, true, 16},       {D3DFMT_L8, true, 16},       {D3DFMT_DXT1, true, 32},
      {D3DFMT_DXT3, true, 64},     {D3DFMT_DXT5, true, 64},     {D3DFMT_UNKNOWN, false, 0},
      {D3DFMT_R8G8B8, false, 0},   {D3DFMT_R3G3B2, false, 0},   {D3DFMT_P8, false, 0},
      {D3DFMT_A8L8, false, 0},     {D3DFMT_V8U8, false, 0},     {D3DFMT_UYVY, false, 0},
      {D3DFMT_D24S8, false, 0},
  };
  for (const Case &c : cases) {
    Dx9Texture *tex = nullptr;
    HRESULT hr = device->CreateTexture(16, 8, 1, 0, c.format, D3DPOOL_MANAGED, &tex);
    EXPECT_EQ(hr == D3D_OK, c.made) << "format " << c.format;
    if (!tex)
      continue;
    D3DLOCKED_RECT lr;
    ASSERT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3D_OK);
    EXPECT_EQ(lr.Pitch, c.pitch) << "format " << c.format;
    tex->UnlockRect(0);
    tex->Release();
  }
}

TEST_F(Dx9TextureTest, CompressedLevelsLockWholeBlocks) {
  Dx9Texture *tex = nullptr;
  ASSERT_EQ(device->CreateTexture(64, 16, 0, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &tex), D3D_OK);
  // Asking for 0 levels gives the full chain, counted by the longer side: 64, 32, 16, 8, 4, 2, 1.
  EXPECT_EQ(tex->GetLevelCount(), 7u);
  D3DLOCKED_RECT whole, part;
  ASSERT_EQ(tex->LockRect(0, &whole, nullptr, 0), D3D_OK);
  EXPECT_EQ(whole.Pitch, 128);
  RECT block = {4, 4, 8, 8};
  ASSERT_EQ(tex->LockRect(0, &part, &block, 0), D3D_OK);
  // The rectangle starts at the second block of the second block row: one row of 16 * 8 = 128
  // bytes, then one block of 8.
  EXPECT_EQ(static_cast<uint8_t *>(part.pBits) - static_cast<uint8_t *>(whole.pBits), 128 + 8);
  // The left edge, 2, is not a multiple of 4 and so falls inside a block.
  RECT unaligned = {2, 0, 4, 4};
  EXPECT_EQ(tex->LockRect(0, &part, &unaligned, 0), D3DERR_INVALIDCALL);
  // The smallest levels still hold one block.
  D3DSURFACE_DESC desc;
  // The width is 64 >> 6 = 1; the height would be 16 >> 6 = 0 and is held at 1.
  ASSERT_EQ(tex->GetLevelDesc(6, &desc), D3D_OK);
  EXPECT_EQ(desc.Width, 1u);
  EXPECT_EQ(desc.Height, 1u);
  ASSERT_EQ(tex->LockRect(6, &whole, nullptr, 0), D3D_OK);
  EXPECT_EQ(whole.Pitch, 8);
  tex->Release();
}

TEST_F(Dx9TextureTest, CubeFacesComeFromTheFileInOrder) {
  // 2x2 A8R8G8B8 faces, one level; each face filled with its own index.
  std::vector<uint8_t> payload(6 * 16);
  // A 2x2 face of 4-byte texels takes 16 bytes, so bytes 0 to 15 hold 0, 16 to 31 hold 1, and 80
  // to 95 hold 5.
  for (size_t i = 0; i < payload.size(); ++i)
    payload[i] = static_cast<uint8_t>(i / 16);
  std::vector<uint8_t> file = DdsFile(2, 2, 1, 0, 32, payload, kDdsCubeCaps2);
  Dx9CubeTexture *cube = nullptr;
  ASSERT_EQ(Dx9XCreateCubeTextureFromMemory(device, file.data(), file.size(), &cube), D3D_OK);
  ASSERT_NE(cube, nullptr);
  EXPECT_TRUE(cube->IsCube());
  D3DLOCKED_RECT lr;
  // The cast reaches the four-argument lock, which names no face; a cube must refuse it.
  EXPECT_EQ(static_cast<Dx9Texture *>(cube)->LockRect(0, &lr, nullptr, 0), D3DERR_INVALIDCALL);
  for (uint32_t face = 0; face < 6; ++face) {
    ASSERT_EQ(cube->LockRect(face, 0, &lr, nullptr, 0), D3D_OK);
    // With rows of 8 bytes this is the face's last byte, so a copy that began at the wrong face or
    // stopped early would show.
    EXPECT_EQ(static_cast<uint8_t *>(lr.pBits)[15], face);
    cube->UnlockRect(face, 0);
  }
  EXPECT_EQ(cube->LockRect(6, 0, &lr, nullptr, 0), D3DERR_INVALIDCALL);
  cube->Release();

  // A 2-D file, a damaged one or a missing one makes no cube.
  std::vector<uint8_t> flat = DdsFile(2, 2, 1, 0, 32, std::vector<uint8_t>(16));
  // The pointer still holds the released cube here, so the null check after it proves that a
  // failed call clears the result.
  EXPECT_EQ(Dx9XCreateCubeTextureFromMemory(device, flat.data(), flat.size(), &cube), D3DERR_INVALIDCALL);
  EXPECT_EQ(cube, nullptr);
  // One byte short, only the last face is incomplete, yet the whole file must be refused.
  file.resize(file.size() - 1);
  EXPECT_EQ(Dx9XCreateCubeTextureFromMemory(device, file.data(), file.size(), &cube), D3DERR_INVALIDCALL);
  EXPECT_EQ(Dx9XCreateCubeTextureFromFile(device, "/nonexistent/Enviro.dds", &cube), D3DERR_NOTFOUND);
  EXPECT_EQ(cube, nullptr);
}

// The levels of a texture share one block: each level of each face reads
// zero at first and keeps what was written to it when the others are written.
TEST_F(Dx9TextureTest, LevelsAreZeroedAndApartInOneBlock) {
  Dx9Texture *tex = nullptr;
  Dx9CubeTexture *cube = nullptr;
  ASSERT_EQ(device->CreateTexture(256, 64, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3D_OK);
  ASSERT_EQ(device->CreateCubeTexture(16, 0, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &cube), D3D_OK);
  EXPECT_EQ(tex->GetLevelCount(), 9u);
  struct Locked {
    uint8_t *bits;
    size_t bytes;
  };
  // These pointers are used after their levels are unlocked, so the test relies on the storage
  // staying in place until the textures are released.
  std::vector<Locked> locked;
  for (uint32_t i = 0; i < tex->GetLevelCount(); ++i) {
    D3DLOCKED_RECT lr;
    ASSERT_EQ(tex->LockRect(i, &lr, nullptr, 0), D3D_OK);
    // The height is held at 1 because the chain runs on for the width: level 7 is 2 wide, and 64
    // >> 7 is 0.
    locked.push_back({static_cast<uint8_t *>(lr.pBits), static_cast<size_t>(lr.Pitch) * std::max(64u >> i, 1u)});
    tex->UnlockRect(i);
  }
  for (uint32_t face = 0; face < 6; ++face)
    for (uint32_t i = 0; i < cube->GetLevelCount(); ++i) {
      D3DLOCKED_RECT lr;
      ASSERT_EQ(cube->LockRect(face, i, &lr, nullptr, 0), D3D_OK);
      // Rows here are block rows: 16 texels high makes 4, and the levels below 4 texels still take
      // one.
      locked.push_back({static_cast<uint8_t *>(lr.pBits), static_cast<size_t>(lr.Pitch) * std::max(4u >> i, 1u)});
      cube->UnlockRect(face, i);
    }
  for (const Locked &l : locked)
    EXPECT_TRUE(std::all_of(l.bits, l.bits + l.bytes, [](uint8_t b) { return b == 0; }));
  // Every level is filled before any is checked, so an overlap shows as a later level's value in
  // an earlier one. The values run from 1 to 9 + 6 * 5 = 39, so they are distinct, fit a byte and
  // differ from the initial zero.
  for (size_t i = 0; i < locked.size(); ++i)
    std::memset(locked[i].bits, static_cast<int>(i + 1), locked[i].bytes);
  for (size_t i = 0; i < locked.size(); ++i)
    EXPECT_TRUE(std::all_of(locked[i].bits, locked[i].bits + locked[i].bytes,
                            [&](uint8_t b) { return b == static_cast<uint8_t>(i + 1); }))
        << "level " << i;
  tex->Release();
  cube->Release();
}

}  // namespace
