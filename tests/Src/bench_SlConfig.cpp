// Timer reads happen several times a frame and for every input event; key
// look-ups run for every property of every entity a world file loads, and a
// section look-up for every entity.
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

// Writes text to a file, loads it and returns its path.
static std::string BenchCfgOpen(const std::string &text)
{
  std::string path = (std::filesystem::temp_directory_path() / "tmb_bench_cfg.ini").string();
  FILE *f = fopen(path.c_str(), "wb");
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
  SlCfgOpen(path.c_str());
  return path;
}

// The last of keyCount keys in a section.
static void BM_CfgGetValue(benchmark::State &state)
{
  int keyCount = (int)state.range(0);
  std::string text = "[Other]\nx=1\n[Entity]\n";
  for (int i = 0; i < keyCount; i++)
    text += "property" + std::to_string(i) + "=" + std::to_string(i * 3) + "\n";
  std::string path = BenchCfgOpen(text);
  SlCfgFindSection("Entity");
  std::string key = "property" + std::to_string(keyCount - 1);
  char value[SL_CFG_VALUE_MAX];
  for (auto _ : state)
    benchmark::DoNotOptimize(SlCfgGetValue(key.c_str(), value));
  SlCfgClose();
  std::filesystem::remove(path);
}
BENCHMARK(BM_CfgGetValue)->Arg(16)->Arg(256);

// The last and a missing one of sectionCount sections of a few keys each.
static void BM_CfgFindSection(benchmark::State &state)
{
  int sectionCount = (int)state.range(0);
  std::string text;
  for (int i = 0; i < sectionCount; i++)
    text += "[Entity" + std::to_string(i) + "]\nposition=1,2,3\nangle=90\nmodel=Rock.mdl\n";
  std::string path = BenchCfgOpen(text);
  std::string last = "Entity" + std::to_string(sectionCount - 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(SlCfgFindSection(last.c_str()));
    benchmark::DoNotOptimize(SlCfgFindSection("Missing"));
  }
  SlCfgClose();
  std::filesystem::remove(path);
}
BENCHMARK(BM_CfgFindSection)->Arg(16)->Arg(1024);
