#include "tools/datagen/DgSky.h"

#include <cmath>
#include <string>

#include "tools/datagen/DgImage.h"
#include "tools/datagen/DgNoise.h"

namespace {

const uint32_t kCloudSeed = 0x5C1E5u;

float DgRadius(float u, float v) { return std::sqrt(u * u + v * v); }

// A soft band of half width w about radius r0.
float DgBand(float r, float r0, float w) {
  float d = (r - r0) / w;
  return d > -1 && d < 1 ? (1 - d * d) * (1 - d * d) : 0;
}

// A white-hot core fading to a warm rim.
DGTEXEL DgSunDisc(float u, float v) {
  float r = DgRadius(u, v);
  float fade = 1 - DgSmooth(0.3f, 1, r);
  return {1, 1, 0.97f - 0.1f * r, fade * fade};
}

// A broad, faint bloom for the screen overlay.
DGTEXEL DgGlare(float u, float v) {
  float r = DgRadius(u, v);
  float fade = r < 1 ? (1 - r) * (1 - r) * (1 - r) : 0;
  return {1, 0.98f, 0.92f, 0.85f * fade};
}

// A thin halo ring with a faint filling.
DGTEXEL DgFlareRing(float u, float v) {
  float r = DgRadius(u, v);
  float disc = r < 1 ? 0.15f * (1 - r) : 0;
  return {1, 1, 1, 0.8f * DgBand(r, 0.78f, 0.14f) + disc};
}

// A soft hexagon, as an aperture shows a bright point.
DGTEXEL DgFlareHexagon(float u, float v) {
  float hex = 0;
  for (int k = 0; k < 3; ++k) {
    float a = 1.0471976f * k;
    hex = std::fmax(hex, std::fabs(u * std::cos(a) + v * std::sin(a)));
  }
  float edge = 1 - DgSmooth(0.7f, 0.9f, hex);
  return {1, 1, 1, 0.55f * edge * (0.6f + 0.4f * hex)};
}

// A round glow with six faint rays.
DGTEXEL DgSunGlow(float u, float v) {
  float r = DgRadius(u, v);
  if (r >= 1)
    return {1, 1, 1, 0};
  float rays = std::pow(std::fabs(std::cos(3 * std::atan2(v, u))), 24.0f);
  return {1, 1, 0.95f, (1 - r) * (1 - r) + 0.35f * rays * (1 - r)};
}

// Heaped white clouds over clear gaps; tiles across its edges.
DGTEXEL DgSkyCloud(float u, float v) {
  const float cells = 8;
  float n = DgFbm((u + 1) / 2 * cells, (v + 1) / 2 * cells, kCloudSeed, 5, static_cast<int>(cells));
  float cover = DgSmooth(0.42f, 0.72f, n);
  float shade = 0.78f + 0.22f * DgSmooth(0.5f, 0.85f, n);
  return {shade, shade, std::fmin(1.0f, shade + 0.04f), cover};
}

// A thin falling streak, faint at its tail.
DGTEXEL DgRainDrop(float u, float v) {
  float across = std::exp(-u * u * 9);
  float along = DgSmooth(-1, 0.2f, v) * (1 - DgSmooth(0.7f, 1, v));
  return {0.82f, 0.86f, 0.95f, 0.7f * across * along};
}

DGTEXEL DgSplashRipple(float u, float v) {
  float r = DgRadius(u, v);
  return {0.9f, 0.95f, 1, 0.85f * DgBand(r, 0.82f, 0.12f) + 0.35f * DgBand(r, 0.5f, 0.08f)};
}

// Two foam lines spreading from the bow at the top.
DGTEXEL DgSplashWake(float u, float v) {
  float depth = (v + 1) / 2;
  float spread = 0.15f + 0.75f * depth;
  float line = DgBand(std::fabs(u), spread, 0.12f + 0.1f * depth);
  return {0.92f, 0.96f, 1, 0.8f * line * (1 - 0.6f * depth)};
}

const DGTEXTUREFILE kTextures[] = {
    {"SunDisc.dds", 128, 128, DgSunDisc},
    {"Glare.dds", 128, 128, DgGlare},
    {"Lens Flare 1.dds", 64, 64, DgFlareRing},
    {"Lens Flare 2.dds", 64, 64, DgFlareHexagon},
    {"SunGlare.dds", 128, 128, DgSunGlow},
    {"SplashRipple.dds", 64, 64, DgSplashRipple},
    {"SplashWake.dds", 64, 64, DgSplashWake},
    {"Textures/SkyClouds.dds", 256, 256, DgSkyCloud},
    {"Textures/RainDrop.dds", 64, 64, DgRainDrop},
};

}  // namespace

int DgSkyWriteAll(const char *outFolder) {
  return DgImageWriteList(outFolder, kTextures);
}
