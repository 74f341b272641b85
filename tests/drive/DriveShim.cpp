// The driver's hook into the program: SDL_GL_SwapWindow, which the drawing
// layer calls once a frame, runs one driver step first.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Src/ManagedRes.h"
#include "Src/SlTimer.h"
#include "app/Game.h"
#include "entity/EntBase.h"
#include "tests/drive/Drive.h"
#include "tests/support/HeapBytes.h"

struct SDL_Window;

namespace {

DRIVESTATE gState;
bool gReportWritten;

// The game clock runs on frames, not on the machine: each shown frame is
// kFrameNs of game time whatever it cost, so a loaded or sanitized machine
// plays the same hunt. Within a frame the clock stands still, so that when
// a frame's work starts or how long it takes changes no step; past
// kWaitGraceNs real time passes again, so a wait inside one frame ends.
// The grace is far above the slowest frame a busy machine draws: a frame
// that outlasts it lengthens a step and plays another hunt. The report
// counts such frames.
const uint64_t kFrameNs = 1000000000ull / 30;
const uint64_t kWaitGraceNs = 20000000000ull;
std::atomic<uint64_t> gFrameStartNs, gRealAtFrameStartNs, gLastNs;
std::atomic<bool> gFrameOutlastedGrace;

uint64_t RealNs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (uint64_t)t.tv_sec * 1000000000ull + (uint64_t)t.tv_nsec;
}

uint64_t InFrameNs(uint64_t elapsed) {
  if (elapsed <= kWaitGraceNs)
    return 0;
  gFrameOutlastedGrace = true;
  return elapsed - kWaitGraceNs;
}

uint64_t DriveClock() {
  uint64_t now = gFrameStartNs + InFrameNs(RealNs() - gRealAtFrameStartNs);
  uint64_t last = gLastNs.load();
  while (now > last && !gLastNs.compare_exchange_weak(last, now)) {
  }
  return now > last ? now : last;
}

void DriveClockNextFrame() {
  if (!gFrameStartNs) {
    gFrameStartNs = RealNs();
    gRealAtFrameStartNs = gFrameStartNs.load();
    SlTimerSetSource(DriveClock);
    return;
  }
  if (gFrameOutlastedGrace.exchange(false))
    ++gState.framesPastGrace;
  const uint64_t next = gFrameStartNs + kFrameNs, last = gLastNs;
  gFrameStartNs = next > last ? next : last;
  gRealAtFrameStartNs = RealNs();
}

void DriveConfigure() {
  if (const char *limit = getenv("TMB_DRIVE_FRAMES"))
    gState.frameLimit = atoi(limit);
  if (const char *rounds = getenv("TMB_DRIVE_ROUNDS"))
    gState.rounds = atoi(rounds) < DRIVESTATE::ROUNDS_MAX ? atoi(rounds) : DRIVESTATE::ROUNDS_MAX;
  if (const char *gallery = getenv("TMB_DRIVE_GALLERY"))
    gState.gallery = atoi(gallery) != 0;
  if (const char *pads = getenv("TMB_DRIVE_PADS"))
    gState.pads = atoi(pads);
  if (const char *start = getenv("TMB_DRIVE_START")) {
    gState.startOnly = *start != 0;
    gState.startByClicks = strcmp(start, "clicks") == 0;
  }
  atexit(DriveWriteReport);
}

}  // namespace

DRIVESTATE *DriveState() { return &gState; }

void DriveWriteReport() {
  const char *path = getenv("TMB_DRIVE_REPORT");
  if (gReportWritten || !path)
    return;
  gReportWritten = true;
  FILE *f = fopen(path, "w");
  if (!f)
    return;
  fprintf(f, "frames=%d\nstages=%d\nkills=%d\ncoins=%d\nshots=%d\nscore=%d\nhuntFrames=%d\n", gState.frame,
          gState.stagesPlayed, gState.kills, gState.coins, gState.shots, gState.score, gState.huntFrames);
  fprintf(f, "teamShots=%d\nactiveMenusMax=%d\nactiveMenusAtMax=%s\nframesPastGrace=%d\n", gState.teamShots,
          gState.activeMenusMax, gState.activeMenusAtMax, gState.framesPastGrace);
  fprintf(f, "quit=%d\ngaveUp=%d\nscreens=%s\n", gState.quitRequested ? 1 : 0, gState.gaveUp ? 1 : 0,
          gState.screensSeen);
  fprintf(f, "galleryShots=%d\ngalleryTexts=%d\ngalleryMedals=%d\ngalleryHudParts=%d\ngalleryFocusChecks=%d\n"
          "galleryFaults=%s\n",
          gState.galleryShots, gState.galleryTexts, gState.galleryMedals, gState.galleryHudParts,
          gState.galleryFocusChecks, gState.galleryFaults);
  if (gState.startOnly)
    fprintf(f, "introFrames=%d\nintroReticleFrames=%d\nintroPointerFrames=%d\nstartShots=%d\nstartRounds=%d\n"
            "startClip=%d\nstartReticleX=%.1f\nstartReticleY=%.1f\nstartAimX=%.3f\nstartAimY=%.3f\n",
            gState.introFrames, gState.introReticleFrames, gState.introPointerFrames, gState.startShots,
            gState.startRounds, gState.startClip,
            gState.startReticleX, gState.startReticleY, gState.startAimX, gState.startAimY);
  for (int r = 0; r < gState.rounds && r < gState.stagesPlayed; r++) {
    fprintf(f, "round%d=", r + 1);
    for (int m = 0; m < DRIVESTATE::MEASURES; m++)
      fprintf(f, "%s%ld", m ? "," : "", gState.measures[r][m]);
    fprintf(f, "\n");
  }
  fclose(f);
}

void DriveSaveShot(const char *name) {
  const char *folder = getenv("TMB_DRIVE_SHOTS");
  if (!folder || !GAME::Get())
    return;
  std::string path = std::string(folder) + "/" + name + ".tga";
  GAME::Get()->SaveFrame(path.c_str());
}

static long DriveCountList(const MANAGEDRES *list) {
  long n = 0;
  for (; list; list = list->next)
    n++;
  return n;
}

void DriveMeasure(long out[DRIVESTATE::MEASURES]) {
  out[6] = (long)(TmbHeapBytes() / 1024);  // first: the purge returns memory
  long pages = 0, resident = 0;
  if (FILE *f = fopen("/proc/self/statm", "r")) {
    if (fscanf(f, "%ld %ld", &pages, &resident) != 2)
      resident = 0;
    fclose(f);
  }
  out[0] = resident * (sysconf(_SC_PAGESIZE) / 1024);
  out[1] = DriveCountList(g_textureList);
  out[2] = DriveCountList(g_modelList);
  out[3] = DriveCountList(g_skinModelList);
  out[4] = DriveCountList(g_sampleList);
  out[5] = DriveCountList(g_shaderList);
  ENTBASE *root = GAME::Get()->GetRoot();
  out[7] = root->CountTree();
  // What the round's shots left lying until the next round loads: the
  // chest whole, or the coins it and the kills dropped.
  ENTBASE *lying[256];
  out[8] = root->CollectClass("Treasure", lying, 256) + root->CollectClass("Coin", lying, 256);
}

extern "C" void SDL_GL_SwapWindow(SDL_Window *window) {
  using SwapFn = void (*)(SDL_Window *);
  static SwapFn real = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  static bool configured;
  if (!configured) {
    configured = true;
    DriveConfigure();
  }
  // The launcher dialog swaps too: only the game's frames are driven.
  if (GAME::Get() && GAME::Get()->GetRoot())
    DriveFrame();
  real(window);
  if (GAME::Get() && GAME::Get()->GetRoot())
    DriveClockNextFrame();
}
