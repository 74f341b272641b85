/*
 * Shapes four landscapes from seeded noise and writes the ground, colours and plants of each. A
 * landscape's height function is sampled once into a vertex grid, which then feeds the ground
 * files, the delta's layer masks and the temporary terrain the plants are placed on, so all of
 * them agree. Colours and plant chances are callbacks that weigh height and noise, with slope or
 * distance from the rail and the centre. Changing a seed in the table moves heights, colours and
 * plants together.
 */
#include "tools/datagen/DgLandscapes.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Graphics/Terrain.h"
#include "tools/datagen/DgImage.h"
#include "tools/datagen/DgLandLayers.h"
#include "tools/datagen/DgNoise.h"
#include "tools/datagen/DgPaint.h"
#include "tools/datagen/DgPlants.h"
#include "tools/datagen/DgTerrain.h"
#include "world/FoliagePlant.h"

namespace {

// Folder, noise seed and water level, indexed by kind. The -50 levels lie far below the ground, so
// tests against the water level do not thin out plants on those two maps.
const DGLANDSCAPE kLands[DGLAND_COUNT] = {
    {"Delta", 41, 11.6f},
    {"Highlands", 53, -50.0f},
    {"DesertPan", 67, -50.0f},
    {"GreatRift", 79, 10.2f},
};

constexpr float kCentre = 256;

// The middle the stages play in: gentle ground between 9 and 19.
float DgPlayGround(uint32_t seed, float x, float z) {
  return 14 + 8 * (DgFbm(x / 96, z / 96, seed, 5, 0) - 0.5f);
}

// 0 inside the play area, rising to 1 at the field's edge, ragged.
float DgOuter(uint32_t seed, float x, float z, float from, float to) {
  const float r = std::hypot(x - kCentre, z - kCentre) / kCentre + (DgFbm(x / 64, z / 64, seed + 7, 3, 0) - 0.5f) * 0.3f;
  return DgSmooth(from, to, r);
}

// Ridges: 1 along the noise's mid line, falling off either side.
float DgRidged(float x, float z, uint32_t seed, int octaves) {
  // Noise 0.5 gives 1, 0.25 gives 0.5 and 0 gives 0, so crests follow the lines where the noise
  // crosses its middle.
  return 1 - std::fabs(DgFbm(x, z, seed, octaves, 0) - 0.5f) * 2;
}

// Delta: flat wet ground cut by meandering channels, low banks at the rim.
float DgDeltaHeight(uint32_t seed, float x, float z) {
  // Channels follow the noise's 0.5 line: full depth within 0.015 of it, none beyond 0.05.
  // Middling ground drops from 13.2 to 8.2 there, under the water level of 11.6, so the beds
  // flood.
  const float channel = std::fabs(DgFbm(x / 80, z / 80, seed + 3, 3, 0) - 0.5f);
  const float carve = DgSmooth(0.05f, 0.015f, channel);
  const float ground = 13.2f + 2.4f * (DgFbm(x / 60, z / 60, seed, 4, 0) - 0.5f) - 5 * carve;
  return ground + 34 * DgOuter(seed, x, z, 0.62f, 1.05f) * (0.5f + DgFbm(x / 50, z / 50, seed + 9, 3, 0));
}

// Highlands: rolling downs ringed by tall ridged peaks.
float DgHighlandsHeight(uint32_t seed, float x, float z) {
  const float peaks = DgRidged(x / 110, z / 110, seed + 5, 5);
  // Squaring sharpens the crests: at full rim strength a ridge value of 1 adds 170, but 0.5 adds
  // 80.
  return DgPlayGround(seed, x, z) + DgOuter(seed, x, z, 0.5f, 1.0f) * (50 + 120 * peaks * peaks);
}

// Desert pan: a dead-flat white pan inside rows of dunes.
float DgDesertHeight(uint32_t seed, float x, float z) {
  const float pan = 12.5f + 1.5f * (DgFbm(x / 40, z / 40, seed, 3, 0) - 0.5f);
  // x weighs nearly three times as much as z, so the dune rows run mostly along z, bent by the
  // noise. Squaring wave below widens the troughs.
  const float wave = 0.5f + 0.5f * std::sin(x * 0.07f + z * 0.025f + 8 * DgFbm(x / 90, z / 90, seed + 2, 3, 0));
  const float dunes = DgSmooth(0.42f, 0.7f, std::hypot(x - kCentre, z - kCentre) / kCentre);
  return pan + dunes * (4 + 14 * wave * wave) + 40 * DgOuter(seed, x, z, 0.8f, 1.1f);
}

// Rift: a long valley from west to east under dark walls, a lake in it.
float DgRiftHeight(uint32_t seed, float x, float z) {
  const float across = std::fabs(z - kCentre) / kCentre + (DgFbm(x / 70, z / 70, seed + 4, 3, 0) - 0.5f) * 0.2f;
  const float wall = DgSmooth(0.45f, 0.78f, across);
  // Full depth within 8 cells of (150, 300), none from 26 on: ground at 14 drops to 7, under the
  // water level of 10.2.
  const float lake = DgSmooth(26, 8, std::hypot(x - 150, z - 300));
  const float floor = DgPlayGround(seed, x, z) - 7 * lake;
  const float ends = DgSmooth(0.85f, 1.0f, std::fabs(x - kCentre) / kCentre);
  return floor + wall * (70 + 60 * DgFbm(x / 40, z / 40, seed + 6, 4, 0)) + 30 * ends;
}

DgRgb DgShade(DgRgb c, float speckle) { return {c.r + speckle, c.g + speckle, c.b + speckle * 0.8f}; }

DgRgb DgLandColour(int kind, float x, float z, float h, float slope) {
  const uint32_t seed = kLands[kind].seed;
  const float drift = DgFbm(x / 40, z / 40, seed + 11, 3, 0), fine = DgNoise(x * 3, z * 3, seed + 12, 0);
  DgRgb c;
  switch (kind) {
  case DGLAND_DELTA: {
    const DgRgb lush{72, 112, 52}, moss{98, 126, 60}, mud{96, 80, 60}, sand{188, 172, 130};
    c = DgRgbMix(lush, moss, DgSmooth(0.4f, 0.7f, drift));
    c = DgRgbMix(c, sand, DgSmooth(kLands[kind].waterLevel + 0.8f, kLands[kind].waterLevel + 0.2f, h));
    // Must follow the sand, whose weight stays 1 below the waterline and would hide the mud. With
    // level 11.6, h = 11.1 is half mud.
    c = DgRgbMix(c, mud, DgSmooth(kLands[kind].waterLevel, kLands[kind].waterLevel - 1.0f, h));
    break;
  }
  case DGLAND_HIGHLANDS: {
    const DgRgb grass{92, 120, 66}, heath{112, 96, 80}, rock{110, 108, 112}, snow{236, 238, 244};
    c = DgRgbMix(grass, heath, DgSmooth(0.5f, 0.75f, drift));
    c = DgRgbMix(c, rock, DgSmooth(0.45f, 0.9f, slope) * DgSmooth(24, 40, h));
    // drift raises the tested height, so the snow line wanders; faces with a slope of 1.4 or more
    // take no snow.
    c = DgRgbMix(c, snow, DgSmooth(105, 125, h + 20 * drift) * DgSmooth(1.4f, 0.9f, slope));
    break;
  }
  case DGLAND_DESERT: {
    const DgRgb salt{232, 226, 210}, crust{206, 196, 172}, dune{210, 142, 84}, shade{170, 108, 66};
    c = DgRgbMix(salt, crust, DgSmooth(0.45f, 0.65f, drift));
    // Starts above the pan's own swell, which tops out at 13.25 for noise up to 1, so the pan
    // stays salt.
    c = DgRgbMix(c, dune, DgSmooth(13.5f, 15.5f, h));
    c = DgRgbMix(c, shade, DgSmooth(0.3f, 0.7f, slope) * 0.6f);
    break;
  }
  default: {
    const DgRgb dry{168, 140, 84}, green{104, 118, 58}, red{160, 92, 60}, basalt{70, 62, 60};
    c = DgRgbMix(dry, green, DgSmooth(0.45f, 0.7f, drift));
    c = DgRgbMix(c, red, DgSmooth(0.3f, 0.6f, slope));
    c = DgRgbMix(c, basalt, DgSmooth(0.7f, 1.2f, slope) * DgSmooth(25, 45, h));
    // Mixed last so that it covers the lake bed whatever its slope: full at 10.2 and below, gone
    // at 11.2.
    c = DgRgbMix(c, {120, 110, 86}, DgSmooth(kLands[kind].waterLevel + 1, kLands[kind].waterLevel, h));
    break;
  }
  }
  return DgShade(c, (fine - 0.5f) * 22);
}

}  // namespace

const DGLANDSCAPE &DgLandscape(int kind) { return kLands[kind]; }

// kind indexes the table before the switch, so it must be a valid landscape; the default case is
// the rift.
float DgLandHeight(int kind, float x, float z) {
  const uint32_t seed = kLands[kind].seed;
  switch (kind) {
  case DGLAND_DELTA: return DgDeltaHeight(seed, x, z);
  case DGLAND_HIGHLANDS: return DgHighlandsHeight(seed, x, z);
  case DGLAND_DESERT: return DgDesertHeight(seed, x, z);
  default: return DgRiftHeight(seed, x, z);
  }
}

std::vector<float> DgLandHeights(int kind, int cells) {
  // Rows run along z with cells + 1 vertices each. DgHeightAt and the copy into the TERRAIN rely
  // on this layout.
  const int verts = cells + 1;
  std::vector<float> heights(static_cast<size_t>(verts) * verts);
  for (int z = 0; z < verts; ++z)
    for (int x = 0; x < verts; ++x)
      heights[static_cast<size_t>(z) * verts + x] = DgLandHeight(kind, static_cast<float>(x), static_cast<float>(z));
  return heights;
}

// Per landscape, the base chance of each type (grass clump, reeds, fern,
// flowers, bush, shrub, leafy shrub, aloe, sapling, dry grass, tree,
// acacia) over the play area, and near the rail.
float DgLandPlantChance(int kind, int type, float x, float z, float h, bool nearCamera) {
  static const float kBase[DGLAND_COUNT][FOL_TYPES] = {
      {0.05f, 0.05f, 0.01f, 0.01f, 0.012f, 0.01f, 0.01f, 0.0f, 0.004f, 0.02f, 0.006f, 0.0f},
      {0.04f, 0.0f, 0.03f, 0.02f, 0.015f, 0.01f, 0.012f, 0.0f, 0.01f, 0.01f, 0.006f, 0.0f},
      {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.003f, 0.0f, 0.004f, 0.0f, 0.012f, 0.0f, 0.0008f},
      {0.03f, 0.01f, 0.0f, 0.006f, 0.01f, 0.01f, 0.006f, 0.003f, 0.004f, 0.04f, 0.002f, 0.003f},
  };
  const DGLANDSCAPE &land = kLands[kind];
  if (h < land.waterLevel + 0.2f)
    return 0;
  const float rail = DgRailDistance(x, z);
  // Seeded by type, so that each plant clumps in places of its own.
  const float patches = DgSmooth(0.4f, 0.7f, DgFbm(x / 40, z / 40, land.seed + 20 + type, 3, 0));
  if (nearCamera) {
    // The near set holds just grass clumps, reeds and dry grass, thinning out between 25 and 40
    // from the rail.
    const bool swaying = type == 0 || type == 1 || type == 9;
    return swaying ? kBase[kind][type] * 0.6f * DgSmooth(40, 25, rail) * DgRailClearance(type, x, z) * patches : 0;
  }
  const float area = DgSmooth(170, 130, std::hypot(x - kCentre, z - kCentre));
  const bool small = type == 0 || type == 3 || type == 9;
  const float view = small ? DgSmooth(90, 50, rail) : 1;
  // Reeds crowd the waterline: factor 8 up to 0.5 above the level, 0 from 2.5. In a full delta
  // patch, with the other factors at 1, the chance is 0.05 * 1.3 * 8 = 0.52.
  const float wet = type == 1 ? DgSmooth(land.waterLevel + 2.5f, land.waterLevel + 0.5f, h) * 8 : 1;
  // The 0.3 keeps thin growth between patches: delta grass falls from 0.065 to 0.015, not to
  // nothing.
  return kBase[kind][type] * (0.3f + patches) * area * view * wet * DgRailClearance(type, x, z);
}

int DgLandscapesWriteAll(const char *outFolder) {
  const int cells = DG_TERRAIN_CELLS;
  for (int kind = 0; kind < DGLAND_COUNT; ++kind) {
    const std::string folder = std::string(outFolder) + "/Maps/" + kLands[kind].folder + "/";
    const std::vector<float> heights = DgLandHeights(kind, cells);
    const auto colour = [kind](float x, float z, float h, float slope) { return DgLandColour(kind, x, z, h, slope); };
    if (DgTerrainWriteGround(folder + kLands[kind].folder, heights, cells, colour) != 0)
      return -1;
    // The delta's ground is drawn in layers, with the terrain's own water overlay.
    if (kind == DGLAND_DELTA &&
        (DgWriteLandLayers(folder + kLands[kind].folder, heights, cells, kLands[kind].waterLevel, kLands[kind].seed) != 0 ||
         DgWriteWaterOverlay(outFolder) != 0))
      return -1;
    TERRAIN *ground = TerCreate(cells, cells, 32);
    if (!ground) {
      fprintf(stderr, "datagen: no memory for the %s ground\n", kLands[kind].folder);
      return -1;
    }
    std::memcpy(ground->heights, heights.data(), heights.size() * sizeof(float));
    // A failure is held here instead of returned at once, so that TerFree still runs; it also
    // skips the near set if the first one fails.
    int result = 0;
    for (bool nearCamera : {false, true}) {
      const auto chance = [kind, nearCamera](int type, float x, float z, float h) {
        return DgLandPlantChance(kind, type, x, z, h, nearCamera);
      };
      if (result == 0)
        result = DgWritePlantSet(folder, kLands[kind].folder, kLands[kind].seed, nearCamera, ground, chance);
    }
    TerFree(ground);
    if (result != 0)
      return -1;
  }
  return 0;
}
