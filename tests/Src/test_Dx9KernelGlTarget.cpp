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

// The member order has to match D3DFVF_XYZ | D3DFVF_DIFFUSE, and DrawFan passes the structure's
// size as the stream stride, so an added member would need a matching format flag.
struct ColorVertex {
  float x, y, z;
  uint32_t color;
};
// Laid out for D3DFVF_XYZ | D3DFVF_TEX1: the position, then one pair of texture coordinates.
struct TexVertex {
  float x, y, z, u, v;
};

// Draws a quad as a fan of two triangles, 0-1-2 and 0-2-3, from a temporary buffer. The fvf must
// describe V exactly. A failed ASSERT leaves only this helper, and the calling test goes on.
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
  // The stream is unbound before the release, so the device keeps no reference to the temporary
  // buffer.
  gDx9.device->SetStreamSource(0, nullptr, 0, 0);
  vb->Release();
}

constexpr int kScreen = 32;
// The tests set no transforms, so positions span the target from -1 to 1 with y pointing up. The v
// coordinate runs the other way, with 0 at the top edge.
const TexVertex kScreenQuad[4] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {1, -1, 0.5f, 1, 1}, {-1, -1, 0.5f, 0, 1}};
const uint32_t kRed = 0xFFFF0000;
// Covers the top left quarter only, so a flip in either direction moves the red to a place the
// tests look at.
const ColorVertex kTopLeftRed[4] = {{-1, 1, 0.5f, kRed}, {0, 1, 0.5f, kRed}, {0, 0, 0.5f, kRed}, {-1, 0, 0.5f, kRed}};

class Dx9KernelGlTarget : public ::testing::Test {
protected:
  void SetUp() override {
    Dx9HooksReset();
    gDx9 = DX9KERNELSTATE{};
    ASSERT_EQ(D3dInit(), 0);  // before the window: it chooses the GL pixel format
    window = PlatWindowCreate("capture", kScreen, kScreen, PLATWINDOW_HIDDEN | PLATWINDOW_OPENGL);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(D3dCreateDevice(0, window, 1, kScreen, kScreen, D3DFMT_X8R8G8B8, 0), 0);
    ASSERT_EQ(D3dTexInit(4), 0);
    // The vertices carry no normals, so lighting is turned off to let their colours through
    // unchanged. Culling is off so that the winding of the fans does not matter.
    gDx9.device->SetRenderState(D3DRS_LIGHTING, 0);
    gDx9.device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  }
  void TearDown() override {
    // The texture table is emptied while the device still exists, and the device goes before the
    // window it was created on.
    D3dTexShutdown();
    D3dShutdown();
    // The pointer is still null when SetUp stopped before the window was made.
    if (window)
      PlatWindowDestroy(window);
    gDx9 = DX9KERNELSTATE{};
    Dx9HooksReset();
  }
  PLATWINDOW *window = nullptr;
};

TEST_F(Dx9KernelGlTarget, QuadDrawnIntoATableTextureStaysUpright) {
  // The texture is twice as wide as the 32 x 32 window and not square. A pass that kept the
  // screen's viewport or mixed up width and height would miss the texels checked below.
  int handle = D3dTexCreate(64, 32, TEXFMT_A8R8G8B8, 1, "capture", 0);
  ASSERT_GE(handle, 0);
  ASSERT_EQ(D3dBeginRenderToTexture(handle), 0);
  EXPECT_EQ(gDx9.screenWidth, 64);
  ASSERT_EQ(gDx9.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0), D3D_OK);
  DrawFan(D3DFVF_XYZ | D3DFVF_DIFFUSE, kTopLeftRed);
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
  // In a 64 x 32 level the red quarter covers x 0 to 31 and y 0 to 15. So (28, 12) is still red
  // and (36, 4) is blue, while (4, 20) would be red if the picture were upside down.
  EXPECT_EQ(texel(4, 4), 0xFF0000u);
  EXPECT_EQ(texel(28, 12), 0xFF0000u);
  EXPECT_EQ(texel(36, 4), 0x0000FFu);
  EXPECT_EQ(texel(4, 20), 0x0000FFu);
  EXPECT_EQ(texel(60, 28), 0x0000FFu);
  D3dTextureUnlock(handle, 0);

  // Drawn over the whole screen, the red quarter stays top left.
  gDx9.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  ASSERT_EQ(D3dTexSet(0, handle), 0);
  DrawFan(D3DFVF_XYZ | D3DFVF_TEX1, kScreenQuad);
  // On the 32 x 32 screen the red quarter shrinks to 16 x 16, so (8, 8) lies inside it, (24, 8) to
  // its right and (8, 24) below.
  EXPECT_EQ(D3dReadBackBufferPixel(8, 8) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(D3dReadBackBufferPixel(24, 8) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(D3dReadBackBufferPixel(8, 24) & 0xFFFFFF, 0x0000FFu);
}

// A render-target table texture takes drawing straight through its own
// surface, and sampling it shows what was drawn.
TEST_F(Dx9KernelGlTarget, TargetTextureIsDrawnIntoAndSampled) {
  // The last argument asks for a texture that can be a render target; the plain texture further
  // down passes 0 and is refused as one.
  int handle = D3dTexCreateTarget(16, 16, TEXFMT_A8R8G8B8, 1, "target", 1);
  ASSERT_GE(handle, 0);
  Dx9Texture *texture = D3dTexGetEntry(handle)->texture;
  Dx9Surface *surface = nullptr, *backBuffer = nullptr;
  ASSERT_EQ(texture->GetSurfaceLevel(0, &surface), D3D_OK);
  // This test switches targets by hand, so it has to keep the back buffer to put it back
  // afterwards.
  ASSERT_EQ(gDx9.device->GetRenderTarget(0, &backBuffer), D3D_OK);
  ASSERT_EQ(gDx9.device->SetRenderTarget(0, surface), D3D_OK);
  gDx9.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
  // The clears here touch colour only, so the depth test is turned off to keep old depth values
  // from rejecting the fans.
  gDx9.device->SetRenderState(D3DRS_ZENABLE, 0);
  DrawFan(D3DFVF_XYZ | D3DFVF_DIFFUSE, kTopLeftRed);
  ASSERT_EQ(gDx9.device->SetRenderTarget(0, backBuffer), D3D_OK);
  // Both Get calls added a reference, which is given back once the back buffer is the target
  // again.
  surface->Release();
  backBuffer->Release();

  gDx9.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  ASSERT_EQ(D3dTexSet(0, handle), 0);
  DrawFan(D3DFVF_XYZ | D3DFVF_TEX1, kScreenQuad);
  EXPECT_EQ(D3dReadBackBufferPixel(8, 8) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(D3dReadBackBufferPixel(24, 8) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(D3dReadBackBufferPixel(8, 24) & 0xFFFFFF, 0x00FF00u);

  // Without the flag it is a default-pool texture that takes no drawing.
  int plain = D3dTexCreateTarget(16, 16, TEXFMT_A8R8G8B8, 1, "plain", 0);
  ASSERT_GE(plain, 0);
  ASSERT_EQ(D3dTexGetEntry(plain)->texture->GetSurfaceLevel(0, &surface), D3D_OK);
  EXPECT_NE(gDx9.device->SetRenderTarget(0, surface), D3D_OK);
  surface->Release();
}

}  // namespace
