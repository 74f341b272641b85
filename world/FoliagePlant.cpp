/*
 * Turns plant values into 16-byte records and back, places a plant in the world, and reads, writes
 * and extends lists of records. FolPlantDraw picks random values and passes them to FolPlantMake,
 * which encodes them; FolPlantMatrix decodes them again for placement. FolPlantsLoad hands the
 * file's bytes to FolPlantsParse, and the limit FOL_MAX_PLANTS holds both there and in
 * FolPlantsAdd.
 */
#include "world/FoliagePlant.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "world/VegFile.h"

static const float kAngleToStored = 40.7436676f;
static const float kStoredToAngle = 0.0245436914f;

// 1 radian gives 40.74, stored as 40 and read back as 0.98; -1 gives -40, whose low byte is 216.
uint8_t FolAngleEncode(float radians) {
  float stored = std::trunc(radians * kAngleToStored);
  if (!std::isfinite(stored))
    return 0;
  // The remainder keeps huge angles inside int before the byte wraps.
  return static_cast<uint8_t>(static_cast<int>(std::fmod(stored, 256.0f)) & 0xFF);
}

float FolAngleDecode(uint8_t stored) { return stored * kStoredToAngle; }

// value x unit truncated; 1 below one step (NaN too), 0xFFFF from the top.
static uint16_t FolFixedEncode(float value, float unit) {
  // A height of 10.3 gives 329.6, stored as 329 and read back as 10.28. The result is never 0, so
  // an encoded scale cannot collapse the plant.
  if (!(value >= 1.0f / unit))
    return 1;
  if (value >= 65536.0f / unit)
    return 0xFFFF;
  return static_cast<uint16_t>(std::fmin(value * unit, 65535.0f));
}

uint16_t FolHeightEncode(float y) { return FolFixedEncode(y, 32); }
float FolHeightDecode(uint16_t stored) { return stored / 32.0f; }
uint16_t FolScaleEncode(float scale) { return FolFixedEncode(scale, 256); }
float FolScaleDecode(uint16_t stored) { return stored / 256.0f; }

FOLPLANT FolPlantMake(int type, float heading, float pitch, float x, float y, float z, float scale) {
  FOLPLANT p;
  p.type = static_cast<uint8_t>(type);
  p.heading = FolAngleEncode(heading);
  p.pitch = FolAngleEncode(pitch);
  p.reserved = 0;
  p.x = x;
  p.z = z;
  p.y = FolHeightEncode(y);
  p.scale = FolScaleEncode(scale);
  return p;
}

FOLPLANT FolPlantDraw(int type, float x, float y, float z, float scaleMin, float scaleMax, float pitchMin,
                      float pitchMax) {
  // Separate statements fix the order of the draws; as arguments of one call their order would be
  // unspecified in C++.
  const float scale = SlRandFloatRange(scaleMin, scaleMax);
  const float pitch = SlRandFloatRange(pitchMin, pitchMax);
  const float heading = SlRandFloatRange(0, 6.283185f);
  return FolPlantMake(type, heading, pitch, x, y, z, scale);
}

// m x (the lean): every row's x gains its y times sway.
static void FolLean(MATRIX4 *m, float sway) {
  for (int r = 0; r < 4; ++r)
    m->m[r][0] += m->m[r][1] * sway;
}

void FolPlantMatrix(const FOLPLANT *plant, bool swaySynch, float sway, MATRIX4 *out) {
  Mat4Identity(out);
  Mat4RotateX(out, FolAngleDecode(plant->pitch));
  // With the heading first, plants of every heading lean along the same world x; with the lean
  // first, each leans along its own turned x.
  if (swaySynch) {
    Mat4RotateY(out, FolAngleDecode(plant->heading));
    FolLean(out, sway);
  } else {
    FolLean(out, sway);
    Mat4RotateY(out, FolAngleDecode(plant->heading));
  }
  const float s = FolScaleDecode(plant->scale);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      out->m[r][c] *= s;
  // Written last, so neither lean nor scale moves the plant's foot.
  out->m[3][0] = plant->x;
  out->m[3][1] = FolHeightDecode(plant->y);
  out->m[3][2] = plant->z;
}

int FolPlantsParse(const void *data, size_t size, std::vector<FOLPLANT> *out) {
  size_t count = size / sizeof(FOLPLANT);
  if (size % sizeof(FOLPLANT))
    SlLog(SLLOG_LOAD, "Foliage: %u bytes after the last whole plant record ignored\n",
          static_cast<unsigned>(size % sizeof(FOLPLANT)));
  if (count > FOL_MAX_PLANTS) {
    SlLog(SLLOG_LOAD, "Foliage: %lu plant records past the first %i ignored\n",
          static_cast<unsigned long>(count - FOL_MAX_PLANTS), int(FOL_MAX_PLANTS));
    count = FOL_MAX_PLANTS;
  }
  VegRecordsCopy(data, count, out);
  return static_cast<int>(count);
}

int FolPlantsLoad(const char *path, std::vector<FOLPLANT> *out) {
  int count = 0;
  if (VegFileParse(path, [&](const unsigned char *data, size_t size) { count = FolPlantsParse(data, size, out); }) != 0)
    out->clear();  // a missing file: no plants
  return count;
}

int FolPlantsWrite(const char *path, const FOLPLANT *plants, int count) {
  // A negative count is written as no bytes; cast to size_t it would become huge.
  return VegFileWrite(path, plants, count > 0 ? static_cast<size_t>(count) * sizeof(FOLPLANT) : 0);
}

bool FolPlantsAdd(std::vector<FOLPLANT> *plants, const FOLPLANT &plant) {
  // From an empty list, room is reserved for 100, 200, 400 and so on up to the limit. plant must
  // not refer into plants, since reserve may move the records.
  const size_t held = plants->size();
  if (held >= FOL_MAX_PLANTS)
    return false;
  // Growing by a fixed step copied the whole array per step: a large map stalled.
  if (held == plants->capacity())
    plants->reserve(std::min<size_t>(std::max<size_t>(2 * held, held + 100), FOL_MAX_PLANTS));
  plants->push_back(plant);
  return true;
}
