// Cost of loading a small file by its exact spelling and by an engine
// spelling that needs the case-insensitive lookup, three folders deep; and
// by its exact spelling inside the data folder, where the file layer keeps
// it from leading out.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Src/SlDataFolder.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"

namespace fs = std::filesystem;

static void LoadSmallFile(benchmark::State &state, const char *spelling, bool confined = false) {
  fs::path root = fs::temp_directory_path() / "tmbbench-slfile";
  fs::create_directories(root / "data/maps/stage1-1");
  std::ofstream(root / "data/maps/stage1-1/stage1-1.lua") << std::string(512, 'x');
  std::string path = root.string() + "/" + spelling;
  if (confined)
    SlDataSetFolder((root.string() + "/data/").c_str());
  for (auto _ : state) {
    void *data;
    int size = SlLoadFile(&data, path.c_str(), 1);
    benchmark::DoNotOptimize(size);
    SlFree(data);
  }
  SlDataSetFolder(nullptr);
  fs::remove_all(root);
}

static void BM_LoadExactSpelling(benchmark::State &state) { LoadSmallFile(state, "data/maps/stage1-1/stage1-1.lua"); }
static void BM_LoadEngineSpelling(benchmark::State &state) { LoadSmallFile(state, "Data\\Maps\\Stage1-1\\Stage1-1.lua"); }
static void BM_LoadInsideTheDataFolder(benchmark::State &state) {
  LoadSmallFile(state, "data/maps/stage1-1/stage1-1.lua", true);
}
BENCHMARK(BM_LoadExactSpelling);
BENCHMARK(BM_LoadEngineSpelling);
BENCHMARK(BM_LoadInsideTheDataFolder);
