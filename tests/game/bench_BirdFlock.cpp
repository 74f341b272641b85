// The flock's frame: at most ten flock steps (rules, neighbour and obstacle
// searches) plus every bird's own move; items are birds, so the figure is
// the cost per bird and frame as the flock grows.
#include <benchmark/benchmark.h>

#include "Src/SlSys.h"
#include "entity/EntClass.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "game/GameClasses.h"
#include "world/BirdFlock.h"
#include "world/WorldClasses.h"

namespace {

void BM_FlockFrame(benchmark::State &state) {
  SlRandSetState(99);
  EntClassRegistryStart();
  for (int i = 0; i < gEntEngineClassCount; ++i)
    EntCreateClass(gEntEngineClasses[i].proc, nullptr, 0);
  for (int i = 0; i < gWorldClassCount; ++i)
    EntCreateClass(gWorldClasses[i].proc, nullptr, 0);
  for (int i = 0; i < gGameClassCount; ++i)
    EntCreateClass(gGameClasses[i].proc, nullptr, 0);
  ENTBASE *root = EntCreate("EntNull", nullptr);
  auto *flock = static_cast<BIRDFLOCK *>(EntCreate("BirdFlock", root));
  flock->numBirds = static_cast<int>(state.range(0));
  flock->range.min.Set(-100, 5, -100);
  flock->range.max.Set(100, 40, 100);
  flock->position.Set(0, 15, 0);
  flock->Start();
  for (auto _ : state)
    root->UpdateTree(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * flock->CountChildren());
  root->DestroyTree();
  EntClassRegistryStop();
}
BENCHMARK(BM_FlockFrame)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
