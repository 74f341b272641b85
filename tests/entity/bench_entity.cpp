// The per-frame update walk over a tree of 10,000 entities (time per
// entity), creating and destroying a child under a parent with few or
// many children (the same either way), and property access by key in a
// table of 32 keys.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "entity/EntBase.h"
#include "entity/EntClass.h"
#include "entity/EntNull.h"
#include "entity/EntTree.h"
#include "entity/VarDb2.h"

static void BM_UpdateWalk(benchmark::State &state) {
  const int groups = static_cast<int>(state.range(0));
  const int perGroup = 10000 / groups;
  EntClassRegistryStart();
  EntCreateClass(EcNull, nullptr, 0);
  ENTBASE *root = EntCreate("EntNull", nullptr);
  for (int g = 0; g < groups; ++g) {
    ENTBASE *group = EntCreate("EntNull", root);
    for (int i = 0; i < perGroup; ++i)
      EntCreate("EntNull", group);
  }
  const int entities = root->CountTree();
  for (auto _ : state)
    root->UpdateTree(0.016f);
  state.counters["per_entity"] = benchmark::Counter(
      static_cast<double>(entities), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  root->DestroyTree();
  EntClassRegistryStop();
}
BENCHMARK(BM_UpdateWalk)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

static void BM_CreateUnderParent(benchmark::State &state) {
  EntClassRegistryStart();
  EntCreateClass(EcNull, nullptr, 0);
  ENTBASE *parent = EntCreate("EntNull", nullptr);
  for (int i = 0; i < state.range(0); ++i)
    EntCreate("EntNull", parent);
  for (auto _ : state)
    EntCreate("EntNull", parent)->DestroyTree();
  parent->DestroyTree();
  EntClassRegistryStop();
}
BENCHMARK(BM_CreateUnderParent)->Arg(10)->Arg(100000);

// The oldest of many siblings first, as the sweep of a destroyed parent goes.
static void BM_DestroySiblingsOldestFirst(benchmark::State &state) {
  EntClassRegistryStart();
  EntCreateClass(EcNull, nullptr, 0);
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ENTBASE *parent = EntCreate("EntNull", nullptr);
    for (int i = 0; i < count; ++i)
      EntCreate("EntNull", parent);
    parent->DestroyTree();
  }
  state.counters["per_entity"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  EntClassRegistryStop();
}
BENCHMARK(BM_DestroySiblingsOldestFirst)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond);

static void BM_SetFloatByKey(benchmark::State &state) {
  std::vector<float> fields(32);
  VARDB2 db;
  char keys[32][16];
  for (int i = 0; i < 32; ++i) {
    snprintf(keys[i], sizeof keys[i], "property%02d", i);
    db.AddFloat(keys[i], i * static_cast<int>(sizeof(float)), 0, VF_DEFAULT);
  }
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.SetFloat(fields.data(), keys[i], 1.0f));
    i = (i + 1) & 31;
  }
}
BENCHMARK(BM_SetFloatByKey);
