#include "tools/datagen/DgGrass.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Src/Image.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"
#include "tools/datagen/DgDds.h"
#include "tools/datagen/DgImage.h"
#include "tools/datagen/DgNoise.h"
#include "tools/datagen/DgPaint.h"
#include "tools/datagen/DgPlants.h"
#include "world/GrassRecord.h"

namespace {

constexpr uint32_t kSeed = 2800;
constexpr float kScale = 0.5f;  // world units per map texel: the patch's scale

// Heights of each type, as the start world's patch gives them.
const float kHeights[DG_GRASS_TYPES][2] = {{0.73f, 1.46f}, {0.96f, 1.73f}, {1.26f, 2.14f}};

// The band is painted twice as dense as one blade quad of the start world
// showed it, each spot growing one quad where it grew two: the same blades
// on the ground with half the quads' transparent pixels to shade.
void DgPaintBand(const DgCanvas &band, DgRng &rng) {
  for (int i = 0; i < 520; ++i) {
    const float x = rng.Range(0, DG_GRASS_TEXTURE), dry = rng.Unit();
    DgPaintBlade(band, rng, x, static_cast<float>(band.height), x + rng.Range(-14, 14), rng.Range(8, 96),
                 rng.Range(2, 3.2f), DgRgbMix({58, 84, 34}, {104, 96, 52}, dry),
                 DgRgbMix({150, 164, 82}, {204, 186, 116}, dry));
  }
}

void DgPaintTuft(const DgCanvas &cell, DgRng &rng, DgRgb base, DgRgb tip, bool seedHeads) {
  const float ground = static_cast<float>(cell.height), middle = cell.width / 2.0f;
  for (int i = 0; i < 40; ++i) {
    const float x = middle + rng.Range(-14, 14), tipX = x + rng.Range(-50, 50), tipY = rng.Range(6, 70);
    DgPaintBlade(cell, rng, x, ground, tipX, tipY, rng.Range(2.5f, 3.8f), base, tip);
    if (seedHeads && i % 5 == 0)
      DgPaintEllipse(cell, tipX, tipY + 4, 2.2f, 6, std::atan2(tipX - x, ground - tipY), {170, 136, 86});
  }
}

// Chance per map texel of each type at world (x, z).
float DgGrassChance(int type, float x, float z) {
  // Along where the camera rides, but not right under it: blades there
  // would fill the screen behind the truck.
  const float rail = DgRailDistance(x, z);
  const float near = DgSmooth(75, 40, rail) * DgSmooth(1.5f, 4, rail);
  const float plain = DgSmooth(175, 140, std::hypot(x - 256, z - 256));
  if (near * plain == 0)
    return 0;
  const float drift = DgFbm(x / 24, z / 24, kSeed + type, 3, 0);
  static const float kBase[DG_GRASS_TYPES] = {0.15f, 0.04f, 0.03f};
  const float patches = type == 0 ? 0.35f + drift : DgSmooth(0.5f, 0.7f, drift);
  return kBase[type] * near * plain * patches;
}

}  // namespace

IMAGE *DgMakeGrassTexture() {
  IMAGE *image = ImgCreate(DG_GRASS_TEXTURE, DG_GRASS_TEXTURE, IMGFMT_A8R8G8B8);
  if (!image)
    return nullptr;
  ImgFill(image, 0);
  const int half = DG_GRASS_TEXTURE / 2;
  const DgCanvas band = {image, 0, 0, DG_GRASS_TEXTURE, half, true};
  const DgCanvas green = {image, 0, half, half, half, false}, dry = {image, half, half, half, half, false};
  DgRng rng = {kSeed};
  DgPaintBand(band, rng);
  DgPaintTuft(green, rng, {56, 86, 34}, {146, 170, 80}, false);
  DgPaintTuft(dry, rng, {104, 94, 54}, {214, 192, 124}, true);
  for (const DgCanvas &c : {band, green, dry})
    DgPaintBleed(c);
  return image;
}

IMAGE *DgMakeGrassMap(int type) {
  IMAGE *map = ImgCreate(DG_GRASS_MAP, DG_GRASS_MAP, IMGFMT_L8);
  if (!map)
    return nullptr;
  ImgFill(map, 0);
  DgRng rng = {kSeed * 31u + static_cast<uint32_t>(type) + 1};
  for (int row = 0; row < DG_GRASS_MAP; ++row)
    for (int column = 0; column < DG_GRASS_MAP; ++column)
      if (rng.Unit() < DgGrassChance(type, column * kScale, row * kScale))
        map->pixels[static_cast<size_t>(DG_GRASS_MAP - 1 - row) * map->pitch + column] = 255;
  return map;
}

int DgGrassWriteAll(const char *outFolder) {
  const std::string out(outFolder);
  if (DgDdsWriteFree((out + "/Textures/Grass.dds").c_str(), DgMakeGrassTexture(), true) != 0)
    return -1;
  std::vector<GRASSREC> records;
  SlRandSetState(kSeed);
  for (int type = 0; type < DG_GRASS_TYPES; ++type) {
    IMAGE *map = DgMakeGrassMap(type);
    char name[64];
    snprintf(name, sizeof name, "/Maps/Start/Grass%c.tga", 'A' + type);
    char path[SL_MAX_PATH];
    snprintf(path, sizeof path, "%s%s", outFolder, name);
    SlCreateFileFolders(path);
    const bool written = map && ImgWriteTga(map, path, nullptr) == 0;
    const bool full = map && GrassCompileMap(map, type, kScale, kHeights[type][0], kHeights[type][1], &records) != 0;
    ImgFree(map);
    if (!written || full) {
      fprintf(stderr, "datagen: %s %s\n", full ? "too many grass spots for" : "cannot write", path);
      return -1;
    }
  }
  const std::string fol = out + "/StartGrass.fol";
  if (GrassRecordsWrite(fol.c_str(), records.data(), static_cast<int>(records.size())) != 0) {
    fprintf(stderr, "datagen: cannot write %s\n", fol.c_str());
    return -1;
  }
  return 0;
}
