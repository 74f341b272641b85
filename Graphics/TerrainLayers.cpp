// The terrain's records beside the height field: the layers of the
// four-layer mode, the per-vertex flag mask and the packed light direction
// (which drawing does not read).
#include <cstring>

#include "Graphics/I3dTexture2.h"
#include "Graphics/Terrain.h"
#include "Src/SlSys.h"

namespace {

I3DTEXTURE2 *TerLoadLayerTexture(const char *name) {
  if (!name || !name[0])
    return nullptr;
  return I3DTEXTURE2::CreateFromFile(name, nullptr, I3DTEX_REUSE | I3DTEX_NODEFAULT);
}

// Gives back this slot's reference and nulls the pointer, so dropping an empty or already dropped
// slot does nothing.
void TerDropTexture(I3DTEXTURE2 **texture) {
  if (*texture)
    (*texture)->Release();
  *texture = nullptr;
}

bool TerInsideGrid(const TERRAIN *terrain, int x, int z) {
  return x >= 0 && z >= 0 && x < terrain->vertsX && z < terrain->vertsZ;
}

// The cast to int cuts the fraction, and the mask wraps instead of clamping: 256 becomes 0.
uint32_t TerByte(float value) { return static_cast<uint32_t>(static_cast<int>(value)) & 0xFF; }

}  // namespace

int TerSetLayer(TERRAIN *terrain, int index, const char *texture, const char *mask) {
  if (index < 0 || index >= 4)
    return -1;
  TERLAYER &layer = terrain->layers[index];
  // Both old textures go before either name is loaded, so a null or empty name simply empties its
  // slot.
  TerDropTexture(&layer.texture);
  TerDropTexture(&layer.mask);
  layer.texture = TerLoadLayerTexture(texture);
  layer.mask = TerLoadLayerTexture(mask);
  return 0;
}

void TerReleaseLayers(TERRAIN *terrain) {
  for (TERLAYER &layer : terrain->layers) {
    TerDropTexture(&layer.texture);
    TerDropTexture(&layer.mask);
  }
}

int TerFlagCell(TERRAIN *terrain, int x, int z, uint8_t bits) {
  if (!TerInsideGrid(terrain, x, z))
    return -1;
  if (!terrain->mask) {
    // One byte per vertex, indexed like heights. Once it exists, TerDraw calls TerDrawFlaggedCells
    // every frame, even if bits was 0.
    terrain->mask = static_cast<uint8_t *>(SlMalloc(static_cast<size_t>(terrain->numVerts)));
    if (!terrain->mask)
      return -1;
    std::memset(terrain->mask, 0, static_cast<size_t>(terrain->numVerts));
  }
  // Bits add to those already set; passing 0 clears nothing.
  terrain->mask[static_cast<size_t>(z) * terrain->vertsX + x] |= bits;
  return 0;
}

uint8_t TerGetCellFlags(const TERRAIN *terrain, int x, int z) {
  if (!terrain->mask || !TerInsideGrid(terrain, x, z))
    return 0;
  return terrain->mask[static_cast<size_t>(z) * terrain->vertsX + x];
}

uint32_t TerPackNormal(const VECTOR3 *v, float alpha) {
  // Components -1, 0 and 1 give bytes 1, 128 and 255, so (0, 1, 0) with alpha 1 packs to
  // 0xFF80FF80. A longer vector can wrap a byte.
  return TerByte(alpha * 255) << 24 | TerByte(v->x * 127 + 128) << 16 | TerByte(v->y * 127 + 128) << 8 |
         TerByte(v->z * 127 + 128);
}

void TerSetLightDir(TERRAIN *terrain, const VECTOR3 *direction) {
  terrain->lightDirArgb = TerPackNormal(direction, 1.0f);
}
