// The terrain's water overlay: a translucent, animated sheet at the water
// level over the ground that lies below it, drawn after the ground with the
// frames of an image sequence. The sheet is a grid of water cells of
// TER_WATER_STEP x TER_WATER_STEP terrain cells over the patches; each patch
// with water has its part of the grid as a vertex buffer and an index table
// of its wet cells (a cell with any ground vertex below the level, and one
// cell of border around them, so the sheet reaches under the banks). Waves
// rise and fall in a checkerboard; ripples poked into the sheet spread and
// die away. Only the patches in view are animated and drawn. Window thread
// only.
#pragma once

#include <cstdint>

#include "Graphics/Terrain.h"

enum {
  TER_WATER_STEP = 4,          // terrain cells per water cell side
  TER_WATER_FRAMES_PER_SECOND = 12,
};

struct TERWATER {
  int32_t vertsX, vertsZ;   // water grid vertices over the patches
  float *ripple;            // per water vertex, grid units: the current step
  float *rippleOld;         // and the one before
  float amplitude;          // wave height, grid units
  float waveSin, waveCos;   // of 2 pi x the animation time
  int32_t built;            // the patches' tables follow the level
};

// The water grid of the terrain (replacing an earlier one): 0, -1 without memory.
int TerWaterCreateGrid(TERRAIN *terrain);
void TerWaterFree(TERRAIN *terrain);  // the grid and every patch's water table
void TerWaterFreePatch(TERPATCH *patch);  // the patch's table and vertices

// World-unit height of the water surface; the surface queries answer water
// below it and the overlay's tables are rebuilt before its next draw.
void TerSetWaterLevel(TERRAIN *terrain, float level);
void TerSetWaterColour(TERRAIN *terrain, uint32_t argb);

// Each patch's table of wet cells; returns the number of patches with water.
int TerWaterBuild(TERRAIN *terrain);
// 1 when water cell (i, j) holds a ground vertex below the level; 0 outside the grid.
int TerWaterCellWet(const TERRAIN *terrain, int i, int j);

// The waves' phase and the frame of the image sequence at time (seconds).
void TerWaterAnimate(TERRAIN *terrain, float time);
// One step of the ripples: (sum of the four neighbours) / 2 - the step
// before, less a fifth for damping.
void TerWaterRipple(TERRAIN *terrain);
// Raises the ripple at the water vertex nearest to world (x, z) by height
// (world units); nothing outside the grid.
void TerWaterPoke(TERRAIN *terrain, float x, float z, float height);

// The sheet over every patch in view that has water (TerDraw chose them):
// wave heights and ripples into the patch's vertices, then drawn lit and
// blended in the water colour, without depth writes.
void TerWaterDraw(TERRAIN *terrain);

// Images "%s%02i.tga" 00 to 23 with the prefix (each shared when loaded, the
// same name's ".dds" first, as every texture); the ones before are given
// back. Returns how many loaded; the sequence runs over those.
int TerLoadImageSequence(TERRAIN *terrain, const char *prefix);
void TerReleaseImageSequence(TERRAIN *terrain);
