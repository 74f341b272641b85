// Cost of loading a small file by its exact spelling and by an engine
// spelling that needs the case-insensitive lookup, three folders deep.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Src/SlFile.h"
#include "Src/SlSys.h"

namespace fs = std::filesystem;

static void LoadSmallFile(benchmark::State &state, const char *spelling) {
  fs::path root = fs::temp_directory_path() / "tmbbench-slfile";
  fs::create_directories(root / "data/maps/stage1-1");
  std::ofstream(root / "data/maps/stage1-1/stage1-1.lua") << std::string(512, 'x');
  std::string path = root.string() + "/" + spelling;
  for (auto _ : state) {
    void *data;
    int size = SlLoadFile(&data, path.c_str(), 1);
    benchmark::DoNotOptimize(size);
    SlFree(data);
  }
  fs::remove_all(root);
}

static void BM_LoadExactSpelling(benchmark::State &state) { LoadSmallFile(state, "data/maps/stage1-1/stage1-1.lua"); }
static void BM_LoadEngineSpelling(benchmark::State &state) { LoadSmallFile(state, "Data\\Maps\\Stage1-1\\Stage1-1.lua"); }
BENCHMARK(BM_LoadExactSpelling);
BENCHMARK(BM_LoadEngineSpelling);
