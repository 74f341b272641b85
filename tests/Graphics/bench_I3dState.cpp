// Throughput of the render-state cache: sets that repeat the cached value
// (skipped) against sets that change it (reach the device), on the
// recording back end with its log switched off by clearing it each batch.
#include <benchmark/benchmark.h>

#include "Graphics/I3dState.h"
#include "Src/Dx9Kernel.h"
#include "platform/d3d9/Dx9RecordBackend.h"
#include "platform/d3d9/Dx9TestHooks.h"

namespace {

struct KernelOnRecord {
  // The object still needs a video driver (SDL_VIDEODRIVER=offscreen serves).
  KernelOnRecord() {
    Dx9Hooks().recordBackend = true;
    if (D3dInit() == 0 && D3dCreateDevice(0, nullptr, 0, 640, 480, D3DFMT_X8R8G8B8, 0) == 0)
      record = Dx9HooksRecord(gDx9.device);
  }
  ~KernelOnRecord() {
    D3dShutdown();
    Dx9HooksReset();
  }
  Dx9RecordBackend *record = nullptr;
};

// A pass's typical states.
void SetPassStates(uint32_t v) {
  I3dSetZEnable(1);
  I3dSetZWriteEnable(v);
  I3dSetZFunc(4);
  I3dSetCullMode(v ? 3 : 1);
  I3dSetLighting(v);
  I3dSetAlphaBlendEnable(v);
  I3dSetSrcBlend(5);
  I3dSetDestBlend(v ? 6 : 2);
  I3dSetAlphaTestEnable(1);
  I3dSetFogEnable(v);
}

void BM_StateSetsUnchanged(benchmark::State &state) {
  KernelOnRecord kernel;
  if (!kernel.record) {
    state.SkipWithError("no video driver");
    return;
  }
  SetPassStates(1);
  for (auto _ : state) {
    SetPassStates(1);
    kernel.record->Forget();
  }
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_StateSetsUnchanged);

void BM_StateSetsChanged(benchmark::State &state) {
  KernelOnRecord kernel;
  if (!kernel.record) {
    state.SkipWithError("no video driver");
    return;
  }
  uint32_t v = 0;
  for (auto _ : state) {
    v ^= 1;
    SetPassStates(v);
    kernel.record->Forget();
  }
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_StateSetsChanged);

}  // namespace
