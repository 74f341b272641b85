// A hidden GL window with the device kernel on the GL back end, the shared
// dynamic buffers, the built-in shaders and the screen orthographic
// projection: the setting of HUD and menu drawing, for read-back tests and
// benchmarks. ready is false when no video driver is at hand.
#pragma once

#include <cstdint>
#include <cstring>

#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dQuads.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaders.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Src/D3dTexFormat.h"
#include "Src/Dx9Kernel.h"
#include "Src/I3dViewport.h"
#include "platform/d3d9/Dx9TestHooks.h"
#include "platform/window/PlatWindow.h"

struct GlScreen {
  explicit GlScreen(int size) : GlScreen(size, size) {}
  GlScreen(int width, int height) {
    Dx9HooksReset();
    gDx9 = DX9KERNELSTATE{};
    if (D3dInit() != 0)  // before the window: it chooses the GL pixel format
      return;
    window = PlatWindowCreate("screen", width, height, PLATWINDOW_HIDDEN | PLATWINDOW_OPENGL);
    if (!window || D3dCreateDevice(0, window, 1, width, height, D3DFMT_X8R8G8B8, 0) != 0 ||
        !vertices.Create(true, I3D_DYNAMIC_FORMAT, I3D_DYNAMIC_VERTICES) || !indices.Create(true, I3D_DYNAMIC_INDICES))
      return;
    I3dSetDynamicVertexBuffer(&vertices);
    I3dSetDynamicIndexBuffer(&indices);
    I3dCreateShaders();
    MATRIX4 identity, ortho;
    Mat4Identity(&identity);
    I3dSetWorldTransform(&identity);
    I3dSetViewTransform(&identity);
    I3dSetProjectionTransform(I3dOrthoMatrix(&ortho, static_cast<float>(width), static_cast<float>(height), 0, 1), 0);
    I3dSetViewport(0, 0, width, height, 0, 1);
    ready = true;
  }
  ~GlScreen() {
    I3dSetTexture(0, nullptr);
    I3dReleaseShaders();
    I3dSetDynamicVertexBuffer(nullptr);
    I3dSetDynamicIndexBuffer(nullptr);
    vertices.Release();
    indices.Release();
    D3dShutdown();
    if (window)
      PlatWindowDestroy(window);
    gDx9 = DX9KERNELSTATE{};
  }
  GlScreen(const GlScreen &) = delete;
  GlScreen &operator=(const GlScreen &) = delete;

  // A w x h texture whose texel (x, y) is colour(x, y) (ARGB).
  template <typename Colour> static I3DTEXTURE2 *Texture(const char *name, int w, int h, Colour colour) {
    I3DTEXTURE2 *t = I3DTEXTURE2::Create(w, h, 1, TEXFMT_A8R8G8B8, name, 0);
    void *bits = nullptr;
    int tw, th, pitch;
    if (!t || I3DTEXTURE2::Lock(t, 0, &bits, &tw, &th, &pitch) != 0)
      return t;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t c = colour(x, y);
        std::memcpy(static_cast<uint8_t *>(bits) + y * pitch + 4 * x, &c, 4);
      }
    I3DTEXTURE2::Unlock(t, 0);
    return t;
  }

  bool ready = false;
  PLATWINDOW *window = nullptr;
  I3DVERTEXBUFFER vertices;
  I3DINDEXBUFFER indices;
};
