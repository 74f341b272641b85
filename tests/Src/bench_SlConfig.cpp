// Timer reads happen several times a frame and for every input event; key
// look-ups run for every property of every entity a world file loads.
#include <benchmark/benchmark.h>

#include "Src/SlCfg.h"
#include "Src/SlTimer.h"

#include <cstdio>
#include <filesystem>
#include <string>

static void BM_GetMilliseconds(benchmark::State &state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(SlGetMilliseconds());
}
BENCHMARK(BM_GetMilliseconds);

// The last of keyCount keys in a section.
static void BM_CfgGetValue(benchmark::State &state)
{
  int keyCount = (int)state.range(0);
  std::string text = "[Other]\nx=1\n[Entity]\n";
  for (int i = 0; i < keyCount; i++)
    text += "property" + std::to_string(i) + "=" + std::to_string(i * 3) + "\n";
  std::string path = (std::filesystem::temp_directory_path() / "tmb_bench_cfg.ini").string();
  FILE *f = fopen(path.c_str(), "wb");
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
  SlCfgOpen(path.c_str());
  SlCfgFindSection("Entity");
  std::string key = "property" + std::to_string(keyCount - 1);
  char value[SL_CFG_VALUE_MAX];
  for (auto _ : state)
    benchmark::DoNotOptimize(SlCfgGetValue(key.c_str(), value));
  SlCfgClose();
  std::filesystem::remove(path);
}
BENCHMARK(BM_CfgGetValue)->Arg(16)->Arg(256);
