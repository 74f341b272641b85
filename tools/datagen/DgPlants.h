// The start world's plants: twelve simple models (crossed quads, low-poly
// domes, a rosette, a canopy disc) sharing one painted texture atlas, a
// seeded placement map per type, and the foliage data files placed from
// those maps on the generated terrain by the game's own record code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "world/FoliagePlant.h"

struct IMAGE;
struct TERRAIN;

enum {
  DG_PLANT_ATLAS = 512,     // texels a side; 4 x 4 cells of 128
  DG_PLANT_MAP = 256,       // placement map texels a side
  DG_PLANT_MAP_SCALE = 2,   // world units per map texel (the world's tgaScale)
};

// How far (x, z) lies from the ring the start world's rail camera rides
// (radius 72 about the terrain's centre): content meant to be seen up
// close lies along it.
float DgRailDistance(float x, float z);

// The corridor kept clear of plants about the rail: no plant's reach
// (radius x scale) comes nearer the camera's path than DG_RAIL_CORRIDOR,
// nor a tall one's (over DG_TALL_PLANT units at full size) nearer than
// DG_RAIL_CORRIDOR_TALL, so the camera never rides through a crown.
constexpr float DG_RAIL_CORRIDOR = 4.0f, DG_RAIL_CORRIDOR_TALL = 12.0f, DG_TALL_PLANT = 3.0f;
struct DGPLANTREACH {
  float radius, height;  // at scale 1
};
const DGPLANTREACH *DgPlantReach(int type);
// 0 where a plant of the type at (x, z) would stand in the corridor, rising
// to 1 three units clear of it.
float DgRailClearance(int type, float x, float z);

// Ranges of a new plant of each type, as the start world's foliage
// sections give them.
struct DGPLANTRANGES {
  float scaleMin, scaleMax, pitchMin, pitchMax;
};
const DGPLANTRANGES *DgPlantRanges(int type);

// The atlas (owning A8R8G8B8 image, null without memory).
IMAGE *DgMakePlantAtlas();
// The ".md3" file image of type 0 .. 11's model; its picture quads are cut
// to the opaque texels of their atlas cells (whole cells without an atlas).
std::vector<uint8_t> DgMakePlantModel(int type, const IMAGE *atlas);
// The start world's ground as the terrain entity loads it (free with
// TerFree); null without memory.
TERRAIN *DgMakeStartGround();
// Where a world's plants grow: the chance per map texel of type 0 .. 11 at
// (x, z) in world units, ground height h.
typedef std::function<float(int type, float x, float z, float h)> DGPLANTCHANCE;
// Placement map of one type from its chance, each texel drawn from a stream
// seeded with seed, the type and nearCamera: L8, owning; null when none is
// placed.
IMAGE *DgMakeChanceMap(uint32_t seed, int type, bool nearCamera, const TERRAIN *ground, const DGPLANTCHANCE &chance);
// Plants from the maps (FOL_TYPES, null for none), as "BuildFromTga"
// places them, on the ground.
std::vector<FOLPLANT> DgPlacePlants(IMAGE *const *maps, const TERRAIN *ground);

// A world's plants on its ground: the maps "<folder>Plants%02i.tga" and the
// foliage file "<folder><name>.foliage", or near the camera the maps
// "<folder>Near%02i.tga" and "<folder><name>Near.foliage"; the placement
// draws from a stream seeded with seed. 0, or -1 after a message.
int DgWritePlantSet(const std::string &folder, const std::string &name, uint32_t seed, bool nearCamera,
                    const TERRAIN *ground, const DGPLANTCHANCE &chance);

// Writes "Foliage/Plants.dds", "Foliage/Plant00.md3" .. "Plant11.md3", the
// maps "Maps/Start/Plants%02i.tga" and "Maps/Start/Near%02i.tga", and the
// data files "Maps/Start/Start.foliage" and "Maps/Start/StartNear.foliage"
// into outFolder: 0, or -1 after a message.
int DgPlantsWriteAll(const char *outFolder);
