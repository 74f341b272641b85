/*
 * Builds a square terrain from noise and writes it as an elevation file plus the textures that
 * cover it. DgTerrainHeights returns (cells + 1) x (cells + 1) heights, row by row in z, and the
 * rest relies on that layout: DgTerrainElv stores them, while DgGroundTexture samples height and
 * slope from them and asks a colour function for each texel. DgTerrainWriteGround runs both for
 * given heights and colours; the detail and cloud textures do not depend on the heights.
 */
#include "tools/datagen/DgTerrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Src/Image.h"
#include "tools/datagen/DgDds.h"
#include "tools/datagen/DgFile.h"
#include "tools/datagen/DgNoise.h"

namespace {

// Each noise pattern here takes its own offset from the seed, 1 to 5 and 7, so that grass, earth
// patches and hills do not follow one another.
constexpr uint32_t kSeed = DG_TERRAIN_SEED;

float DgClamp01(float t) { return t < 0 ? 0 : t > 1 ? 1 : t; }

float DgSmoothStep(float a, float b, float t) {
  t = DgClamp01((t - a) / (b - a));
  return t * t * (3 - 2 * t);
}

// Stores blue first, then green, red and alpha. Colour is clamped because a caller's colour
// function may overshoot; x, y and alpha are not checked.
void DgPut(IMAGE *image, int x, int y, DgRgb c, int alpha) {
  uint8_t *p = image->pixels + static_cast<size_t>(y) * image->pitch + static_cast<size_t>(x) * 4;
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, v)))); };
  p[0] = byte(c.b);
  p[1] = byte(c.g);
  p[2] = byte(c.r);
  p[3] = static_cast<uint8_t>(alpha);
}

// Bilinear height and its gradient at a grid position inside the field.
float DgSampleHeight(const std::vector<float> &h, int cells, float x, float z, float *slope) {
  // Stopping just short of the last vertex keeps i + 1 and j + 1 inside the field.
  x = std::min(std::max(x, 0.0f), static_cast<float>(cells) - 0.001f);
  z = std::min(std::max(z, 0.0f), static_cast<float>(cells) - 0.001f);
  int i = static_cast<int>(x), j = static_cast<int>(z);
  float fx = x - i, fz = z - j;
  const int verts = cells + 1;
  float h00 = h[static_cast<size_t>(j) * verts + i], h10 = h[static_cast<size_t>(j) * verts + i + 1];
  float h01 = h[static_cast<size_t>(j + 1) * verts + i], h11 = h[static_cast<size_t>(j + 1) * verts + i + 1];
  // Differences are per cell: heights of 10 on the left and 14 on the right give dx = 4, dz = 0
  // and a slope of 4.
  float dx = (h10 - h00) * (1 - fz) + (h11 - h01) * fz;
  float dz = (h01 - h00) * (1 - fx) + (h11 - h10) * fx;
  *slope = std::sqrt(dx * dx + dz * dz);
  return (h00 * (1 - fx) + h10 * fx) * (1 - fz) + (h01 * (1 - fx) + h11 * fx) * fz;
}

// Savanna: dry and green grass in drifts, bare earth in patches and on
// slopes, rock on the steep hills, with a fine speckle.
DgRgb DgGroundColour(float x, float z, float height, float slope) {
  const DgRgb dry{178, 160, 94}, green{110, 124, 58}, earth{148, 114, 78}, rock{122, 116, 108};
  DgRgb c = DgRgbMix(dry, green, DgSmoothStep(0.45f, 0.7f, DgFbm(x / 48, z / 48, kSeed + 1, 3, 0)));
  c = DgRgbMix(c, earth, 0.8f * DgSmoothStep(0.62f, 0.72f, DgFbm(x / 20, z / 20, kSeed + 2, 3, 0)));
  c = DgRgbMix(c, earth, DgSmoothStep(0.35f, 0.6f, slope));
  // Rock goes on last, over the slope's earth, and needs ground both steep and high: none up to
  // slope 0.7 or height 30, full weight from 1.1 and 50.
  c = DgRgbMix(c, rock, DgSmoothStep(0.7f, 1.1f, slope) * DgSmoothStep(30, 50, height));
  float speckle = (DgNoise(x * 3, z * 3, kSeed + 3, 0) - 0.5f) * 24;
  return {c.r + speckle, c.g + speckle, c.b + speckle * 0.8f};
}

}  // namespace

std::vector<float> DgTerrainHeights(int cells, uint32_t seed) {
  const int verts = cells + 1;
  std::vector<float> heights(static_cast<size_t>(verts) * verts);
  const float half = cells * 0.5f;
  for (int z = 0; z < verts; ++z)
    for (int x = 0; x < verts; ++x) {
      float n = DgFbm(x / 96.0f, z / 96.0f, seed, 6, 0);
      float r = std::sqrt((x - half) * (x - half) + (z - half) * (z - half)) / half;
      r += (DgFbm(x / 64.0f, z / 64.0f, seed + 7, 3, 0) - 0.5f) * 0.4f;  // a ragged ring
      float ring = DgSmoothStep(0.6f, 1.1f, r);
      // With n = 0.5 the middle lies at 14 and the full ring at 68; halfway, at r = 0.85, ring is
      // 0.5 and the height 41.
      heights[static_cast<size_t>(z) * verts + x] = 6 + 16 * n + 60 * ring * (0.4f + n);
    }
  return heights;
}

std::vector<uint8_t> DgTerrainElv(const std::vector<float> &heights, int cells) {
  const int verts = cells + 1;
  std::vector<uint8_t> bytes;
  bytes.reserve(heights.size() * 4);
  // Rows go out from the highest z to the lowest, the reverse of the array; the shifts below make
  // the bytes little-endian on any host.
  for (int z = verts - 1; z >= 0; --z)
    for (int x = 0; x < verts; ++x) {
      uint32_t word;
      std::memcpy(&word, &heights[static_cast<size_t>(z) * verts + x], 4);
      for (int k = 0; k < 4; ++k)
        bytes.push_back(static_cast<uint8_t>(word >> (8 * k)));
    }
  return bytes;
}

IMAGE *DgTerrainTexture(const std::vector<float> &heights, int cells, float x0, float z0, float span,
                        int size) {
  return DgGroundTexture(heights, cells, x0, z0, span, size, DgGroundColour);
}

IMAGE *DgGroundTexture(const std::vector<float> &heights, int cells, float x0, float z0, float span, int size,
                       const DGGROUNDCOLOUR &colour) {
  IMAGE *image = ImgCreate(size, size, IMGFMT_A8R8G8B8);
  if (!image)
    return nullptr;
  const float step = span / size;
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) {
      // Samples at texel centres: 128 cells on 256 texels would step by 0.5 and start at x0 +
      // 0.25. Row 0 lies at z0, so the rows run opposite to the elevation file's.
      float x = x0 + (c + 0.5f) * step, z = z0 + (r + 0.5f) * step, slope;
      float height = DgSampleHeight(heights, cells, x, z, &slope);
      DgPut(image, c, r, colour(x, z, height, slope), 255);
    }
  return image;
}

IMAGE *DgMakeDetailTexture() {
  constexpr int kSize = 128;
  IMAGE *image = ImgCreate(kSize, kSize, IMGFMT_A8R8G8B8);
  if (!image)
    return nullptr;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // The last argument is the noise's period in its own cells, 128 / 8 = 16, which makes the
      // texture tile; it must change along with the divisor.
      float n = DgFbm(x / 8.0f, y / 8.0f, kSeed + 4, 4, kSize / 8);
      float grey = 128 + (n - 0.5f) * 90;
      DgPut(image, x, y, {grey, grey, grey}, 255);
    }
  return image;
}

IMAGE *DgMakeCloudTexture() {
  constexpr int kSize = 256;
  IMAGE *image = ImgCreate(kSize, kSize, IMGFMT_A8R8G8B8);
  if (!image)
    return nullptr;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float n = DgFbm(x / 32.0f, y / 32.0f, kSeed + 5, 5, kSize / 32);
      // Only alpha carries the shape: clear up to n = 0.5, 70 at 0.61 and 140 from 0.72 on, so
      // clouds are never opaque.
      int alpha = static_cast<int>(std::lround(DgSmoothStep(0.5f, 0.72f, n) * 140));
      DgPut(image, x, y, {36, 40, 48}, alpha);
    }
  return image;
}

int DgTerrainWriteGround(const std::string &map, const std::vector<float> &heights, int cells,
                         const DGGROUNDCOLOUR &colour) {
  // map is a path prefix, not a folder: one ending in "Start" gives "Start elevation.elv",
  // "StartTex00x00.dds" and "StartBase.dds".
  const std::vector<uint8_t> elv = DgTerrainElv(heights, cells);
  if (DgFileWrite((map + " elevation.elv").c_str(), elv.data(), elv.size()) != 0)
    return -1;
  // cells should be a multiple of 128, as the division drops the rest: 300 cells give 2 x 2 tiles,
  // and the last 44 get none.
  const int tileCells = 128, tiles = cells / tileCells;
  for (int tz = 0; tz < tiles; ++tz)
    for (int tx = 0; tx < tiles; ++tx) {
      char name[32];
      snprintf(name, sizeof(name), "Tex%02ix%02i.dds", tx, tz);
      IMAGE *tile = DgGroundTexture(heights, cells, static_cast<float>(tx * tileCells), static_cast<float>(tz * tileCells),
                                    tileCells, DG_TERRAIN_TILE_TEXELS, colour);
      if (DgDdsWriteFree((map + name).c_str(), tile, false) != 0)
        return -1;
    }
  IMAGE *base = DgGroundTexture(heights, cells, 0, 0, static_cast<float>(cells), 256, colour);
  return DgDdsWriteFree((map + "Base.dds").c_str(), base, false);
}

int DgTerrainWriteAll(const char *outFolder) {
  const std::string out(outFolder);
  const int cells = DG_TERRAIN_CELLS;
  if (DgTerrainWriteGround(out + "/Maps/Start/Start", DgTerrainHeights(cells, kSeed), cells, DgGroundColour) != 0 ||
      DgDdsWriteFree((out + "/Textures/TerrainDetail.dds").c_str(), DgMakeDetailTexture(), false) != 0 ||
      DgDdsWriteFree((out + "/Textures/Clouds.dds").c_str(), DgMakeCloudTexture(), false) != 0)
    return -1;
  return 0;
}
