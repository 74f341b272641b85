// Skinned vertices per second on the CPU path: a 2000-vertex model of two
// bones, half its vertices on both, animated and skinned every iteration.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "Graphics/Hyp2.h"
#include "Graphics/Hyp2Inst.h"
#include "Graphics/Hyp2Model.h"
#include "Src/SlLog.h"
#include "tests/Graphics/Hyp2Fixture.h"

namespace {

enum { BENCH_VERTICES = 2000 };

// Lays the vertices out 40 to a row, 0.05 apart, which gives 50 rows: vertex 41 lands at (0.05,
// 0.05). Odd vertices share their weight equally between bones 0 and 1, even ones hang on bone 1
// alone, their second influence being -1 with weight 0.
std::vector<HYP2FIXVERTEX> BenchGrid() {
  std::vector<HYP2FIXVERTEX> grid;
  for (int i = 0; i < BENCH_VERTICES; ++i) {
    float x = (float)(i % 40) * 0.05f;
    float y = (float)(i / 40) * 0.05f;
    grid.push_back(i % 2 ? HYP2FIXVERTEX{x, y, 0, 0, 0.5f, 1, 0.5f} : HYP2FIXVERTEX{x, y, 0, 1, 1, -1, 0});
  }
  return grid;
}

void BM_SkinnedVertices(benchmark::State &state) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "tmb_bench_skinning";
  std::filesystem::create_directories(folder);
  std::string prefix = folder.string() + "/";
  SlLogSetOutputs(0);
  Hyp2Init(7000);
  if (!Hyp2FixWriteAll(prefix, 1, BenchGrid())) {
    state.SkipWithError("cannot write the fixture");
    return;
  }
  std::ofstream(prefix + "Bench.ini") << Hyp2FixIni();
  HYPMODEL2 *model = HYPMODEL2::Create((prefix + "Bench.ini").c_str(), nullptr);
  if (!model) {
    state.SkipWithError("cannot load the model");
    return;
  }
  std::unique_ptr<HYPMODEL2INST> instance(model->CreateInstance());
  // Both cycles get half the weight with no delay, so each iteration mixes two animations before
  // it skins.
  instance->BlendCycle(0, 0.5f, 0.0f);
  instance->BlendCycle(1, 0.5f, 0.0f);
  // Sized by the same maximum that is passed below as the capacity, so the two must change
  // together.
  std::vector<float> vertices((size_t)Hyp2GetMaxVertices() * HYP2_VERTEX_FLOATS);
  int written = 0;
  for (auto _ : state) {
    instance->SetAnimationTime(1.0f / 60.0f);
    written = instance->WriteSkinnedVertices(vertices.data(), Hyp2GetMaxVertices());
    benchmark::DoNotOptimize(vertices.data());
  }
  // The count comes from the last iteration, since every iteration skins the same model.
  state.SetItemsProcessed(state.iterations() * (int64_t)written);
  // The instance was made from the model, so it goes before the model's reference and the
  // shutdown.
  instance.reset();
  model->Release();
  Hyp2Shutdown();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SkinnedVertices);

}  // namespace
