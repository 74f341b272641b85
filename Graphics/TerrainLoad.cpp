#include "Graphics/TerrainLoad.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/sys/PlatFs.h"
#include "Src/Bitmap.h"
#include "Src/EndianSwap.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"

const char *TerConversionName = nullptr;

static const float kTerFlatHeight = 28.0f;  // the field used when no elevation file loads

// A stored value as a height: the file's byte order, times elvScale.
static float TerElvHeight(float value, float elvScale) {
  EndianSwap32(&value);
  return value * elvScale;
}

// The heights holding the file's values as stored (its first row at z = 0)
// become heights: rows swapped end for end, byte order and elvScale applied.
// 0 when one is not finite.
static int TerElvInPlace(TERRAIN *terrain, float elvScale) {
  const size_t width = (size_t)terrain->vertsX;
  bool finite = true;
  for (int z = 0, top = terrain->vertsZ - 1; z <= top; z++, top--) {
    float *low = terrain->heights + (size_t)z * width, *high = terrain->heights + (size_t)top * width;
    for (size_t x = 0; x < width; x++) {
      const float fromLow = TerElvHeight(low[x], elvScale), fromHigh = TerElvHeight(high[x], elvScale);
      low[x] = fromHigh;
      high[x] = fromLow;  // the middle row: the same value twice
      finite &= std::isfinite(fromLow) && std::isfinite(fromHigh);
    }
  }
  return finite ? 1 : 0;
}

int TerParseElv(TERRAIN *terrain, const void *data, size_t size, float elvScale) {
  if (!data || size / 4 != (size_t)terrain->numVerts) return 0;
  const uint8_t *bytes = (const uint8_t *)data;
  // Checked whole before any height changes, so a refused buffer leaves them as they were.
  for (int k = 0; k < terrain->numVerts; k++) {
    float value;
    std::memcpy(&value, bytes + (size_t)k * 4, 4);
    if (!std::isfinite(TerElvHeight(value, elvScale))) return 0;
  }
  std::memcpy(terrain->heights, data, (size_t)terrain->numVerts * 4);
  return TerElvInPlace(terrain, elvScale);
}

// Read straight into the heights: no copy of the file, no second megabyte.
int TerReadElv(TERRAIN *terrain, const char *path, float elvScale) {
  const int handle = SlFileOpen(path, 0);
  if (handle < 0) return 0;
  const int bytes = terrain->numVerts * 4;
  const int size = SlFileSize(handle);
  const bool whole = size >= 0 && size / 4 == terrain->numVerts && SlFileRead(handle, terrain->heights, bytes) == bytes;
  SlFileClose(handle);
  return whole ? TerElvInPlace(terrain, elvScale) : 0;
}

int TerWriteElv(const TERRAIN *terrain, const char *path, float elvScale) {
  size_t count = (size_t)terrain->numVerts;
  float *values = (float *)SlMalloc(count * sizeof(float));
  if (!values) return -1;
  size_t k = 0;
  for (int z = terrain->vertsZ - 1; z >= 0; z--) {
    for (int x = 0; x < terrain->vertsX; x++) {
      float value = TerHeightAt(terrain, x, z) / elvScale;
      EndianSwap32(&value);
      values[k++] = value;
    }
  }
  int result = PlatFsWriteWhole(path, values, count * sizeof(float));
  SlFree(values);
  return result;
}

int TerFromImage(TERRAIN *terrain, const BITMAP *image, float elvScale, const char *conversionPath) {
  if (image->width != terrain->vertsX || image->height != terrain->vertsZ) return -1;
  if (image->type != IMGFMT_L8 && image->type != IMGFMT_R8G8B8) return -1;
  for (int z = 0; z < terrain->vertsZ; z++) {
    const uint8_t *row = image->pixels + (size_t)(terrain->vertsZ - 1 - z) * image->pitch;
    for (int x = 0; x < terrain->vertsX; x++)
      terrain->heights[(size_t)z * terrain->vertsX + x] =
          row[(size_t)x * image->bytesPerPixel] * elvScale;
  }
  // Dividing by a zero scale would write infinities: such a conversion is skipped.
  if (conversionPath && elvScale != 0.0f && std::isfinite(elvScale))
    TerWriteElv(terrain, conversionPath, elvScale);
  return 0;
}

static void TerFillHeights(TERRAIN *terrain, float height) {
  for (int k = 0; k < terrain->numVerts; k++) terrain->heights[k] = height;
}

// folder of name + the conversion file name; false when it does not fit.
static bool TerConversionPath(const char *name, char *out) {
  char folder[SL_MAX_PATH];
  if (std::strlen(name) >= SL_MAX_PATH) return false;
  SlGetFolder(name, folder);
  const char *file = TerConversionName ? TerConversionName : "LastLevelElevationConversion.elv";
  int n = std::snprintf(out, SL_MAX_PATH, "%s%s", folder, file);
  return n > 0 && n < SL_MAX_PATH;
}

static void TerLoadImageElevation(TERRAIN *terrain, const char *name, float elvScale) {
  char path[SL_MAX_PATH];
  BITMAP image;
  int n = std::snprintf(path, sizeof path, "%s elevation.tga", name);
  if (n <= 0 || n >= (int)sizeof path || BmpLoadTga(&image, path, nullptr, 0) != 0) {
    TerFillHeights(terrain, kTerFlatHeight);
    return;
  }
  char conversion[SL_MAX_PATH];
  const char *conversionPath = TerConversionPath(name, conversion) ? conversion : nullptr;
  if (image.width != terrain->vertsX || image.height != terrain->vertsZ)
    TerFillHeights(terrain, kTerFlatHeight);
  else if (TerFromImage(terrain, &image, elvScale, conversionPath) != 0)
    TerFillHeights(terrain, 0.0f);
  BmpFree(&image);
}

TERRAIN *TerLoadElevation(TERRAIN *terrain, const char *name, float elvScale) {
  if (!std::isfinite(elvScale))
    elvScale = 1;  // a damaged world file: every height would be NaN
  terrain->elvScale = elvScale;
  char path[SL_MAX_PATH];
  int n = name ? std::snprintf(path, sizeof path, "%s elevation.elv", name) : 0;
  bool fits = n > 0 && n < (int)sizeof path;
  if (!name)
    TerFillHeights(terrain, kTerFlatHeight);
  else if (!fits || !TerReadElv(terrain, path, elvScale))
    TerLoadImageElevation(terrain, name, elvScale);
  TerPatchBounds(terrain);
  TerHeightRange(terrain);
  return terrain;
}

void TerPatchBounds(TERRAIN *terrain) {
  int size = terrain->patchSize;
  for (int p = 0; p < terrain->numPatches; p++) {
    TERPATCH *patch = &terrain->patches[p];
    int x0 = patch->px * size, z0 = patch->pz * size;
    float lo = TerHeightAt(terrain, x0, z0), hi = lo;
    for (int z = z0; z <= z0 + size; z++) {
      for (int x = x0; x <= x0 + size; x++) {
        float h = TerHeightAt(terrain, x, z);
        if (h < lo)
          lo = h;
        else if (h > hi)
          hi = h;
      }
    }
    patch->minHeight = lo;
    patch->maxHeight = hi;
  }
}

void TerHeightRange(TERRAIN *terrain) {
  terrain->minHeight = terrain->patches[0].minHeight;
  terrain->maxHeight = terrain->patches[0].maxHeight;
  for (int p = 1; p < terrain->numPatches; p++) {
    if (terrain->patches[p].minHeight < terrain->minHeight)
      terrain->minHeight = terrain->patches[p].minHeight;
    if (terrain->patches[p].maxHeight > terrain->maxHeight)
      terrain->maxHeight = terrain->patches[p].maxHeight;
  }
}
