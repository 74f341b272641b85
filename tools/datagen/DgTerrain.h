// The start world's landscape: a seeded height field with its tile, base,
// detail and cloud-shadow textures, in the files the terrain and environment
// entities read. The ground is a rolling plain (heights 6 to 22 within 0.36
// of the half width from the centre) inside a ragged ring of hills that
// hides the edge of the field.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/datagen/DgPaint.h"

struct IMAGE;

enum {
  DG_TERRAIN_SEED = 23,        // of the start world's heights and textures
  DG_TERRAIN_CELLS = 512,      // cells a side; the world file's tileWidth and tileHeight
  DG_TERRAIN_TILE_TEXELS = 256,  // each tile texture covers 128 x 128 cells
};

// Heights of the (cells + 1)^2 vertices in grid units, row by row (z outer,
// x inner), as the terrain stores them.
std::vector<float> DgTerrainHeights(int cells, uint32_t seed);

// The ".elv" bytes of a square height field: rows of little-endian floats,
// the last row (z = cells) first.
std::vector<uint8_t> DgTerrainElv(const std::vector<float> &heights, int cells);

// Ground colour over the cells x0..x0 + span, z0..z0 + span of the field,
// size x size texels; texel row r lies at z = z0 + (r + 0.5) x span / size.
// Owning A8R8G8B8 image or null.
IMAGE *DgTerrainTexture(const std::vector<float> &heights, int cells, float x0, float z0, float span,
                        int size);

// Ground colour (each channel 0 .. 255) at (x, z) where the field has this
// height and slope.
typedef std::function<DgRgb(float x, float z, float height, float slope)> DGGROUNDCOLOUR;
// As DgTerrainTexture, in the colours of another ground.
IMAGE *DgGroundTexture(const std::vector<float> &heights, int cells, float x0, float z0, float span, int size,
                       const DGGROUNDCOLOUR &colour);
// A field's ground as the terrain entity reads it: "<map> elevation.elv",
// the tile textures "<map>Tex00x00.dds" .. (128 cells each,
// DG_TERRAIN_TILE_TEXELS a side) and "<map>Base.dds" (the whole field, 256
// a side): 0, or -1 after a message.
int DgTerrainWriteGround(const std::string &map, const std::vector<float> &heights, int cells,
                         const DGGROUNDCOLOUR &colour);

// Grey noise around mid grey that tiles, for the detail map ("add signed").
IMAGE *DgMakeDetailTexture();
// Dark soft blots whose alpha is the shadow's strength, tiling.
IMAGE *DgMakeCloudTexture();

// Writes "Maps/Start/Start elevation.elv", "Maps/Start/StartTex00x00.dds" to
// "StartTex03x03.dds", "Maps/Start/StartBase.dds", "Textures/TerrainDetail.dds"
// and "Textures/Clouds.dds" into outFolder: 0, or -1 after a message.
int DgTerrainWriteAll(const char *outFolder);
