// Textures seen through the GL back end (headless Mesa): compressed levels,
// alpha-only textures and cube faces must sample as Direct3D 9 samples them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "DdsFixture.h"
#include "Dx9GlFixture.h"
#include "platform/d3d9/Dx9Dxt.h"
#include "platform/d3d9/Dx9X.h"

namespace {

struct DiffuseTexVertex {
  float x, y, z;
  uint32_t color;
  float u, v;
};
struct NormalVertex {
  float x, y, z, nx, ny, nz;
};

class Dx9GlTextureTest : public Dx9GlTest {
protected:
  void TearDown() override {
    if (device)
      device->SetTexture(0, nullptr);
    Dx9GlTest::TearDown();
  }
  // The whole target, texture coordinates 0..1 from the top left.
  void DrawScreenQuad(uint32_t diffuse) {
    Draw<DiffuseTexVertex>(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1,
                           {{-1, 1, 0.5f, diffuse, 0, 0}, {1, 1, 0.5f, diffuse, 1, 0},
                            {1, -1, 0.5f, diffuse, 1, 1}, {-1, -1, 0.5f, diffuse, 0, 1}},
                           D3DPT_TRIANGLEFAN);
  }
  void CheckDxt1BlockColours();
};

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
      return false;
  return true;
}

void Dx9GlTextureTest::CheckDxt1BlockColours() {
  // 8x8: four blocks. Block 0 runs its four colours across each row; the
  // others are solid green, white and a three-colour block.
  std::vector<uint8_t> level(4 * 8);
  level[0] = 0x00, level[1] = 0xF8, level[2] = 0x1F, level[3] = 0x00;  // red > blue
  std::memset(&level[4], 0xE4, 4);                                     // indices 0 1 2 3 per row
  DdsPutSolidDxt1(level, 8, 0x07E0);
  DdsPutSolidDxt1(level, 16, 0xFFFF);
  level[24] = 0x1F, level[25] = 0x00, level[26] = 0x00, level[27] = 0xF8;  // blue <= red
  std::memset(&level[28], 0xA5, 4);                                        // indices 1 1 2 2

  // Made and filled on another thread, as the model-loading worker does:
  // only the first draw reaches GL.
  Dx9Texture *tex = nullptr;
  std::thread worker([&] {
    if (device->CreateTexture(8, 8, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &tex) != D3D_OK)
      return;
    D3DLOCKED_RECT lr;
    if (tex->LockRect(0, &lr, nullptr, 0) == D3D_OK)
      std::memcpy(lr.pBits, level.data(), level.size());
    tex->UnlockRect(0);
  });
  worker.join();
  ASSERT_NE(tex, nullptr);
  std::vector<uint8_t> decoded(8 * 8 * 4);
  ASSERT_EQ(Dx9DxtDecode(D3DFMT_DXT1, level.data(), level.size(), 8, 8, decoded.data(), 32), 0);

  device->SetTexture(0, tex);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  DrawScreenQuad(0xFFFFFFFF);
  std::vector<uint32_t> px = ReadBack();
  // Each texel covers 8x8 pixels.
  for (int ty = 0; ty < 8; ++ty)
    for (int tx = 0; tx < 8; ++tx) {
      const uint8_t *t = &decoded[(ty * 8 + tx) * 4];
      uint32_t want = t[0] | (t[1] << 8) | (t[2] << 16);
      uint32_t got = px[(ty * 8 + 4) * kSize + tx * 8 + 4] & 0xFFFFFF;
      EXPECT_TRUE(Near(got, want, 2)) << "texel " << tx << "," << ty << " got " << std::hex << got
                                      << " want " << want;
    }
  EXPECT_EQ(px[4 * kSize + 4] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(px[4 * kSize + 36] & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(px[36 * kSize + 4] & 0xFFFFFF, 0xFFFFFFu);
  device->SetTexture(0, nullptr);
  tex->Release();
}

TEST_F(Dx9GlTextureTest, Dxt1BlocksShowTheirColours) { CheckDxt1BlockColours(); }

TEST_F(Dx9GlTextureTest, Dxt1BlocksDecodedWithoutS3tc) {
  Dx9Hooks().noS3tc = true;
  CheckDxt1BlockColours();
}

TEST_F(Dx9GlTextureTest, AlphaOnlyTextureGivesAlphaAndBlackColour) {
  // Left texel alpha 0, right 0xFF; drawn white over a blue clear.
  Dx9Texture *tex = nullptr;
  ASSERT_EQ(device->CreateTexture(2, 1, 1, 0, D3DFMT_A8, D3DPOOL_MANAGED, &tex), D3D_OK);
  D3DLOCKED_RECT lr;
  ASSERT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3D_OK);
  static_cast<uint8_t *>(lr.pBits)[0] = 0x00;
  static_cast<uint8_t *>(lr.pBits)[1] = 0xFF;
  tex->UnlockRect(0);
  device->SetTexture(0, tex);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  struct Case {
    uint32_t colorArg;
    uint32_t left, right;
  } cases[] = {
      {D3DTA_DIFFUSE, 0x0000FF, 0xFFFFFF},  // colour from the vertex, alpha from the texture
      {D3DTA_TEXTURE, 0x0000FF, 0x000000},  // an A8 texture's colour reads black
  };
  for (const Case &c : cases) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, c.colorArg);
    DrawScreenQuad(0xFFFFFFFF);
    EXPECT_EQ(Rgb(8, kSize / 2), c.left) << "arg " << c.colorArg;
    EXPECT_EQ(Rgb(kSize - 8, kSize / 2), c.right) << "arg " << c.colorArg;
  }
  device->SetTexture(0, nullptr);
  tex->Release();
}

TEST_F(Dx9GlTextureTest, CubeFacesSeenThroughReflectionVectors) {
  // One colour per face, in the file's order +X, -X, +Y, -Y, +Z, -Z.
  const uint32_t colours[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF};
  std::vector<uint8_t> payload(6 * 4);
  std::memcpy(payload.data(), colours, sizeof(colours));
  std::vector<uint8_t> file = DdsFile(1, 1, 1, 0, 32, payload, kDdsCubeCaps2);
  Dx9CubeTexture *cube = nullptr;
  ASSERT_EQ(Dx9XCreateCubeTextureFromMemory(device, file.data(), file.size(), &cube), D3D_OK);
  device->SetTexture(0, cube);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR);

  // A quad facing the eye reflects the view straight back: (0, 0, -1) at the
  // centre. A texture matrix whose row 2 is minus a direction turns that
  // reflection toward the direction.
  struct Case {
    float dir[3];
    int face;  // -1: no texture matrix
  } cases[] = {
      {{0, 0, 0}, -1}, {{1, 0, 0}, 0}, {{-1, 0, 0}, 1}, {{0, 1, 0}, 2},
      {{0, -1, 0}, 3}, {{0, 0, 1}, 4}, {{0, 0, -1}, 5},
  };
  for (const Case &c : cases) {
    D3DMATRIX m{};
    for (int i = 0; i < 3; ++i)
      m.m[2][i] = -c.dir[i];
    m.m[3][3] = 1;
    device->SetTransform(D3DTS_TEXTURE0, &m);
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS,
                                 c.face < 0 ? D3DTTFF_DISABLE : D3DTTFF_COUNT3);
    Draw<NormalVertex>(D3DFVF_XYZ | D3DFVF_NORMAL,
                       {{-1, 1, 0.5f, 0, 0, -1}, {1, 1, 0.5f, 0, 0, -1}, {1, -1, 0.5f, 0, 0, -1},
                        {-1, -1, 0.5f, 0, 0, -1}},
                       D3DPT_TRIANGLEFAN);
    EXPECT_EQ(Rgb(kSize / 2, kSize / 2), colours[c.face < 0 ? 5 : c.face] & 0xFFFFFF) << "face " << c.face;
  }
  device->SetTexture(0, nullptr);
  cube->Release();
}

}  // namespace
