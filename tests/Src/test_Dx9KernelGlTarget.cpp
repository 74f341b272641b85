// A pass into a kernel-table texture on the GL back end: what is drawn
// lands in the table texture's level the right way up, larger than the
// screen, and the texture drawn back onto the screen shows it upright.
#include <gtest/gtest.h>

#include <cstring>

#include "Src/D3dTex.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelTarget.h"
#include "platform/d3d9/Dx9TestHooks.h"
#include "platform/window/PlatWindow.h"

namespace {

struct ColorVertex {
  float x, y, z;
  uint32_t color;
};
struct TexVertex {
  float x, y, z, u, v;
};

template <typename V> void DrawFan(uint32_t fvf, const V (&vertices)[4]) {
  Dx9VertexBuffer *vb = nullptr;
  ASSERT_EQ(gDx9.device->CreateVertexBuffer(sizeof(vertices), 0, fvf, D3DPOOL_MANAGED, &vb), D3D_OK);
  void *p;
  vb->Lock(0, 0, &p, 0);
  std::memcpy(p, vertices, sizeof(vertices));
  vb->Unlock();
  gDx9.device->SetFVF(fvf);
  gDx9.device->SetStreamSource(0, vb, 0, sizeof(V));
  EXPECT_EQ(gDx9.device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), D3D_OK);
  gDx9.device->SetStreamSource(0, nullptr, 0, 0);
  vb->Release();
}

TEST(Dx9KernelGlTarget, QuadDrawnIntoATableTextureStaysUpright) {
  constexpr int kScreen = 32;
  Dx9HooksReset();
  gDx9 = DX9KERNELSTATE{};
  ASSERT_EQ(D3dInit(), 0);  // before the window: it chooses the GL pixel format
  PLATWINDOW *window = PlatWindowCreate("capture", kScreen, kScreen, PLATWINDOW_HIDDEN | PLATWINDOW_OPENGL);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(D3dCreateDevice(0, window, 1, kScreen, kScreen, D3DFMT_X8R8G8B8, 0), 0);
  ASSERT_EQ(D3dTexInit(4), 0);
  gDx9.device->SetRenderState(D3DRS_LIGHTING, 0);
  gDx9.device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);

  int handle = D3dTexCreate(64, 32, TEXFMT_A8R8G8B8, 1, "capture", 0);
  ASSERT_GE(handle, 0);
  ASSERT_EQ(D3dBeginRenderToTexture(handle), 0);
  EXPECT_EQ(gDx9.screenWidth, 64);
  ASSERT_EQ(gDx9.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0), D3D_OK);
  const uint32_t red = 0xFFFF0000;
  const ColorVertex topLeft[4] = {{-1, 1, 0.5f, red}, {0, 1, 0.5f, red}, {0, 0, 0.5f, red}, {-1, 0, 0.5f, red}};
  DrawFan(D3DFVF_XYZ | D3DFVF_DIFFUSE, topLeft);
  ASSERT_EQ(D3dEndRenderToTexture(), 0);
  EXPECT_EQ(gDx9.screenWidth, kScreen);
  EXPECT_EQ(gDx9.targetHeight, kScreen);

  void *bits;
  int w, h, pitch, format;
  ASSERT_EQ(D3dTextureLock(handle, 0, &bits, &w, &h, &pitch, &format), 0);
  auto texel = [&](int x, int y) {
    uint32_t v;
    std::memcpy(&v, static_cast<uint8_t *>(bits) + y * pitch + x * 4, 4);
    return v & 0xFFFFFF;
  };
  EXPECT_EQ(texel(4, 4), 0xFF0000u);
  EXPECT_EQ(texel(28, 12), 0xFF0000u);
  EXPECT_EQ(texel(36, 4), 0x0000FFu);
  EXPECT_EQ(texel(4, 20), 0x0000FFu);
  EXPECT_EQ(texel(60, 28), 0x0000FFu);
  D3dTextureUnlock(handle, 0);

  // Drawn over the whole screen, the red quarter stays top left.
  gDx9.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  ASSERT_EQ(D3dTexSet(0, handle), 0);
  const TexVertex screen[4] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {1, -1, 0.5f, 1, 1}, {-1, -1, 0.5f, 0, 1}};
  DrawFan(D3DFVF_XYZ | D3DFVF_TEX1, screen);
  EXPECT_EQ(D3dReadBackBufferPixel(8, 8) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(D3dReadBackBufferPixel(24, 8) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(D3dReadBackBufferPixel(8, 24) & 0xFFFFFF, 0x0000FFu);

  D3dTexShutdown();
  D3dShutdown();
  PlatWindowDestroy(window);
  gDx9 = DX9KERNELSTATE{};
  Dx9HooksReset();
}

}  // namespace
