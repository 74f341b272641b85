/*
 * Paints the terrain's layer textures and masks and the frames of its water overlay, all from
 * seeded noise. Each layer's colour pair becomes a small texture, and the layers above the base
 * also get a mask, weighted by how the ground lies against the water level. Each image goes
 * straight to a writer that also frees it, and the first failure ends the run with the earlier
 * files left in place.
 */
#include "tools/datagen/DgLandLayers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Src/Image.h"
#include "tools/datagen/DgDds.h"
#include "tools/datagen/DgImage.h"
#include "tools/datagen/DgNoise.h"
#include "tools/datagen/DgPaint.h"

namespace {

constexpr int kLayerTexels = 128;  // one repeat covers two cells (16 a patch)
constexpr int kMaskTexels = 256;
constexpr int kWaterTexels = 128;
constexpr int kWaterFrames = 24;

// Colour and alpha are 0..255 here, not the 0..1 of DGTEXEL. They are clamped before rounding, so
// speckle may push a colour past either end.
void DgSetTexel(IMAGE *image, int x, int y, DgRgb c, float alpha) {
  uint8_t *p = image->pixels + static_cast<size_t>(y) * image->pitch + static_cast<size_t>(x) * 4;
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, v)))); };
  p[0] = byte(c.b);
  p[1] = byte(c.g);
  p[2] = byte(c.r);
  p[3] = byte(alpha);
}

// A tiling texture: two colours mixed by fractal noise, speckled.
IMAGE *DgLayerTexture(DgRgb a, DgRgb b, uint32_t seed, float streaks) {
  IMAGE *image = ImgCreate(kLayerTexels, kLayerTexels, IMGFMT_A8R8G8B8);
  if (!image)
    return nullptr;
  // The fractal noise covers 128 / 16 = 8 units across the texture and has the same period, so
  // that its opposite edges meet.
  const int period = kLayerTexels / 16;
  for (int y = 0; y < kLayerTexels; ++y)
    for (int x = 0; x < kLayerTexels; ++x) {
      const float u = x / 16.0f, v = y / 16.0f;
      float n = DgFbm(u, v, seed, 4, period);
      if (streaks > 0)  // blades and stems: stretched noise across v
        n = n * (1 - streaks) + streaks * DgNoise(u * 4, v * 0.5f, seed + 1, period * 4);
      const float fine = DgNoise(x * 0.5f, y * 0.5f, seed + 2, kLayerTexels / 2) - 0.5f;
      DgRgb c = DgRgbMix(a, b, DgSmooth(0.3f, 0.7f, n));
      DgSetTexel(image, x, y, {c.r + fine * 20, c.g + fine * 20, c.b + fine * 16}, 255);
    }
  return image;
}

float DgHeightAt(const std::vector<float> &heights, int cells, float x, float z) {
  // Takes the vertex at the truncated position without interpolating, so x = 3.7 reads column 3.
  // The index may reach cells itself, since a row holds cells + 1 heights.
  const int i = std::min(std::max(static_cast<int>(x), 0), cells), j = std::min(std::max(static_cast<int>(z), 0), cells);
  return heights[static_cast<size_t>(j) * (cells + 1) + i];
}

// Weight 0..1 of layer k (1 mud, 2 sand, 3 reeds) at ground (x, z).
float DgLayerWeight(int k, float h, float level, float patches) {
  // The bands overlap, so one layer fades into the next up the bank. With level 11.6, ground at
  // 11.6 gets mud 0.5, sand 0.26 and no reeds; sand is full from 12.0 to 12.3, reeds from 12.8 to
  // 13.8 where patches is 1.
  switch (k) {
  case 1: return DgSmooth(level + 0.4f, level - 0.4f, h);
  case 2: return DgSmooth(level + 1.4f, level + 0.7f, h) * DgSmooth(level - 0.2f, level + 0.4f, h);
  default: return DgSmooth(level + 0.6f, level + 1.2f, h) * DgSmooth(level + 3.5f, level + 2.2f, h) * patches;
  }
}

// The mask of layer k over the whole ground: texel row 0 at the far z edge,
// as the layer pass's transform reads it; alpha carries the weight.
IMAGE *DgLayerMask(int k, const std::vector<float> &heights, int cells, float level, uint32_t seed) {
  IMAGE *image = ImgCreate(kMaskTexels, kMaskTexels, IMGFMT_A8R8G8B8);
  if (!image)
    return nullptr;
  const float step = static_cast<float>(cells) / kMaskTexels;
  for (int row = 0; row < kMaskTexels; ++row)
    for (int col = 0; col < kMaskTexels; ++col) {
      // z runs against the rows: with 512 cells a texel spans 2 of them and row 0 samples z = 511.
      const float x = (col + 0.5f) * step, z = cells - (row + 0.5f) * step;
      const float patches = DgSmooth(0.45f, 0.65f, DgFbm(x / 24, z / 24, seed + 30, 3, 0));
      // Seeded by k, so that each layer's border frays differently. The factor can lift a weight
      // above 1, hence the min below.
      const float ragged = 0.85f + 0.3f * DgFbm(x / 6, z / 6, seed + 31 + k, 2, 0);
      const float weight = DgLayerWeight(k, DgHeightAt(heights, cells, x, z), level, patches) * ragged;
      DgSetTexel(image, col, row, {255, 255, 255}, 255 * std::min(1.0f, weight));
    }
  return image;
}

}  // namespace

int DgWriteLandLayers(const std::string &prefix, const std::vector<float> &heights, int cells, float waterLevel,
                      uint32_t seed) {
  const DgRgb kColours[4][2] = {{{70, 108, 50}, {96, 124, 58}},  // wet grass
                                {{84, 68, 50}, {108, 90, 66}},   // mud
                                {{176, 160, 120}, {200, 186, 146}},  // sand
                                {{52, 84, 40}, {120, 132, 70}}};  // reed beds
  const float kStreaks[4] = {0.3f, 0.0f, 0.0f, 0.6f};
  for (int k = 0; k < 4; ++k) {
    char name[32];
    snprintf(name, sizeof name, "Layer%i.dds", k);
    IMAGE *layer = DgLayerTexture(kColours[k][0], kColours[k][1], seed + 40 + static_cast<uint32_t>(k), kStreaks[k]);
    if (DgDdsWriteFree((prefix + name).c_str(), layer, false) != 0)
      return -1;
    // Layer 0 is the base under the others and needs no mask.
    if (k == 0)
      continue;
    snprintf(name, sizeof name, "Mask%i.dds", k);
    if (DgDdsWriteFree((prefix + name).c_str(), DgLayerMask(k, heights, cells, waterLevel, seed), false) != 0)
      return -1;
  }
  return 0;
}

int DgWriteWaterOverlay(const char *outFolder) {
  const int period = kWaterTexels / 16;
  for (int frame = 0; frame < kWaterFrames; ++frame) {
    IMAGE *image = ImgCreate(kWaterTexels, kWaterTexels, IMGFMT_A8R8G8B8);
    if (!image)
      return -1;
    // Frame 24 would complete the turn and equal frame 0, so stopping at 23 loops without a
    // doubled image. At frame 6 the two fields are shifted by (0, 2) and (-2, 0).
    const float phase = 6.2831853f * frame / kWaterFrames;
    for (int y = 0; y < kWaterTexels; ++y)
      for (int x = 0; x < kWaterTexels; ++x) {
        const float u = x / 16.0f, v = y / 16.0f;
        // Two noise fields drifting in a loop: the pattern returns to frame 0.
        const float a = DgFbm(u + 2 * std::cos(phase), v + 2 * std::sin(phase), 71, 3, period);
        const float b = DgFbm(u - 2 * std::sin(phase), v + 2 * std::cos(phase), 72, 3, period);
        const float crest = DgSmooth(0.55f, 0.8f, 0.5f * (a + b));
        const DgRgb deep{54, 92, 104}, light{190, 214, 220};
        DgSetTexel(image, x, y, DgRgbMix(deep, light, crest), 200 + 55 * crest);
      }
    char path[512];
    snprintf(path, sizeof path, "%s/Textures/Water/Overlay%02i.dds", outFolder, frame);
    if (DgDdsWriteFree(path, image, false) != 0)
      return -1;
  }
  return 0;
}
