// Building a fence's geometry on the CPU (what every rebuild of a fence
// pays before its meshes are filled): items are posts, each with the panel
// before it; six-sided posts with every jitter on.
#include <benchmark/benchmark.h>

#include "world/FenceBuild.h"

namespace {

void BM_FenceBuild(benchmark::State &state) {
  const int posts = int(state.range(0));
  FENCESHAPE shape{};
  shape.textureScale = 1;
  shape.postHeight = 1.3f;
  shape.postRadius = 0.1f;
  shape.postPoly = 6;
  shape.yScale = 0.85f;
  shape.randPostRotation = 0.5f;
  shape.randPostTilt = 0.05f;
  shape.randPostOffset = 0.1f;
  shape.randFenceOffset = 0.03f;
  for (auto _ : state) {
    FENCEBUILDER b(shape);
    VECTOR3 previous(0, 0, 0);
    b.AddPost(previous);
    for (int i = 1; i < posts; ++i) {
      const VECTOR3 next(float(i), 0, 0);
      b.AddPanel(previous, next);
      b.AddPost(next);
      previous = next;
    }
    benchmark::DoNotOptimize(b.chunks.data());
  }
  state.SetItemsProcessed(state.iterations() * posts);
}

}  // namespace

BENCHMARK(BM_FenceBuild)->Arg(100)->Arg(3000);
