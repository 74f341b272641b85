// The tournament landscapes beyond the savanna (the start world's ground):
// a river delta, highlands, a desert pan and a rift valley. Each is a
// seeded 512 x 512 height field with its own shape and ground colours, and
// its vegetation placed by the game's own foliage code. All share the
// middle the stages play in: within DG_LAND_PLAY of the centre the ground
// keeps between heights 7 and 27 (channels and a lake below, knolls above),
// so the rail loop (radius 72 about the centre, each node 7.5 above the
// ground near it) and the animal trails of the world files run over it;
// the shapes that tell the landscapes apart lie outside.
#pragma once

#include <cstdint>
#include <vector>

struct IMAGE;

enum DGLANDKIND { DGLAND_DELTA, DGLAND_HIGHLANDS, DGLAND_DESERT, DGLAND_RIFT, DGLAND_COUNT };

enum { DG_LAND_PLAY = 110 };  // world units about the centre where the stages play

struct DGLANDSCAPE {
  const char *folder;  // files "Maps/<folder>/<folder>*"
  uint32_t seed;
  float waterLevel;    // of the world's water plane; below the ground where it has none
};

const DGLANDSCAPE &DgLandscape(int kind);

// Height of the ground of landscape kind at (x, z) in world units.
float DgLandHeight(int kind, float x, float z);
// Heights of the (cells + 1)^2 vertices, in the layout DgTerrainElv takes.
std::vector<float> DgLandHeights(int kind, int cells);

// Chance per placement-map texel of plant type 0 .. 11 at (x, z), ground
// height h; nearCamera for the swaying plants by the rail.
float DgLandPlantChance(int kind, int type, float x, float z, float h, bool nearCamera);

// Writes, for every landscape, "Maps/<f>/<f> elevation.elv", the tile
// textures "<f>Tex00x00.dds" .. "<f>Tex03x03.dds", "<f>Base.dds", the plant
// maps "Plants%02i.tga" / "Near%02i.tga" and the foliage files "<f>.foliage"
// and "<f>Near.foliage" into outFolder (the delta also its layer textures
// and masks and the water overlay's frames, DgLandLayers.h): 0, or -1 after
// a message.
int DgLandscapesWriteAll(const char *outFolder);
