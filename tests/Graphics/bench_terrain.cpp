// Terrain hot paths on the default 513 x 513 grid: shots and picks (ray and
// segment queries per second), height queries, rebuilding a patch's vertices,
// and the frame time of a ground-level view drawn on the GL back end
// (llvmpipe when run headless: SDL_VIDEODRIVER=offscreen).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Terrain.h"
#include "Graphics/TerrainDraw.h"
#include "Graphics/TerrainLoad.h"
#include "Graphics/TerrainLod.h"
#include "Graphics/TerrainQuery.h"
#include "Graphics/TerrainRay.h"
#include "platform/window/PlatWindow.h"
#include "Src/D3dTexFormat.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelState.h"
#include "Src/MathMat4View.h"
#include "platform/d3d9/Dx9Device.h"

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

// One frame: clear, every patch at its level, then a wait for the device to
// finish drawing, so the figure is the terrain's own. The eye walks, so
// levels keep changing. range(0) x range(1) is the back buffer's size.
void BM_TerDrawFrame(benchmark::State &state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  gDx9 = DX9KERNELSTATE{};
  PLATWINDOW *window = nullptr;
  if (D3dInit() != 0 ||
      !(window = PlatWindowCreate("terrain", width, height, PLATWINDOW_HIDDEN | PLATWINDOW_OPENGL)) ||
      D3dCreateDevice(0, window, 1, width, height, D3DFMT_X8R8G8B8, 0) != 0) {
    state.SkipWithError("no GL device");
    return;
  }
  TERRAIN *terrain = TerCreate(512, 512, 32);
  std::copy(BenchTerrain()->heights, BenchTerrain()->heights + terrain->numVerts, terrain->heights);
  I3DTEXTURE2 *base = I3DTEXTURE2::Create(256, 256, 1, TEXFMT_X8R8G8B8, "TerBenchBase", 0);
  terrain->baseTexture = base;
  MATRIX4 projection, view;
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.0f, float(width) / float(height), 1.0f, 2000.0f), 0);
  I3dSetAmbient(0.5f, 0.5f, 0.5f);
  float step = 0.0f;
  for (auto _ : state) {
    step += 1.0f;
    VECTOR3 eye(100.0f + std::fmod(step, 300.0f), 0.0f, 120.0f), target(256.0f, 30.0f, 400.0f),
        up(0.0f, 1.0f, 0.0f);
    eye.y = TerGetHeight(terrain, eye.x, eye.z) + 3.0f;
    I3dSetViewTransform(Mat4LookAt(&view, &eye, &target, &up));
    TerSetCameraPosition(terrain, &eye);
    I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    TerDraw(terrain);
    gDx9.device->Finish();
  }
  terrain->baseTexture = nullptr;
  if (base) base->Release();
  TerFree(terrain);
  D3dShutdown();
  PlatWindowDestroy(window);
}
BENCHMARK(BM_TerDrawFrame)->Args({640, 480})->Args({800, 600})->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
