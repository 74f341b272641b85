// Elevation files of the terrain. name + " elevation.elv" is tried first:
// no header, vertsX x vertsZ little-endian 32-bit floats in rows of vertsX,
// the file's first row being the terrain's last (z = vertsZ - 1). A file whose
// size / 4 is not exactly the vertex count, or that holds a value that is not
// finite, is refused. Then name + " elevation.tga": an 8-bit grey or 24-bit
// RGB picture of exactly vertsX x vertsZ pixels (bottom row z = 0, first byte
// of each pixel); any other size gives the flat field at height 28, any other
// pixel type converts nothing (heights stay zero). A converted picture is also
// written beside it as an ".elv" (TerConversionName), unless elvScale is zero
// or that folder cannot be written. A null name reads and writes nothing:
// the flat field.
#pragma once

#include <cstddef>

#include "Graphics/Terrain.h"

struct BITMAP;

// File name of the conversion output; null selects "LastLevelElevationConversion.elv".
extern const char *TerConversionName;

TERRAIN *TerLoadElevation(TERRAIN *terrain, const char *name, float elvScale);

// 1 when the file was taken, 0 when refused. It is read straight into the
// heights: a file of the wrong size leaves them untouched, one of the right
// size with a value that is not finite leaves them undefined (the load then
// falls back to the picture or the flat field, which set every height).
int TerReadElv(TERRAIN *terrain, const char *path, float elvScale);
// The same from a buffer; 1 taken, 0 refused with the heights untouched.
int TerParseElv(TERRAIN *terrain, const void *data, size_t size, float elvScale);

// 0 when converted; -1 (heights untouched, nothing written) for a picture of
// another size or pixel type. conversionPath null: no conversion file.
int TerFromImage(TERRAIN *terrain, const BITMAP *image, float elvScale, const char *conversionPath);
// The heights in the ".elv" layout, divided by elvScale; 0 or -1 (file untouched).
int TerWriteElv(const TERRAIN *terrain, const char *path, float elvScale);

void TerPatchBounds(TERRAIN *terrain);  // each patch's height range
void TerHeightRange(TERRAIN *terrain);  // the grid's range from the patch ranges
