// Throughput of the immediate path on the GL back end (llvmpipe when run
// with SDL_VIDEODRIVER=offscreen): screen quads through the Hud pass, one
// lock and one draw each, and glyphs batched by a font.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Graphics/CxbFont.h"
#include "Graphics/I3dShaderParams.h"
#include "tests/Graphics/GlScreen.h"

namespace {

constexpr int kSize = 256;

// The screen with a 64 x 64 texture named as the bench font.
struct BenchScreen : GlScreen {
  BenchScreen() : GlScreen(kSize) {
    texture = ready ? Texture("BenchFont", 64, 64, [](int x, int y) { return (x ^ y) & 1 ? ~0u : 0u; }) : nullptr;
    ready = texture != nullptr;
  }
  ~BenchScreen() {
    if (texture)
      texture->Release();
  }
  I3DTEXTURE2 *texture = nullptr;
};

void BM_ImmediateQuads(benchmark::State &state) {
  BenchScreen screen;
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
  BenchScreen screen;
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
