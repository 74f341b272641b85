// One frame of stage 1-1 as shipped with 20 animals on its trails, on the
// GL back end (llvmpipe under the tests' offscreen driver) at 800 x 600:
// scripts, the update walk, the rules' post-update and the draw of the
// whole world through the rail camera.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Src/Dx9Kernel.h"
#include "game/EntTmb1Game.h"
#include "tests/Graphics/GlScreen.h"
#include "tests/game/StageRunKit.h"

namespace {

const int kAnimals = 20;

void BM_StageOneOneFrameWithTwentyAnimals(benchmark::State &state) {
  const std::filesystem::path home = std::filesystem::temp_directory_path() / "bench_StageFrame";
  std::filesystem::create_directories(home);
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  {
    GlScreen screen(800, 600);
    STAGERUN stage;
    if (!screen.ready || !stage.Open() || !stage.StartStage("1-1")) {
      state.SkipWithError("no GL device or stage 1-1 could not start");
      stage.Close();
      return;
    }
    // The world stays; the script's own spawning and the timer do not.
    stage.rules->FreeStageScript();
    stage.rules->SetStageTimer(1e6f);
    const char *trails[] = {"Path1", "Path2"};
    ENTANIMAL1 *animals[32];
    for (int i = stage.Animals(animals, 32); i < kAnimals; ++i)
      stage.rules->SpawnAnimal2(i % 6, trails[i % 2], i % 5, ST_WPT_WALK, 0);
    stage.Run(1, 1.0f / 30);  // models loaded, animals posed
    for (auto _ : state) {
      I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
      stage.Frame(1.0f / 30);
      benchmark::DoNotOptimize(D3dReadBackBufferPixel(400, 300));
    }
    state.counters["animals"] = stage.Animals(animals, 32);
    stage.Close();
  }
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_StageOneOneFrameWithTwentyAnimals)->Unit(benchmark::kMillisecond);

}  // namespace
