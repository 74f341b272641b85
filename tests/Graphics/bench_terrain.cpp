// Terrain hot paths on the default 513 x 513 grid: shots and picks (ray and
// segment queries per second), height queries, and rebuilding a patch's vertices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Graphics/Terrain.h"
#include "Graphics/TerrainLoad.h"
#include "Graphics/TerrainLod.h"
#include "Graphics/TerrainQuery.h"
#include "Graphics/TerrainRay.h"

namespace {

TERRAIN *BenchTerrain() {
  static TERRAIN *terrain = [] {
    TERRAIN *t = TerCreate(512, 512, 32);
    for (int z = 0; z < t->vertsZ; z++)
      for (int x = 0; x < t->vertsX; x++)
        t->heights[z * t->vertsX + x] = 40.0f + 12.0f * std::sin(x * 0.05f) * std::cos(z * 0.07f);
    TerPatchBounds(t);
    TerHeightRange(t);
    return t;
  }();
  return terrain;
}

// Shots from a camera 2 m above the ground looking slightly down, fanned around.
void BM_TerRayIntersect(benchmark::State &state) {
  TERRAIN *terrain = BenchTerrain();
  std::vector<VECTOR3> dirs;
  for (int k = 0; k < 64; k++) {
    float a = k * 0.0981f;
    dirs.emplace_back(std::cos(a), -0.08f - 0.002f * k, std::sin(a));
  }
  VECTOR3 eye(256.0f, TerGetHeight(terrain, 256.0f, 256.0f) + 2.0f, 256.0f), hit;
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TerRayIntersect(terrain, &eye, &dirs[k++ & 63], &hit));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TerRayIntersect);

void BM_TerSegmentIntersect(benchmark::State &state) {
  TERRAIN *terrain = BenchTerrain();
  VECTOR3 start(100.0f, 80.0f, 120.0f), hit;
  size_t k = 0;
  for (auto _ : state) {
    float a = (k++ & 63) * 0.0981f;
    VECTOR3 end(100.0f + 60.0f * std::cos(a), 20.0f, 120.0f + 60.0f * std::sin(a));
    benchmark::DoNotOptimize(TerSegmentIntersect(terrain, &start, &end, &hit));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TerSegmentIntersect);

void BM_TerGetHeight(benchmark::State &state) {
  TERRAIN *terrain = BenchTerrain();
  float x = 0.0f;
  for (auto _ : state) {
    x += 0.37f;
    if (x > 500.0f) x = 0.0f;
    benchmark::DoNotOptimize(TerGetHeight(terrain, x, 511.0f - x));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TerGetHeight);

void BM_TerFillPatchVertices(benchmark::State &state) {
  TERRAIN *terrain = BenchTerrain();
  int level = (int)state.range(0);
  std::vector<TERVERTEX> verts(TerLevelVertices(level));
  TERPATCH *patch = TerGetPatch(terrain, 7, 8);
  for (auto _ : state) {
    TerFillPatchVertices(terrain, patch, level, verts.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TerFillPatchVertices)->DenseRange(0, 3);

}  // namespace
