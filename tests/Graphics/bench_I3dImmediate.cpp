// Throughput of the immediate path on the GL back end (llvmpipe when run
// with SDL_VIDEODRIVER=offscreen): screen quads through the Hud pass, one
// lock and one draw each, and glyphs batched by a font.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Graphics/CxbFont.h"
#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dQuads.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dShaders.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Src/D3dTexFormat.h"
#include "Src/Dx9Kernel.h"
#include "Src/I3dViewport.h"
#include "platform/d3d9/Dx9TestHooks.h"
#include "platform/window/PlatWindow.h"

namespace {

constexpr int kSize = 256;

struct GlScreen {
  GlScreen() {
    Dx9HooksReset();
    if (D3dInit() != 0)
      return;
    window = PlatWindowCreate("bench", kSize, kSize, PLATWINDOW_HIDDEN | PLATWINDOW_OPENGL);
    if (!window || D3dCreateDevice(0, window, 1, kSize, kSize, D3DFMT_X8R8G8B8, 0) != 0)
      return;
    vertices.Create(true, I3D_DYNAMIC_FORMAT, I3D_DYNAMIC_VERTICES);
    indices.Create(true, I3D_DYNAMIC_INDICES);
    I3dSetDynamicVertexBuffer(&vertices);
    I3dSetDynamicIndexBuffer(&indices);
    I3dCreateShaders();
    MATRIX4 identity, ortho;
    Mat4Identity(&identity);
    I3dSetWorldTransform(&identity);
    I3dSetViewTransform(&identity);
    I3dSetProjectionTransform(I3dOrthoMatrix(&ortho, kSize, kSize, 0, 1), 0);
    I3dSetViewport(0, 0, kSize, kSize, 0, 1);
    texture = I3DTEXTURE2::Create(64, 64, 1, TEXFMT_A8R8G8B8, "BenchFont", 0);
    ready = texture != nullptr;
  }
  ~GlScreen() {
    if (texture)
      texture->Release();
    I3dReleaseShaders();
    I3dSetDynamicVertexBuffer(nullptr);
    I3dSetDynamicIndexBuffer(nullptr);
    vertices.Release();
    indices.Release();
    D3dShutdown();
    if (window)
      PlatWindowDestroy(window);
  }
  bool ready = false;
  PLATWINDOW *window = nullptr;
  I3DVERTEXBUFFER vertices;
  I3DINDEXBUFFER indices;
  I3DTEXTURE2 *texture = nullptr;
};

void BM_ImmediateQuads(benchmark::State &state) {
  GlScreen screen;
  if (!screen.ready) {
    state.SkipWithError("no video driver");
    return;
  }
  I3dSetShaderTexture(0, screen.texture);
  I3dSetShaderColorArgb(0, 0xFFFFFFFFu);
  I3dHudPass();
  int i = 0;
  for (auto _ : state) {
    const float x = static_cast<float>(i++ & 127);
    I3dDrawQuad(x, x, x + 16, x + 16, 0);
  }
  D3dReadBackBufferPixel(0, 0);  // wait for the drawing
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ImmediateQuads);

// A 96-glyph font of 8 x 12 cells written to a temporary file.
CXBFont *LoadBenchFont(const char *base) {
  std::vector<uint8_t> bytes;
  auto put = [&bytes](const void *p, size_t n) {
    bytes.insert(bytes.end(), static_cast<const uint8_t *>(p), static_cast<const uint8_t *>(p) + n);
  };
  const int32_t version = 5, glyphCount = 96;
  const float metrics[4] = {12, 0, 0, 14};
  const uint16_t maxChar = 127;
  put(&version, 4);
  put(metrics, 16);
  put(&maxChar, 2);
  for (uint16_t c = 0; c <= maxChar; ++c) {
    const uint16_t glyph = c >= 32 ? static_cast<uint16_t>(c - 32) : 0;
    put(&glyph, 2);
  }
  put(&glyphCount, 4);
  for (int g = 0; g < glyphCount; ++g) {
    CXBGLYPH glyph = {(g % 8) / 8.0f, (g / 8) / 12.0f, (g % 8 + 1) / 8.0f, (g / 8 + 1) / 12.0f, 0, 8, 8, 0};
    put(&glyph, sizeof(glyph));
  }
  const std::string path = std::string(base) + ".abc";
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f)
    return nullptr;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  CXBFont *font = new CXBFont;
  const int loaded = font->Load(base);
  std::remove(path.c_str());
  if (loaded != 0) {
    font->Release();
    return nullptr;
  }
  return font;
}

void BM_FontGlyphs(benchmark::State &state) {
  GlScreen screen;
  if (!screen.ready) {
    state.SkipWithError("no video driver");
    return;
  }
  const std::string base = std::string(P_tmpdir) + "/BenchFont";
  CXBFont *font = LoadBenchFont(base.c_str());
  if (!font) {
    state.SkipWithError("font not written");
    return;
  }
  const std::u16string line(static_cast<size_t>(state.range(0)), u'x');
  for (auto _ : state)
    font->DrawText(0, 100, line.c_str());
  D3dReadBackBufferPixel(0, 0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  font->Release();
}
BENCHMARK(BM_FontGlyphs)->Arg(32)->Arg(1000);

}  // namespace
