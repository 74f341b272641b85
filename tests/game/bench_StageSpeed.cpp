// Stage 1-1 as shipped on the GL back end (llvmpipe under the tests'
// offscreen driver) at 800 x 600, the figures the game is held to: 600
// frames with 20 animals on the trails (frame time median and 99th
// percentile, draw calls and device state changes per frame from the
// kernel's frame statistics), and the world's load time against the time
// to read the files it opened (each read whole, from a warm file cache, as
// the load finds them). Each runs once; the figures are its counters.
// The goals are ratios against an older build measured in turns on the
// same cores (tools/stage_speed_compare.py). cpu_ms is the CPU time of all
// threads per frame, steadier than the wall clock on a busy machine
// (cpu_median_ms and cpu_p99_ms the same of single frames); main_cpu_ms
// the window thread's part of it. TMB_BENCH_HIDE=GrassMesh,
// Foliage2 (class names) runs the frames without those classes' drawing;
// TMB_BENCH_SHOTS=/tmp/shot writes frames 0, 150, 300 and 450 (the rail
// camera at fixed points, the frame step fixed) as /tmp/shot-<frame>.ppm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Graphics/I3dScene.h"
#include "Src/Dx9Kernel.h"
#include "platform/d3d9/Dx9Device.h"
#include "platform/sys/PlatFs.h"
#include "game/EntTmb1Game.h"
#include "tests/Graphics/GlScreen.h"
#include "tests/game/StageRunKit.h"

namespace {

using Clock = std::chrono::steady_clock;

const int kAnimals = 20, kFrames = 600;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// CPU time of every thread of the process (the rasterizer's too): steadier
// than the wall clock on a shared machine.
double ProcessCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU time of the calling thread alone: the window thread's share (the
// game, the back end, the GL's vertex work and binning), which adds to the
// frame's wall clock before the rasterizer's threads get the frame.
double ThreadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A scratch save folder for the run, removed after it.
struct ScratchHome {
  ScratchHome() : path(std::filesystem::temp_directory_path() / "bench_StageSpeed") {
    std::filesystem::create_directories(path);
    setenv("XDG_DATA_HOME", path.c_str(), 1);
  }
  ~ScratchHome() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// What every benchmark here runs in: a scratch save folder, the 800 x 600
// GL screen and the stage's tree, closed at the end of the scope. ready is
// false, and the benchmark skipped, when the device or the tree could not
// be made.
struct BENCHSTAGE {
  explicit BENCHSTAGE(benchmark::State &state) : ready(screen.ready && stage.Open()) {
    if (!ready)
      state.SkipWithError("no GL device or no stage tree");
  }
  ~BENCHSTAGE() { stage.Close(); }

  ScratchHome home;
  GlScreen screen{800, 600};
  STAGERUN stage;
  bool ready;
};

// Every hunter's reticle at the screen's centre, where a round starts it.
// Builds before that started it in the top left corner, and the gun drawn
// aiming there made their frames another picture.
void AimAhead(STAGERUN &stage) {
  for (int player = 0; player < TMB1_PLAYERS; ++player)
    if (ENTSHOOTERPLAYER *shooter = stage.rules->GetShooter(player))
      if (ENTRETICLECURSOR1 *reticle = shooter->GetReticle())
        reticle->SetNormalizedPos(0, 0);
}

// Stage 1-1 started as the run switch starts it, its script's own spawning
// and timer stopped, and kAnimals walking its two trails; false when it
// could not start.
bool StartWithAnimals(STAGERUN &stage) {
  SlRandSetState(2800);  // the same grass, animals and smoke in every run and build
  if (!stage.StartStage("1-1"))
    return false;
  AimAhead(stage);
  stage.rules->FreeStageScript();
  stage.rules->SetStageTimer(1e6f);
  const char *trails[] = {"Path1", "Path2"};
  ENTANIMAL1 *animals[32];
  for (int i = stage.Animals(animals, 32); i < kAnimals; ++i)
    stage.rules->SpawnAnimal2(i % 6, trails[i % 2], i % 5, ST_WPT_WALK, 0);
  stage.Run(1, 1.0f / 30);  // models loaded, animals posed
  return true;
}

// Classes named in a comma-separated list stop drawing (their class draw
// flag off): a frame without them shows what they cost.
void HideClasses(STAGERUN &stage, const char *list) {
  for (std::string rest = list ? list : ""; !rest.empty();) {
    const size_t comma = rest.find(',');
    const std::string name = rest.substr(0, comma);
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    if (auto *e = static_cast<ENTTYPICAL *>(stage.root->FindClass(name.c_str())))
      e->SetClassFlags(e->GetClassFlags() & ~ECF_DRAW);
  }
}

// The frame as shown, written as a binary PPM (what image tools compare).
void WriteShot(const std::string &path) {
  const int w = 800, h = 600;
  std::vector<uint8_t> bgra(static_cast<size_t>(w) * h * 4);
  if (gDx9.device->ReadBackBuffer(0, 0, w, h, bgra.data(), w * 4) != D3D_OK)
    return;
  FILE *file = fopen(path.c_str(), "wb");
  if (!file)
    return;
  fprintf(file, "P6\n%d %d\n255\n", w, h);
  for (size_t i = 0; i < bgra.size(); i += 4) {
    const uint8_t rgb[3] = {bgra[i + 2], bgra[i + 1], bgra[i]};
    fwrite(rgb, 1, 3, file);
  }
  fclose(file);
}

void BM_StageOneOneSixHundredFrames(benchmark::State &state) {
  BENCHSTAGE run(state);
  STAGERUN &stage = run.stage;
  if (!run.ready)
    return;
  if (!StartWithAnimals(stage)) {
    state.SkipWithError("stage 1-1 could not start");
    return;
  }
  HideClasses(stage, getenv("TMB_BENCH_HIDE"));
  const char *shots = getenv("TMB_BENCH_SHOTS");
  std::vector<double> frames, frameCpu;
  double cpu = 0, mainCpu = 0;
  for (auto _ : state) {
    frames.clear();
    frameCpu.clear();
    const double cpuStart = ProcessCpuMilliseconds(), mainStart = ThreadCpuMilliseconds();
    D3dStatsAccumulate();  // what loading drew is not a frame's
    D3dStatsReset();
    for (int i = 0; i < kFrames; ++i) {
      const Clock::time_point start = Clock::now();
      const double frameCpuStart = ProcessCpuMilliseconds();
      I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
      stage.Frame(1.0f / 30);
      benchmark::DoNotOptimize(D3dReadBackBufferPixel(400, 300));  // the frame finished
      frames.push_back(Milliseconds(Clock::now() - start));
      frameCpu.push_back(ProcessCpuMilliseconds() - frameCpuStart);
      if (shots && i % 150 == 0)
        WriteShot(std::string(shots) + "-" + std::to_string(i) + ".ppm");
      D3dStatsAccumulate();
    }
    cpu = ProcessCpuMilliseconds() - cpuStart;
    mainCpu = ThreadCpuMilliseconds() - mainStart;
  }
  std::sort(frames.begin(), frames.end());
  std::sort(frameCpu.begin(), frameCpu.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["cpu_median_ms"] = frameCpu[frameCpu.size() / 2];
  state.counters["cpu_p99_ms"] = frameCpu[frameCpu.size() * 99 / 100];
  state.counters["cpu_ms"] = cpu / kFrames;
  state.counters["main_cpu_ms"] = mainCpu / kFrames;
  state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
  state.counters["draws"] = static_cast<double>(gDx9.statsTotal[DX9STAT_DRAWCALLS]) / kFrames;
  state.counters["states"] = static_cast<double>(gDx9.statsTotal[DX9STAT_STATECHANGES]) / kFrames;
  state.counters["textures"] = static_cast<double>(gDx9.statsTotal[DX9STAT_TEXTURESETS]) / kFrames;
  ENTANIMAL1 *animals[32];
  state.counters["animals"] = stage.Animals(animals, 32);
}
BENCHMARK(BM_StageOneOneSixHundredFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

// The start of a hunt as the game runs it: the stage script builds the
// world and the view onto it, and from that frame on the game draws the
// world behind the loading screen (whose background fades out over it)
// until the player accepts, which the screen's button allows only from the
// next frame's input. So the world's first frame, where what it needs is
// uploaded and the driver's shaders are compiled, is drawn before the
// player can accept (world_frame_ms; load_ms is the build and that frame).
// Here the loading screen shows for a second (30 frames, the world drawn
// behind it, the loading screen's own drawing left out), then, from the
// hand-over of the round, the frames of the hunt's first 3 s at 30 a
// second, each finished before the next begins, as a shown frame is.
// start_ms is the first of them (what the player waits for after
// accepting), peak_ratio the slowest frame after it against their median,
// frame_ms that median; the cpu_ figures are the same in the CPU time of
// all threads.
struct FRAMETIME {
  double wall, cpu;
};

FRAMETIME FinishedFrame(STAGERUN &stage) {
  const Clock::time_point start = Clock::now();
  const double cpuStart = ProcessCpuMilliseconds();
  I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
  stage.Frame(1.0f / 30);
  benchmark::DoNotOptimize(D3dReadBackBufferPixel(400, 300));
  return {Milliseconds(Clock::now() - start), ProcessCpuMilliseconds() - cpuStart};
}

// The first of the frames, their median after it and the slowest after it
// against that median, as counters named prefix + start_ms, frame_ms and
// peak_ratio.
void CountStart(benchmark::State &state, const std::vector<double> &frames, const std::string &prefix) {
  std::vector<double> later(frames.begin() + 1, frames.end());
  std::sort(later.begin(), later.end());
  const double median = later[later.size() / 2];
  state.counters[prefix + "start_ms"] = frames[0];
  state.counters[prefix + "frame_ms"] = median;
  state.counters[prefix + "peak_ratio"] = later.back() / median;
}

void BM_StageOneOneHuntStart(benchmark::State &state) {
  BENCHSTAGE run(state);
  STAGERUN &stage = run.stage;
  if (!run.ready)
    return;
  const int loadingFrames = 30, huntFrames = 90;
  std::vector<double> frames, frameCpu;
  double load = 0, worldFrame = 0;
  // The fonts, sounds and voices every screen shares: the press-start screen
  // loads them before any hunt. The developer start skips that screen and
  // loads them with the stage, where builds before it did not.
  stage.rules->LoadResources();
  for (auto _ : state) {
    frames.clear();
    frameCpu.clear();
    const Clock::time_point start = Clock::now();
    if (!stage.LoadStage("1-1")) {
      state.SkipWithError("stage 1-1 could not start");
      break;
    }
    AimAhead(stage);
    const double build = Milliseconds(Clock::now() - start);
    worldFrame = FinishedFrame(stage).wall;
    load = build + worldFrame;
    for (int i = 1; i < loadingFrames; ++i)
      FinishedFrame(stage);
    stage.hunt.Begin(stage.rules);
    for (int i = 0; i < huntFrames; ++i) {
      const FRAMETIME t = FinishedFrame(stage);
      frames.push_back(t.wall);
      frameCpu.push_back(t.cpu);
    }
  }
  if (frames.size() == static_cast<size_t>(huntFrames)) {
    state.counters["load_ms"] = load;
    state.counters["world_frame_ms"] = worldFrame;
    CountStart(state, frames, "");
    CountStart(state, frameCpu, "cpu_");
  }
}
BENCHMARK(BM_StageOneOneHuntStart)->Unit(benchmark::kMillisecond)->Iterations(1);

// The files the load opens for reading, as the file layer reports them
// (the model-loading worker's too).
std::mutex gOpenedLock;
std::set<std::string> gOpened;

void NoteOpened(const char *hostPath) {
  std::lock_guard<std::mutex> hold(gOpenedLock);
  gOpened.insert(hostPath);
}

// Every regular file below folder.
std::vector<std::string> FilesBelow(const std::string &folder) {
  std::vector<std::string> files;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files.push_back(entry.path().string());
  return files;
}

// The files read whole, as raw bytes; the time taken.
double ReadFiles(const std::vector<std::string> &files, uintmax_t *bytes) {
  std::vector<char> buffer;
  *bytes = 0;
  const Clock::time_point start = Clock::now();
  for (const std::string &name : files) {
    FILE *file = fopen(name.c_str(), "rb");
    if (!file)
      continue;
    buffer.resize(std::filesystem::file_size(name));
    *bytes += fread(buffer.data(), 1, buffer.size(), file);
    fclose(file);
  }
  return Milliseconds(Clock::now() - start);
}

void BM_StageOneOneWorldLoad(benchmark::State &state) {
  BENCHSTAGE run(state);
  STAGERUN &stage = run.stage;
  if (!run.ready)
    return;
  uintmax_t bytes = 0;
  ReadFiles(FilesBelow(STAGERUN::DataFolder()), &bytes);  // a warm file cache for both
  double load = 0;
  PlatFsSetOpenHook(NoteOpened);
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    stage.LoadEntitiesIni("Maps\\Stage1-1\\Stage1-1.ini");
    stage.Frame(1.0f / 30);  // what loads in the first frame (deferred models) counts too
    load = Milliseconds(Clock::now() - start);
    if (getenv("TMB_BENCH_TRACE")) fprintf(stderr, "load %.1f ms wall, main cpu %.1f\n", load, ThreadCpuMilliseconds());
  }
  PlatFsSetOpenHook(nullptr);
  const double read = ReadFiles(std::vector<std::string>(gOpened.begin(), gOpened.end()), &bytes);
  state.counters["load_ms"] = load;
  state.counters["read_ms"] = read;
  state.counters["read_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["load_per_read"] = load / read;
}
BENCHMARK(BM_StageOneOneWorldLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
