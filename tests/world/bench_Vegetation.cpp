// Vegetation costs on the GL back end (llvmpipe when run headless:
// SDL_VIDEODRIVER=offscreen): growing the grass blocks of a full 1024 x 1024
// grass map, and the frame time of the shipped start world seen from its
// fixed overview camera with and without its plants and grass drawn.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Graphics/I3dMesh.h"
#include "Graphics/I3dScene.h"
#include "Src/Dx9Kernel.h"
#include "Src/SlSys.h"
#include "entity/EntClass.h"
#include "entity/EntTree.h"
#include "entity/EntViewport.h"
#include "entity/EntWorldFile.h"
#include "tests/Graphics/GlScreen.h"
#include "world/EntFoliage2.h"
#include "world/EntGrassMesh.h"
#include "world/GrassGrow.h"
#include "world/WorldClasses.h"

namespace {

// Rolling ground, so every blade end asks for a height.
int BenchGround(ENTBASE *, const VECTOR3 *p, float *out) {
  *out = 20 + 6 * std::sin(p->x * 0.03f) * std::cos(p->z * 0.02f);
  return 0;
}

// The device, the classes and the start world, made once for the program.
struct BenchWorld {
  BenchWorld() : screen(512) {
    EntClassRegistryStart();
    for (int i = 0; i < gEntEngineClassCount; ++i)
      EntCreateClass(gEntEngineClasses[i].proc, TMB_DATA_DIR "/", 0);
    for (int i = 0; i < gWorldClassCount; ++i)
      EntCreateClass(gWorldClasses[i].proc, TMB_DATA_DIR "/", 0);
    root = EntCreate("EntNull", nullptr);
    root->SetName("Root");
    world = EntCreate("EntNull", root);
    world->SetName("World");
    EntLoader loader(1000);
    loader.searchRoot = root;
    loader.defaultParent = world;
    loader.SetFile(TMB_DATA_DIR "/Start.ini");
    loader.Load(nullptr);
    loader.StartAll();
    view = static_cast<ENTVIEWPORT *>(EntCreate("Viewport", root));
    view->SetFloat("width", 0);
    view->drawRoot = world;
    view->SetCamera(root->FindName("Overview"));  // a fixed view over the plain
    view->Start();
  }

  GlScreen screen;
  ENTBASE *root = nullptr, *world = nullptr;
  ENTVIEWPORT *view = nullptr;
};

BenchWorld &TheWorld() {
  static BenchWorld world;
  return world;
}

void BM_GrassGrowFullMap(benchmark::State &state) {
  BenchWorld &bench = TheWorld();
  std::vector<uint8_t> mask(static_cast<size_t>(GRASS_MASK_SIDE) * GRASS_MASK_SIDE);
  SlRandSetState(3);
  for (uint8_t &m : mask)
    m = static_cast<uint8_t>((SlRand(4) == 0 ? 1 : 0) | (SlRand(20) == 0 ? 2 : 0));  // a quarter blades, tufts
  GRASSTYPE types[GRASS_TYPES] = {};
  types[0] = GRASSTYPE{"", 0, 0.5f, 0, 1, 0.8f, 1.6f, 2, GRASS_BLADES, 0, 0};
  types[1] = GRASSTYPE{"", 0.5f, 1, 0, 0.5f, 1, 1.8f, 3, GRASS_TUFTS, 0.05f, 0};
  EntSetTerrainHeightFn(BenchGround);
  const GRASSGROW grow = {types, 0.5f, 1, bench.world};
  int64_t quads = 0;
  for (auto _ : state) {
    GrassGrowFromMask(&grow, mask.data(), 16, [&quads](I3DMESH *mesh) {
      quads += mesh->numTriangles / 2;
      I3dMeshDelete(mesh);
    });
  }
  EntSetTerrainHeightFn(nullptr);
  state.counters["quads"] = benchmark::Counter(static_cast<double>(quads), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GrassGrowFullMap)->Unit(benchmark::kMillisecond);

// One frame: the update walk, then the world drawn through its camera and
// read back, so the time includes the rasteriser's work. The argument's bit
// 1 draws the plants, bit 2 the grass (by their class draw flags).
void BM_StartWorldFrame(benchmark::State &state) {
  BenchWorld &bench = TheWorld();
  const int hidden = ECF_DEFAULT & ~ECF_DRAW;
  ENTFOLIAGE2::statics.classFlags = state.range(0) & 1 ? ECF_DEFAULT : hidden;
  ENTGRASSMESH::statics.classFlags = state.range(0) & 2 ? ECF_DEFAULT : hidden;
  for (auto _ : state) {
    bench.root->UpdateTree(1.0f / 60);
    I3dBeginScene();
    I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    bench.view->DrawTree();
    I3dEndScene();
    benchmark::DoNotOptimize(D3dReadBackBufferPixel(256, 256));
  }
  ENTFOLIAGE2::statics.classFlags = ECF_DEFAULT;
  ENTGRASSMESH::statics.classFlags = ECF_DEFAULT;
}
BENCHMARK(BM_StartWorldFrame)->ArgName("vegetation")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
