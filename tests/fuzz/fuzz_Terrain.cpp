// Terrain elevation files: the input is the ".elv" of a 32 x 32-cell grid
// (taken only at its exact size) and, when it parses as a TGA picture, the
// picture the elevation is converted from; the heights are then queried.
#include "Graphics/Terrain.h"
#include "Graphics/TerrainLoad.h"
#include "Graphics/TerrainQuery.h"
#include "Graphics/TerrainRay.h"
#include "Src/Bitmap.h"
#include "fuzz/FuzzSupport.h"

namespace {

void FuzzQueryTerrain(TERRAIN *terrain) {
  TerPatchBounds(terrain);
  TerHeightRange(terrain);
  VECTOR3 origin(-3, 500, -7), direction(0.3f, -1, 0.2f), hit;
  TerRayIntersect(terrain, &origin, &direction, &hit);
  VECTOR3 end(40, -100, 35);
  TerSegmentIntersect(terrain, &origin, &end, &hit);
  for (float x : {-1.0f, 0.0f, 10.5f, 31.99f, 1e30f})
    TerGetSurfaceHeight(terrain, x, x * 0.7f, nullptr);
}

}  // namespace

TMB_FUZZ_TARGET(Terrain) {
  FuzzQuiet();
  TERRAIN *terrain = TerCreate(32, 32, 32);
  if (TerParseElv(terrain, data, size, 1.0f))
    FuzzQueryTerrain(terrain);
  BITMAP picture;
  if (BmpParseTga(&picture, data, size, nullptr) == 0) {
    if (TerFromImage(terrain, &picture, 0.5f, nullptr) == 0)
      FuzzQueryTerrain(terrain);
    BmpFree(&picture);
  }
  TerFree(terrain);
}
