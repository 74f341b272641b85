#include "tools/datagen/DgWater.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "tools/datagen/DgImage.h"
#include "tools/datagen/DgNoise.h"

namespace {

constexpr int kFrames = 8;
constexpr int kPeriod = 4;  // noise cells across a tile
float gPhase = 0;           // 0..1 round the frame cycle, read by the shades

// Lattice coordinates of (u, v) on a tile, drifting round a circle with the
// phase so that frame 8 would equal frame 0.
void DgWaterAt(float u, float v, float drift, float *x, float *y) {
  const float a = 6.2831853f * gPhase;
  *x = (u + 1) * 0.5f * kPeriod + drift * std::cos(a);
  *y = (v + 1) * 0.5f * kPeriod + drift * std::sin(a);
}

// Deep blue-green ripples, mostly opaque.
DGTEXEL DgRipple(float u, float v) {
  float x, y;
  DgWaterAt(u, v, 0.5f, &x, &y);
  const float n = DgFbm(x, y, 0x5a7e1u, 3, kPeriod);
  return {0.12f + 0.2f * n, 0.3f + 0.25f * n, 0.36f + 0.3f * n, 1};
}

// Pale glints over a grey that keeps the layer below.
DGTEXEL DgGlint(float u, float v) {
  float x, y;
  DgWaterAt(u, v, -0.75f, &x, &y);
  const float n = DgFbm(x * 2, y * 2, 0x91177u, 2, 2 * kPeriod);
  const float g = 0.75f + 0.5f * DgSmooth(0.55f, 0.8f, n);
  return {g, g, g, 1};
}

// Alpha from faint to half: added to the material's alpha by the pass.
DGTEXEL DgFader(float u, float v) {
  const float n = DgFbm((u + 1) * 4, (v + 1) * 4, 0xfade5u, 3, 8);
  return {1, 1, 1, 0.1f + 0.4f * n};
}

// Tiling wisps of white mist, thin and patchy.
DGTEXEL DgMist(float u, float v) {
  const float n = DgFbm((u + 1) * 2, (v + 1) * 2, 0x3157u, 4, 4);
  return {1, 1, 1, 0.45f * DgSmooth(0.35f, 0.8f, n)};
}

// Opaque in the middle, fading to nothing at the rim: the mist's outline.
DGTEXEL DgMistMask(float u, float v) {
  const float r = std::sqrt(u * u + v * v);
  return {1, 1, 1, 1 - DgSmooth(0.45f, 0.98f, r)};
}

int DgWriteFrames(const std::string &base, DGTEXELFN shade) {
  for (int i = 0; i < kFrames; ++i) {
    gPhase = float(i) / kFrames;
    char number[8];
    std::snprintf(number, sizeof number, "%03d", i);
    if (DgImageWrite(base + number + ".dds", DgImageMake(64, 64, shade)) != 0)
      return -1;
  }
  return 0;
}

}  // namespace

int DgWaterWriteAll(const char *outFolder) {
  const std::string out(outFolder);
  if (DgWriteFrames(out + "/Textures/Water/Ripple", DgRipple) != 0 ||
      DgWriteFrames(out + "/Textures/Water/Glint", DgGlint) != 0)
    return -1;
  static const DGTEXTUREFILE kTextures[] = {{"Textures/Mist.dds", 64, 64, DgMist},
                                             {"Textures/MistMask.dds", 64, 64, DgMistMask},
                                             {"Qvr1WaterFader.dds", 64, 64, DgFader}};
  return DgImageWriteList(out, kTextures);
}
