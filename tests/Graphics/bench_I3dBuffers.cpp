// Throughput of the paths that run every frame or every texture load: the
// dynamic vertex buffer's ring (one quad per lock, as immediate drawing
// does), and the CPU DXT decoder used where the driver lacks S3TC.
#include <benchmark/benchmark.h>

#include <vector>

#include "Graphics/I3dVertexBuffer.h"
#include "Src/Dx9Kernel.h"
#include "platform/d3d9/Dx9Dxt.h"
#include "platform/d3d9/Dx9TestHooks.h"

namespace {

// The kernel on the recording back end for as long as a benchmark runs.
struct BenchDevice {
  BenchDevice() {
    Dx9HooksReset();
    Dx9Hooks().recordBackend = true;
    gDx9 = DX9KERNELSTATE{};
    ok = D3dInit() == 0 && D3dCreateDevice(0, nullptr, 0, 640, 480, D3DFMT_X8R8G8B8, 0) == 0;
  }
  ~BenchDevice() {
    D3dShutdown();
    gDx9 = DX9KERNELSTATE{};
    Dx9HooksReset();
  }
  bool ok;
};

void BM_DynamicQuadLocks(benchmark::State &state) {
  BenchDevice device;
  I3DVERTEXBUFFER vb;
  if (!device.ok || !vb.Create(true, VF_POSITION | VF_NORMAL | VF_DIFFUSE | VF_TEX1, 4000)) {
    state.SkipWithError("no device");
    return;
  }
  for (auto _ : state) {
    vb.Lock(4);
    for (int i = 0; i < 4; ++i) {
      vb.SetPosition(static_cast<float>(i), 0, 0);
      vb.SetColor(0xFFFFFFFF);
      vb.SetTexCoord(0, 1);
      vb.NextVertex();
    }
    vb.Unlock();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DynamicQuadLocks);

void BM_Dxt1Decode256(benchmark::State &state) {
  std::vector<uint8_t> blocks(Dx9DxtLevelBytes(D3DFMT_DXT1, 256, 256));
  for (size_t i = 0; i < blocks.size(); ++i)
    blocks[i] = static_cast<uint8_t>(i * 37);
  std::vector<uint8_t> texels(256 * 256 * 4);
  for (auto _ : state) {
    Dx9DxtDecode(D3DFMT_DXT1, blocks.data(), blocks.size(), 256, 256, texels.data(), 256 * 4);
    benchmark::DoNotOptimize(texels.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(texels.size()));
}
BENCHMARK(BM_Dxt1Decode256);

}  // namespace
