// A hunt's worth of animals per frame on the GL back end (llvmpipe under
// the tests' offscreen driver): 20 generated animals running a path, each
// frame's update of the tree and the skinned draw of every animal.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Graphics/Hyp2.h"
#include "Graphics/I3dParticles.h"
#include "entity/EntClass.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "game/AnimalInfo.h"
#include "game/AnimalSpawn.h"
#include "game/EntAnimal1.h"
#include "game/GameClasses.h"
#include "tests/Graphics/GlScreen.h"
#include "tests/game/BenchHerdKit.h"
#include "tools/datagen/DgAnimalEffects.h"
#include "tools/datagen/DgAnimalModel.h"
#include "tools/datagen/DgFile.h"
#include "world/WorldClasses.h"

namespace {

const int kAnimals = 20;

void BM_TwentyAnimalsUpdateAndSkinnedDraw(benchmark::State &state) {
  GlScreen screen(256);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_Animals";
  const std::string folder = data.string() + "/";
  BenchWriteImpala(folder);
  BenchStartClasses(folder);
  ENTBASE *root = EntCreate("EntNull", nullptr);
  const float corners[4][2] = {{-20, 10}, {20, 10}, {20, 40}, {-20, 40}};
  BenchAddPath(root, corners);
  BenchAddHerd(root, kAnimals, 3, ST_WPT_RUN, 0.7f);
  MATRIX4 view, projection;
  Mat4Identity(&view);
  view.m[3][1] = -1;
  I3dSetViewTransform(&view);
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.2f, 1.0f, 0.5f, 200.0f), 0);
  ENTBASE *animals[kAnimals];
  const int count = root->CollectClass("Animal1", animals, kAnimals);
  for (auto _ : state) {
    root->UpdateTree(1.0f / 60);
    I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    for (int i = 0; i < count; ++i)
      animals[i]->Draw();
    benchmark::DoNotOptimize(D3dReadBackBufferPixel(128, 128));
  }
  state.counters["animals"] = count;
  root->DestroyTree();
  BenchStopClasses();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_TwentyAnimalsUpdateAndSkinnedDraw)->Unit(benchmark::kMillisecond);

}  // namespace
