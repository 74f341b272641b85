// Read and write throughput of a 10 MB sound (16-bit stereo, WAVE and AIFF)
// against a plain copy of the same bytes through the C library (the
// library's own cost is the gap) and, when it is installed, against
// libsndfile doing the same (sampleio must be at least as fast).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sampleio/sampleio.h"

#ifdef TMB_HAVE_SNDFILE
#include <sndfile.h>
#endif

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

#ifdef TMB_HAVE_SNDFILE
// The same 16-bit stereo file through libsndfile; range(0) as above.
int SndfileFormat(bool aiff) { return (aiff ? SF_FORMAT_AIFF : SF_FORMAT_WAV) | SF_FORMAT_PCM_16; }

bool SndfileWrite(const std::string &path, bool aiff, const std::vector<char> &samples) {
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 2;
  info.format = SndfileFormat(aiff);
  SNDFILE *file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file)
    return false;
  const sf_count_t frames = (sf_count_t)(samples.size() / 4);
  bool ok = sf_writef_short(file, reinterpret_cast<const short *>(samples.data()), frames) == frames;
  return sf_close(file) == 0 && ok;
}

void BM_SndfileWrite(benchmark::State &state) {
  bool aiff = state.range(0) == 1;
  std::vector<char> samples = BenchSamples();
  std::string path = BenchPath(aiff ? "sf.aiff" : "sf.wav");
  for (auto _ : state)
    if (!SndfileWrite(path, aiff, samples))
      state.SkipWithError("libsndfile write failed");
  state.SetBytesProcessed(state.iterations() * (int64_t)samples.size());
  std::filesystem::remove(path);
}

void BM_SndfileRead(benchmark::State &state) {
  bool aiff = state.range(0) == 1;
  std::vector<char> samples = BenchSamples();
  std::string path = BenchPath(aiff ? "sf.aiff" : "sf.wav");
  if (!SndfileWrite(path, aiff, samples))
    state.SkipWithError("setup write failed");
  const sf_count_t frames = (sf_count_t)(samples.size() / 4);
  for (auto _ : state) {
    SF_INFO info{};
    SNDFILE *file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file || sf_readf_short(file, reinterpret_cast<short *>(samples.data()), frames) != frames)
      state.SkipWithError("libsndfile read failed");
    if (file)
      sf_close(file);
  }
  state.SetBytesProcessed(state.iterations() * (int64_t)samples.size());
  std::filesystem::remove(path);
}
#endif

// The least of the repetitions: on a shared machine the others carry its load.
double Least(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }

} // namespace

BENCHMARK(BM_RawCopyWrite)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
BENCHMARK(BM_Write)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
BENCHMARK(BM_RawCopyRead)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
BENCHMARK(BM_Read)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
#ifdef TMB_HAVE_SNDFILE
BENCHMARK(BM_SndfileWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
BENCHMARK(BM_SndfileRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
#endif
