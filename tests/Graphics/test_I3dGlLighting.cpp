// The kernel's software lighting and the device's lighting agree: a quad lit
// through the light table and the state cache on the GL back end shows the
// colour D3dLightsShade computes.
#include <gtest/gtest.h>

#include <cstring>

#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelLights.h"
#include "Src/I3dViewport.h"
#include "platform/d3d9/Dx9TestHooks.h"
#include "platform/window/PlatWindow.h"

namespace {

// Lights a quad on the GL back end and compares its middle pixel with the colour D3dLightsShade
// computes for the same point and normal. The light, material and ambient are set once through the
// kernel and the state cache, and both results draw on them. The vertex buffer goes straight to
// the device, with this struct matching its position and normal format.
struct LitVertex {
  float x, y, z, nx, ny, nz;
};

TEST(I3dGlLighting, LitQuadMatchesSoftwareShading) {
  constexpr int kSize = 32;
  Dx9HooksReset();
  gDx9 = DX9KERNELSTATE{};
  ASSERT_EQ(D3dInit(), 0);  // before the window: it chooses the GL pixel format
  PLATWINDOW *window = PlatWindowCreate("lighting", kSize, kSize, PLATWINDOW_HIDDEN | PLATWINDOW_OPENGL);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(D3dCreateDevice(0, window, 1, kSize, kSize, D3DFMT_X8R8G8B8, 0), 0);

  MATRIX4 identity, projection;
  Mat4Identity(&identity);
  I3dSetWorldTransform(&identity);
  I3dSetViewTransform(&identity);
  // The field of view is 90 degrees, so at z = 5 the view reaches 5 units each way and the quad of
  // 10 covers the whole target.
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.570796f, 1.0f, 1.0f, 100.0f), 0);
  I3dSetCullMode(D3DCULL_NONE);
  I3dSetLighting(1);
  I3dSetAmbient(0.1f, 0.1f, 0.1f);
  const float white[4] = {1, 1, 1, 1};
  const float black[3] = {0, 0, 0};
  I3dSetMaterialDiffuse(white);
  I3dSetMaterialAmbient(white);
  I3dSetMaterialEmissive(black);
  int sun = D3dLightCreate();
  D3dLightSetType(sun, 3);
  // The direction has unit length and meets the normal (0, 0, -1) at a cosine of 0.8. The diffuse
  // part is therefore 0.4, 0.6 and 0.8, different in each channel, so swapped channels would show.
  D3dLightSetDirection(sun, 0.0f, 0.6f, 0.8f);
  D3dLightSetDiffuse(sun, 0.5f, 0.75f, 1.0f);
  I3dSetClearColor(0, 0, 0);
  I3dSetClearDepth(1.0f);
  ASSERT_EQ(I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);

  const LitVertex quad[4] = {{-10, 10, 5, 0, 0, -1}, {10, 10, 5, 0, 0, -1}, {10, -10, 5, 0, 0, -1},
                             {-10, -10, 5, 0, 0, -1}};
  Dx9VertexBuffer *vb = nullptr;
  ASSERT_EQ(gDx9.device->CreateVertexBuffer(sizeof(quad), 0, D3DFVF_XYZ | D3DFVF_NORMAL, D3DPOOL_MANAGED, &vb),
            D3D_OK);
  void *p;
  vb->Lock(0, 0, &p, 0);
  std::memcpy(p, quad, sizeof(quad));
  vb->Unlock();
  gDx9.device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
  gDx9.device->SetStreamSource(0, vb, 0, sizeof(LitVertex));
  ASSERT_EQ(gDx9.device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), D3D_OK);
  // Unbinding first drops the device's hold on the buffer before the test releases its own.
  gDx9.device->SetStreamSource(0, nullptr, 0, 0);
  vb->Release();

  float shade[3];
  VECTOR3 position(0, 0, 5), normal(0, 0, -1);
  D3dLightsShade(shade, &position, &normal);
  uint32_t pixel = D3dReadBackBufferPixel(kSize / 2, kSize / 2);
  EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>(shade[0] * 255.0f), 2);
  EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(shade[1] * 255.0f), 2);
  EXPECT_NEAR(static_cast<int>(pixel & 0xFF), static_cast<int>(shade[2] * 255.0f), 2);

  // The device renders into the window, so it goes first.
  D3dShutdown();
  PlatWindowDestroy(window);
  gDx9 = DX9KERNELSTATE{};
}

}  // namespace
