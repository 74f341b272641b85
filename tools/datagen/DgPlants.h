// The start world's plants: twelve simple models (crossed quads, low-poly
// domes, a rosette, a canopy disc) sharing one painted texture atlas, a
// seeded placement map per type, and the foliage data files placed from
// those maps on the generated terrain by the game's own record code.
#pragma once

#include <cstdint>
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

// Ranges of a new plant of each type, as the start world's foliage
// sections give them.
struct DGPLANTRANGES {
  float scaleMin, scaleMax, pitchMin, pitchMax;
};
const DGPLANTRANGES *DgPlantRanges(int type);

// The atlas (owning A8R8G8B8 image, null without memory).
IMAGE *DgMakePlantAtlas();
// The ".md3" file image of type 0 .. 11's model.
std::vector<uint8_t> DgMakePlantModel(int type);
// The start world's ground as the terrain entity loads it (free with
// TerFree); null without memory.
TERRAIN *DgMakeStartGround();
// Placement map of type t for the tile-drawn foliage (near = false) or for
// the swaying plants near the start camera (near = true); L8, owning; null
// for a type that has none.
IMAGE *DgMakePlacementMap(int type, bool nearCamera, const TERRAIN *ground);
// Plants from the maps (FOL_TYPES, null for none), as "BuildFromTga"
// places them, on the ground.
std::vector<FOLPLANT> DgPlacePlants(IMAGE *const *maps, const TERRAIN *ground);

// Writes "Foliage/Plants.dds", "Foliage/Plant00.md3" .. "Plant11.md3", the
// maps "Maps/Start/Plants%02i.tga" and "Maps/Start/Near%02i.tga", and the
// data files "Maps/Start/Start.foliage" and "Maps/Start/StartNear.foliage"
// into outFolder: 0, or -1 after a message.
int DgPlantsWriteAll(const char *outFolder);
