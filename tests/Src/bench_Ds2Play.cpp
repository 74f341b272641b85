// The per-frame cost of the sound layer with a full pool, and the cost of
// starting and stopping a sound: neither may allocate or grow with use.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Src/Ds2Device.h"
#include "Src/Ds2Sample.h"
#include "Src/Ds2Voice.h"
#include "Src/SlLog.h"

namespace {

void Put(std::vector<unsigned char> &v, uint32_t x, int bytes) {
  for (int i = 0; i < bytes; i++)
    v.push_back((x >> (8 * i)) & 255);
}

// One second of mono 16-bit silence as a WAV file in the temporary folder.
std::string BenchWriteWav() {
  const uint32_t bytes = 44100 * 2;
  std::vector<unsigned char> v{'R', 'I', 'F', 'F'};
  Put(v, 36 + bytes, 4);
  for (char c : std::string("WAVEfmt "))
    v.push_back(c);
  Put(v, 16, 4), Put(v, 1, 2), Put(v, 1, 2), Put(v, 44100, 4), Put(v, 88200, 4), Put(v, 2, 2), Put(v, 16, 2);
  for (char c : std::string("data"))
    v.push_back(c);
  Put(v, bytes, 4);
  v.resize(v.size() + bytes);
  std::string path = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/bench_ds2.wav";
  FILE *f = fopen(path.c_str(), "wb");
  if (f) {
    fwrite(v.data(), 1, v.size(), f);
    fclose(f);
  }
  return path;
}

struct BenchLayer {
  BenchLayer() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    SlLogSetOutputs(0);
    Ds2Init("", 32);
    std::string path = BenchWriteWav();
    sample = Ds2LoadSample(path.c_str());
    remove(path.c_str());
  }
  ~BenchLayer() {
    Ds2Shutdown();
    if (sample)
      sample->Release();
  }
  DS2SAMPLE *sample = nullptr;
};

void BM_Ds2UpdateFullPool(benchmark::State &state) {
  BenchLayer layer;
  for (int i = 0; i < 32; i++)
    Ds2Play2d(0, layer.sample, 0, 1.0f, 0, 1.0f);
  for (auto _ : state)
    Ds2Update();
}
BENCHMARK(BM_Ds2UpdateFullPool);

void BM_Ds2PlayAndRelease(benchmark::State &state) {
  BenchLayer layer;
  for (auto _ : state) {
    DS2VOICE *voice = Ds2Play2d(0, layer.sample, 1, 1.0f, 0, 1.0f);
    benchmark::DoNotOptimize(voice);
    if (voice)
      voice->Release();
  }
}
BENCHMARK(BM_Ds2PlayAndRelease);

}  // namespace
