// The foliage's plant record: 16 bytes, little-endian, the same in memory
// and in a plant data file (records one after another, no header). Angles
// are stored in 1/256 turns, height in 1/32 and scale in 1/256 units; the
// codecs below clamp what cannot be stored. Also the plant's placement
// matrix and the readers and writer of the data file; every reader works on
// bytes with explicit bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Src/MathMat4.h"

// A foliage holds at most FOL_MAX_PLANTS plants (the shipped worlds about
// 2700): a damaged map or file cannot grow it past that.
enum { FOL_TYPES = 12, FOL_MAX_PLANTS = 65536 };

struct FOLPLANT {
  uint8_t type;     // 0 .. FOL_TYPES - 1; others are skipped by every user
  uint8_t heading;  // about y
  uint8_t pitch;    // about x
  uint8_t reserved;  // written 0
  float x, z;       // world position
  uint16_t y;       // height x 32
  uint16_t scale;   // uniform scale x 256
};
static_assert(sizeof(FOLPLANT) == 16, "the plant record is 16 bytes");

// The low byte of radians x 40.7436676 truncated toward zero (negative
// angles wrap); NaN stores 0.
uint8_t FolAngleEncode(float radians);
float FolAngleDecode(uint8_t stored);  // stored x 2 pi / 256
// y x 32 truncated; below 1/32 (NaN too) 1, from 2048 on 0xFFFF.
uint16_t FolHeightEncode(float y);
float FolHeightDecode(uint16_t stored);
// scale x 256 truncated; below 1/256 (NaN too) 1, from 256 on 0xFFFF.
uint16_t FolScaleEncode(float scale);
float FolScaleDecode(uint16_t stored);

// A record of the given values, encoded.
FOLPLANT FolPlantMake(int type, float heading, float pitch, float x, float y, float z, float scale);

// A new plant of type at (x, y, z): scale, pitch and heading drawn from the
// engine's generator in that order, scale in [scaleMin, scaleMax), pitch in
// [pitchMin, pitchMax), heading in [0, 2 pi).
FOLPLANT FolPlantDraw(int type, float x, float y, float z, float scaleMin, float scaleMax, float pitchMin,
                      float pitchMax);

// Placement of a model vertex (row vector): about x by the pitch; then the
// heading and the lean (lean first unless swaySynch); then the scale; then
// the translation. The lean adds sway x the vertex's height to its x.
void FolPlantMatrix(const FOLPLANT *plant, bool swaySynch, float sway, MATRIX4 *out);

// The whole records of size bytes into out (replacing it), at most
// FOL_MAX_PLANTS; a tail shorter than a record and records past the most are
// ignored with a log line. The record count.
int FolPlantsParse(const void *data, size_t size, std::vector<FOLPLANT> *out);
// The file at path parsed; a missing or empty file gives no plants. The count.
int FolPlantsLoad(const char *path, std::vector<FOLPLANT> *out);
// count records to path, replacing the file: 0, or -1 when it cannot be
// written (nothing is written when it cannot be opened).
int FolPlantsWrite(const char *path, const FOLPLANT *plants, int count);
// Appends one record while fewer than FOL_MAX_PLANTS are held (false when
// full); the capacity doubles, by 100 records at least.
bool FolPlantsAdd(std::vector<FOLPLANT> *plants, const FOLPLANT &plant);
