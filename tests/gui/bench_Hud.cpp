// Drawing the whole hunt HUD per frame on the GL back end (llvmpipe when
// run with SDL_VIDEODRIVER=offscreen), with the shipped textures and fonts
// of the build's data folder: the developer screen's fifteen elements
// with their update walk, the scope mask, edge glow and strike held on so
// every overlay is drawn; one pixel is read back so the frame is finished.
// Run from the build folder (or with TMB_BINARY_DIR set).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "entity/EntClass.h"
#include "entity/EntNull.h"
#include "entity/EntTree.h"
#include "entity/EntTypical.h"
#include "gui/GuiClasses.h"
#include "gui/HudDevScreen.h"
#include "gui/HudStrike.h"
#include "gui/HudWarn.h"
#include "gui/HudZoom.h"
#include "tests/Graphics/GlScreen.h"

namespace {

constexpr int kWidth = 640;

struct BenchHud {
  BenchHud() : screen(kWidth) {
    if (!screen.ready)
      return;
    const char *binary = getenv("TMB_BINARY_DIR");
    const std::string data = std::string(binary ? binary : ".") + "/Data/";
    EntClassRegistryStart();
    EntCreateClass(EcNull, data.c_str(), 0);
    for (int i = 0; i < gGuiClassCount; ++i)
      EntCreateClass(gGuiClasses[i].proc, data.c_str(), 0);
    ENTTYPICAL::ResetClass();
    root = EntCreate("EntNull", nullptr);
    hud = static_cast<ENTDEVHUD *>(EntCreate("DevHud", root));
    if (!hud)
      return;
    hud->Start();
    for (int frame = 0; frame < 600; ++frame)  // 10 s in: counters, meter, burst and pips busy
      root->UpdateTree(1.0f / 60);
  }
  ~BenchHud() {
    if (root)
      root->DestroyTree();
    EntClassRegistryStop();
  }
  // The overlays on, whatever the loop's timing says.
  void HoldOverlays() {
    if (hud->zoom && !hud->zoom->TestFlag(EF_VISIBLE)) {
      hud->zoom->Show();
      hud->zoom->Update(1);
    }
    if (hud->warn && !hud->warn->TestFlag(EF_VISIBLE))
      hud->warn->StartGlow();
    if (hud->strike && !hud->strike->TestFlag(EF_VISIBLE))
      hud->strike->Trigger();
  }

  GlScreen screen;
  ENTBASE *root = nullptr;
  ENTDEVHUD *hud = nullptr;
};

void BM_DrawFullHud(benchmark::State &state) {
  BenchHud bench;
  if (!bench.hud) {
    state.SkipWithError("no video driver or data folder");
    return;
  }
  for (auto _ : state) {
    bench.HoldOverlays();
    I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    bench.root->UpdateTree(1.0f / 60);
    bench.root->DrawTree();
    benchmark::DoNotOptimize(D3dReadBackBufferPixel(1, 1));
  }
}
BENCHMARK(BM_DrawFullHud)->Unit(benchmark::kMicrosecond);

}  // namespace
