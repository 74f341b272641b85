// Rain on the GL back end (llvmpipe when run with SDL_VIDEODRIVER=offscreen):
// one frame of a rain is its drops falling and one rewrite of its vertex
// buffer with one draw call; items are drops.
#include <benchmark/benchmark.h>

#include "Graphics/I3dScene.h"
#include "Src/Dx9Kernel.h"
#include "entity/EntClass.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "tests/Graphics/GlScreen.h"
#include "world/CamView.h"
#include "world/EntRain1.h"
#include "world/WorldClasses.h"

namespace {

void BM_RainFrame(benchmark::State &state) {
  GlScreen screen(256);
  if (!screen.ready) {
    state.SkipWithError("no video driver");
    return;
  }
  EntClassRegistryStart();
  for (int i = 0; i < gEntEngineClassCount; ++i)
    EntCreateClass(gEntEngineClasses[i].proc, nullptr, 0);
  for (int i = 0; i < gWorldClassCount; ++i)
    EntCreateClass(gWorldClasses[i].proc, nullptr, 0);
  ENTBASE *root = EntCreate("EntNull", nullptr);
  auto *rain = static_cast<ENTRAIN1 *>(EntCreate("Rain1", root));
  rain->numDrops = static_cast<int>(state.range(0));
  rain->dropScaleMin.Set(0.1f, 1, 0);
  rain->radius = 40;
  rain->Start();
  MATRIX4 view, projection;
  VECTOR3 eye(0, 20, -60), target(0, 20, 0);
  I3dSetViewTransform(CamLookAtView(&view, &eye, &target));
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.0f, 1, 0.1f, 1000), 0);
  for (auto _ : state) {
    rain->Update(1.0f / 60);
    rain->Draw();
  }
  D3dReadBackBufferPixel(0, 0);  // wait for the drawing
  state.SetItemsProcessed(state.iterations() * rain->DropCount());
  root->DestroyTree();
  EntClassRegistryStop();
}
BENCHMARK(BM_RainFrame)->Arg(1000)->Arg(4000)->Arg(16000);

}  // namespace
