// The start world's grass: one painted texture (a band of blades that
// repeats across, two tufts below it), seeded 1024 x 1024 grass maps of the
// types a to c, and the compiled position file made from them by the game's
// own compile and writer.
#pragma once

#include <cstdint>

struct IMAGE;

enum {
  DG_GRASS_TEXTURE = 256,
  DG_GRASS_MAP = 1024,
  DG_GRASS_TYPES = 3,  // a blades, b green tufts, c dry tufts
};

// Owning A8R8G8B8 image, null without memory.
IMAGE *DgMakeGrassTexture();
// Grass map of type 0 .. DG_GRASS_TYPES - 1 (L8, owning, null without memory).
IMAGE *DgMakeGrassMap(int type);

// Writes "Textures/Grass.dds", "Maps/Start/GrassA.tga" to "GrassC.tga" and
// "StartGrass.fol" (what the patch "StartGrass" compiles) into outFolder:
// 0, or -1 after a message.
int DgGrassWriteAll(const char *outFolder);
