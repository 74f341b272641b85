// Read and write throughput of a 10 MB sound against a plain copy of the
// same bytes through the C library: the library's own cost is the gap.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sampleio/sampleio.h"

namespace {

const int32_t kFrames = 10 * 1000 * 1000 / 4; // 16-bit stereo: 10 MB of samples

SoundInfo BenchInfo() { return SoundInfo{2, 16, 44100, kFrames, 1000, kFrames - 1000, kFrames * 4}; }

std::vector<char> BenchSamples() {
  std::vector<char> samples((size_t)kFrames * 4);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = (char)(i * 31 + 7);
  return samples;
}

std::string BenchPath(const char *name) {
  return (std::filesystem::temp_directory_path() / (std::string("sampleio-bench-") + name)).string();
}

void RawWrite(const std::string &path, const std::vector<char> &bytes) {
  std::FILE *f = std::fopen(path.c_str(), "wb");
  if (f) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

void RawRead(const std::string &path, std::vector<char> *bytes) {
  std::FILE *f = std::fopen(path.c_str(), "rb");
  if (f) {
    benchmark::DoNotOptimize(std::fread(bytes->data(), 1, bytes->size(), f));
    std::fclose(f);
  }
}

void BM_RawCopyWrite(benchmark::State &state) {
  std::vector<char> samples = BenchSamples();
  std::string path = BenchPath("raw");
  for (auto _ : state)
    RawWrite(path, samples);
  state.SetBytesProcessed(state.iterations() * (int64_t)samples.size());
  std::filesystem::remove(path);
}

void BM_RawCopyRead(benchmark::State &state) {
  std::vector<char> samples = BenchSamples();
  std::string path = BenchPath("raw");
  RawWrite(path, samples);
  for (auto _ : state)
    RawRead(path, &samples);
  state.SetBytesProcessed(state.iterations() * (int64_t)samples.size());
  std::filesystem::remove(path);
}

// range(0): 0 WAVE, 1 AIFF (16-bit AIFF is byte-swapped on the way).
void BM_Write(benchmark::State &state) {
  bool aiff = state.range(0) == 1;
  std::vector<char> samples = BenchSamples();
  SoundInfo info = BenchInfo();
  std::string path = BenchPath(aiff ? "w.aiff" : "w.wav");
  for (auto _ : state) {
    int result = aiff ? writeAiffFile(path.c_str(), &info, samples.data()) : writeWaveFile(path.c_str(), &info, samples.data());
    if (result != SAMPLEIO_OK)
      state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * (int64_t)samples.size());
  std::filesystem::remove(path);
}

void BM_Read(benchmark::State &state) {
  bool aiff = state.range(0) == 1;
  std::vector<char> samples = BenchSamples();
  SoundInfo info = BenchInfo();
  std::string path = BenchPath(aiff ? "r.aiff" : "r.wav");
  if ((aiff ? writeAiffFile : writeWaveFile)(path.c_str(), &info, samples.data()) != SAMPLEIO_OK)
    state.SkipWithError("setup write failed");
  for (auto _ : state) {
    SoundInfo back;
    if (getSoundSamples(path.c_str(), &back, samples.data()) != SAMPLEIO_OK)
      state.SkipWithError("read failed");
  }
  state.SetBytesProcessed(state.iterations() * (int64_t)samples.size());
  std::filesystem::remove(path);
}

} // namespace

BENCHMARK(BM_RawCopyWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawCopyRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
