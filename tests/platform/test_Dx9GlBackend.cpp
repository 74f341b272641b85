// Pixel read-back through the GL back end (headless Mesa): the GL boundary
// conversions must put pixels where Direct3D 9 would.
#include <gtest/gtest.h>

#include <cmath>

#include "Dx9GlFixture.h"

namespace {

TEST_F(Dx9GlTest, ClearReachesOnlyTheViewport) {
  D3DVIEWPORT9 vp = {8, 4, 16, 10, 0.0f, 1.0f};
  device->SetViewport(&vp);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
  std::vector<uint32_t> px = ReadBack();
  auto at = [&](int x, int y) { return px[y * kSize + x] & 0xFFFFFF; };
  EXPECT_EQ(at(8, 4), 0x00FF00u);
  EXPECT_EQ(at(23, 13), 0x00FF00u);
  EXPECT_EQ(at(7, 4), 0u);
  EXPECT_EQ(at(8, 3), 0u);
  EXPECT_EQ(at(24, 13), 0u);
  EXPECT_EQ(at(23, 14), 0u);
}

TEST_F(Dx9GlTest, QuadCoversThePixelsWhoseCentresItHolds) {
  // Edges half-way between centres: pixels 2-3 across, 3-4 down.
  DrawPixelRect(1.5f, 2.5f, 3.5f, 4.5f, 0xFFFF0000);
  std::vector<uint32_t> px = ReadBack();
  int covered = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if ((px[y * kSize + x] & 0xFFFFFF) == 0xFF0000u) {
        ++covered;
        EXPECT_TRUE(x >= 2 && x <= 3 && y >= 3 && y <= 4) << x << "," << y;
      }
  EXPECT_EQ(covered, 4);
}

// Edges on pixel centres: Direct3D's top-left rule fills the centres on the
// top and left edges and leaves those on the bottom and right ones.
TEST_F(Dx9GlTest, QuadWithEdgesOnCentresFillsTopLeftRule) {
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{16, 16, 48, 48}, {0, 0, 5, 3}, {3, 7, 4, 8}, {60, 61, 64, 64}};
  for (const Case &c : cases) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    DrawPixelRect(static_cast<float>(c.x1), static_cast<float>(c.y1), static_cast<float>(c.x2),
                  static_cast<float>(c.y2), 0xFFFF0000);
    std::vector<uint32_t> px = ReadBack();
    int wrong = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        bool inside = x >= c.x1 && x < c.x2 && y >= c.y1 && y < c.y2;
        wrong += ((px[y * kSize + x] & 0xFFFFFF) == 0xFF0000u) != inside;
      }
    EXPECT_EQ(wrong, 0) << c.x1 << "," << c.y1 << " .. " << c.x2 << "," << c.y2;
  }
}

TEST_F(Dx9GlTest, CullModeFollowsScreenWinding) {
  struct Case {
    bool clockwise;
    uint32_t cull;
    bool visible;
  } cases[] = {
      {true, D3DCULL_CCW, true},  {true, D3DCULL_CW, false}, {false, D3DCULL_CCW, false},
      {false, D3DCULL_CW, true},  {false, D3DCULL_NONE, true},
  };
  for (const Case &c : cases) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->SetRenderState(D3DRS_CULLMODE, c.cull);
    // Top-left, top-right, bottom: clockwise as seen on screen (y down).
    ColorVertex a = {-0.8f, 0.8f, 0.5f, 0xFFFFFFFF}, b = {0.8f, 0.8f, 0.5f, 0xFFFFFFFF},
                v = {0.0f, -0.8f, 0.5f, 0xFFFFFFFF};
    Draw<ColorVertex>(D3DFVF_XYZ | D3DFVF_DIFFUSE, c.clockwise ? std::vector<ColorVertex>{a, b, v}
                                                             : std::vector<ColorVertex>{a, v, b},
                      D3DPT_TRIANGLELIST);
    EXPECT_EQ(Rgb(kSize / 2, kSize / 2) != 0, c.visible) << c.clockwise << " cull " << c.cull;
  }
}

TEST_F(Dx9GlTest, LinearFogOnEyeDepth) {
  SetPerspective();
  device->SetRenderState(D3DRS_FOGENABLE, 1);
  device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
  device->SetRenderState(D3DRS_FOGCOLOR, 0xFFFFFFFF);
  float start = 0.0f, end = 20.0f;
  uint32_t bits;
  std::memcpy(&bits, &start, 4);
  device->SetRenderState(D3DRS_FOGSTART, bits);
  std::memcpy(&bits, &end, 4);
  device->SetRenderState(D3DRS_FOGEND, bits);
  Draw<ColorVertex>(D3DFVF_XYZ | D3DFVF_DIFFUSE,
                    {{-20, 20, 10, 0xFF000000}, {20, 20, 10, 0xFF000000}, {20, -20, 10, 0xFF000000},
                     {-20, -20, 10, 0xFF000000}},
                    D3DPT_TRIANGLEFAN);
  uint32_t c = Rgb(kSize / 2, kSize / 2);
  EXPECT_NEAR(static_cast<int>(c & 0xFF), 128, 2);
  EXPECT_EQ(c & 0xFF, (c >> 16) & 0xFF);
}

TEST_F(Dx9GlTest, DirectionalLightStaysInWorldSpaceUnderAView) {
  SetPerspective();
  // World turns the quad's normal (0, 0, -1) to +x; the view turns it back
  // to face the eye and moves it 5 ahead.
  D3DMATRIX world{}, view{};
  world.m[0][2] = 1;
  world.m[1][1] = 1;
  world.m[2][0] = -1;
  world.m[3][3] = 1;
  view.m[0][2] = -1;
  view.m[1][1] = 1;
  view.m[2][0] = 1;
  view.m[3][2] = 5;
  view.m[3][3] = 1;
  device->SetTransform(D3DTS_WORLD, &world);
  device->SetTransform(D3DTS_VIEW, &view);
  device->SetRenderState(D3DRS_LIGHTING, 1);
  device->SetRenderState(D3DRS_AMBIENT, 0x00202020);
  D3DMATERIAL9 mat{};
  mat.Diffuse = {1, 1, 1, 1};
  mat.Ambient = {1, 1, 1, 1};
  device->SetMaterial(&mat);
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {1, 1, 1, 0};
  light.Direction = {-0.8f, 0.0f, 0.6f};
  device->SetLight(3, &light);
  device->LightEnable(3, 1);
  Draw<LitVertex>(D3DFVF_XYZ | D3DFVF_NORMAL,
                  {{-10, 10, 0, 0, 0, -1}, {10, 10, 0, 0, 0, -1}, {10, -10, 0, 0, 0, -1}, {-10, -10, 0, 0, 0, -1}},
                  D3DPT_TRIANGLEFAN);
  // 0x20 ambient plus 0.8 of the light.
  int expected = static_cast<int>((32.0f / 255.0f + 0.8f) * 255.0f + 0.5f);
  EXPECT_NEAR(static_cast<int>(Rgb(kSize / 2, kSize / 2) & 0xFF), expected, 2);
}

TEST_F(Dx9GlTest, PointLightAttenuatesWithWorldDistance) {
  SetPerspective();
  // The eye sits at world z = -5; the quad at world z = 0 faces it.
  D3DMATRIX view;
  Dx9MatrixIdentity(&view);
  view.m[3][2] = 5.0f;
  device->SetTransform(D3DTS_VIEW, &view);
  device->SetRenderState(D3DRS_LIGHTING, 1);
  D3DMATERIAL9 mat{};
  mat.Diffuse = {1, 1, 1, 1};
  device->SetMaterial(&mat);
  // Lighting is per vertex: each corner (+-10, +-10, 0) lies 15 from the
  // light and sees it at cos = 5 / 15; D3D divides by a0 + a1 d + a2 d^2.
  struct Case {
    float a0, a1, a2;
  } cases[] = {{1, 0, 0}, {1, 0, 0.04f}, {0, 0.4f, 0}, {0.5f, 0.1f, 0.002f}};
  for (const Case &c : cases) {
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_POINT;
    light.Diffuse = {1, 1, 1, 0};
    light.Position = {0.0f, 0.0f, -5.0f};
    light.Range = 1000.0f;
    light.Attenuation0 = c.a0;
    light.Attenuation1 = c.a1;
    light.Attenuation2 = c.a2;
    device->SetLight(0, &light);
    device->LightEnable(0, 1);
    Draw<LitVertex>(D3DFVF_XYZ | D3DFVF_NORMAL,
                    {{-10, 10, 0, 0, 0, -1}, {10, 10, 0, 0, 0, -1}, {10, -10, 0, 0, 0, -1}, {-10, -10, 0, 0, 0, -1}},
                    D3DPT_TRIANGLEFAN);
    float expected = (5.0f / 15.0f) / (c.a0 + c.a1 * 15.0f + c.a2 * 225.0f);
    EXPECT_NEAR(static_cast<int>(Rgb(kSize / 2, kSize / 2) & 0xFF), std::lround(expected * 255.0f), 2)
        << c.a0 << " " << c.a1 << " " << c.a2;
  }
}

TEST_F(Dx9GlTest, TextureFactorAndTextureReachTheStages) {
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
  device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF00FF00);
  DrawPixelRect(0, 0, 8, 8, 0xFFFF0000);
  EXPECT_EQ(Rgb(4, 4), 0x00FF00u);

  // Point-sampled over the whole screen.
  Dx9Texture *tex = MakeQuadrantTexture(D3DFMT_A8R8G8B8);
  device->SetTexture(0, tex);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  Draw<TexVertex>(D3DFVF_XYZ | D3DFVF_TEX1,
                  {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {1, -1, 0.5f, 1, 1}, {-1, -1, 0.5f, 0, 1}},
                  D3DPT_TRIANGLEFAN);
  ExpectQuadrants(0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu);

  // A 2-D texture matrix keeps its translation in row 2: u + 0.5 swaps the columns.
  D3DMATRIX shift;
  Dx9MatrixIdentity(&shift);
  shift.m[2][0] = 0.5f;
  device->SetTransform(D3DTS_TEXTURE0, &shift);
  device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  Draw<TexVertex>(D3DFVF_XYZ | D3DFVF_TEX1,
                  {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {1, -1, 0.5f, 1, 1}, {-1, -1, 0.5f, 0, 1}},
                  D3DPT_TRIANGLEFAN);
  ExpectQuadrants(0x00FF00u, 0xFF0000u, 0xFFFFFFu, 0x0000FFu);
  device->SetTexture(0, nullptr);
  tex->Release();
}

}  // namespace

// GL keeps its own copy of a static buffer; every lock may change the bytes,
// so a draw after one shows the new vertices and indices, in static and
// dynamic buffers alike, and a buffer that died frees its copy's name for
// the next one.
TEST_F(Dx9GlTest, BuffersChangedThroughALockDrawTheirNewBytes) {
  // A full-screen quad as two triangles of four vertices; the indices pick
  // the left or the right half (vertices 4 and 5 mark the middle).
  auto quad = [](uint32_t color) {
    return std::vector<ColorVertex>{{-1, 1, 0.5f, color}, {1, 1, 0.5f, color}, {1, -1, 0.5f, color},
                                    {-1, -1, 0.5f, color}, {0, 1, 0.5f, color}, {0, -1, 0.5f, color}};
  };
  const uint16_t left[6] = {0, 4, 5, 0, 5, 3}, right[6] = {4, 1, 2, 4, 2, 5};
  for (uint32_t usage : {0u, static_cast<uint32_t>(D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY)}) {
    const uint32_t pool = usage ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
    for (int round = 0; round < 2; ++round) {
      Dx9VertexBuffer *vb = nullptr;
      Dx9IndexBuffer *ib = nullptr;
      ASSERT_EQ(device->CreateVertexBuffer(6 * sizeof(ColorVertex), usage, 0x42, pool, &vb), D3D_OK);
      ASSERT_EQ(device->CreateIndexBuffer(sizeof left, usage, D3DFMT_INDEX16, pool, &ib), D3D_OK);
      auto fill = [&](uint32_t color, const uint16_t *indices) {
        void *p = nullptr;
        ASSERT_EQ(vb->Lock(0, 0, &p, 0), D3D_OK);
        std::memcpy(p, quad(color).data(), 6 * sizeof(ColorVertex));
        vb->Unlock();
        ASSERT_EQ(ib->Lock(0, 0, &p, 0), D3D_OK);
        std::memcpy(p, indices, sizeof left);
        ib->Unlock();
      };
      device->SetFVF(0x42);
      device->SetStreamSource(0, vb, 0, sizeof(ColorVertex));
      device->SetIndices(ib);
      const struct {
        uint32_t color;
        const uint16_t *indices;
        uint32_t leftRgb, rightRgb;
      } draws[] = {{0xFFFF0000, left, 0xFF0000, 0x000000}, {0xFF00FF00, right, 0xFF0000, 0x00FF00},
                   {0xFF0000FF, left, 0x0000FF, 0x00FF00}};
      for (const auto &d : draws) {
        fill(d.color, d.indices);
        ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 6, 0, 2), D3D_OK);
        EXPECT_EQ(Rgb(16, 32), d.leftRgb) << "usage " << usage << " round " << round;
        EXPECT_EQ(Rgb(48, 32), d.rightRgb) << "usage " << usage << " round " << round;
      }
      device->SetIndices(nullptr);
      device->SetStreamSource(0, nullptr, 0, 0);
      vb->Release();
      ib->Release();
      device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    }
  }
}
