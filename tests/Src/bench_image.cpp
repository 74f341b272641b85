// Texture loading path: a TGA file parsed into a bitmap, then converted to the
// texture's format. Bytes per second over a 1024 x 1024 image.
#include <benchmark/benchmark.h>

#include <vector>

#include "Src/BitmapConvert.h"
#include "TgaFixture.h"

namespace {

const int kSide = 1024;

std::vector<uint8_t> TrueColourFile() {
  TgaFixture f;
  f.width = f.height = kSide;
  // TgaFixture defaults to 24 bits per pixel with no identification field or colour map, so the
  // image needs 1024 x 1024 x 3 = 3,145,728 bytes and Bytes() adds only its 18-byte header.
  f.pixels.resize((size_t)kSide * kSide * 3);
  for (size_t i = 0; i < f.pixels.size(); i++)
    f.pixels[i] = (uint8_t)(i * 7);
  return f.Bytes();
}

void BM_BmpParseTga24(benchmark::State &state) {
  std::vector<uint8_t> file = TrueColourFile();
  for (auto _ : state) {
    BITMAP b;
    benchmark::DoNotOptimize(BmpParseTga(&b, file.data(), file.size(), nullptr));
    // Parsing fills a new record on each pass, so the pixels are freed inside the loop and the
    // measured time includes that.
    BmpFree(&b);
  }
  state.SetBytesProcessed(state.iterations() * (int64_t)file.size());
}
BENCHMARK(BM_BmpParseTga24);

void BM_BmpBlitConvert(benchmark::State &state) {
  int srcType = (int)state.range(0), dstType = (int)state.range(1);
  BITMAP src, dst;
  BmpCreate(&src, kSide, kSide, srcType);
  BmpCreate(&dst, kSide, kSide, dstType);
  BmpClear(&src, 0x5A);
  for (auto _ : state) {
    benchmark::DoNotOptimize(BmpBlitConvert(&dst, 0, 0, kSide, kSide, &src, 0, 0));
    benchmark::ClobberMemory();
  }
  // The rate counts source bytes only, 3 per pixel for R8G8B8 and 4 for A8R8G8B8, so equal pixel
  // speeds show as different byte rates.
  state.SetBytesProcessed(state.iterations() * (int64_t)kSide * kSide * src.bytesPerPixel);
  BmpFree(&src);
  BmpFree(&dst);
}
BENCHMARK(BM_BmpBlitConvert)
    ->Args({IMGFMT_R8G8B8, IMGFMT_A8R8G8B8})
    ->Args({IMGFMT_R8G8B8, IMGFMT_R5G6B5})
    ->Args({IMGFMT_A8R8G8B8, IMGFMT_A4R4G4B4})
    ->Args({IMGFMT_A8R8G8B8, IMGFMT_A8R8G8B8});

}  // namespace
