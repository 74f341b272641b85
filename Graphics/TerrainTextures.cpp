#include "Graphics/Terrain.h"

#include <vector>

#include "Graphics/I3dTexture2.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"

// Shares a loaded tile; a missing tile stays null (the base texture stands in).
static void TerLoadPatchTexture(TERRAIN *terrain, TERPATCH *patch) {
  if (patch->tileTexture) return;
  char name[SL_MAX_PATH + 16];
  TerTileTextureName(terrain, patch->px, patch->pz, name, sizeof name);
  patch->tileTexture =
      I3DTEXTURE2::CreateFromFile(name, nullptr, I3DTEX_REUSE | I3DTEX_NODEFAULT);
}

// A tile missing for one of its patches is not looked for (and warned about)
// again for the others.
int TerLoadTextures(TERRAIN *terrain) {
  int tilesX = (terrain->patchesX + TER_PATCHES_PER_TILE - 1) / TER_PATCHES_PER_TILE;
  int tilesZ = (terrain->patchesZ + TER_PATCHES_PER_TILE - 1) / TER_PATCHES_PER_TILE;
  std::vector<char> missing((size_t)tilesX * tilesZ, 0);
  for (int p = 0; p < terrain->numPatches; p++) {
    if (SlProgress(1, "Loading textures...") == SL_PROGRESS_STOP)
      return -1;
    TERPATCH *patch = &terrain->patches[p];
    char &tileMissing = missing[(size_t)(patch->pz / TER_PATCHES_PER_TILE) * tilesX + patch->px / TER_PATCHES_PER_TILE];
    if (tileMissing)
      continue;
    TerLoadPatchTexture(terrain, patch);
    tileMissing = patch->tileTexture == nullptr;
  }
  return SlProgress(1, "Done.") == SL_PROGRESS_STOP ? -1 : 0;
}

void TerReleaseTextures(TERRAIN *terrain) {
  for (int p = 0; p < terrain->numPatches; p++) {
    TERPATCH *patch = &terrain->patches[p];
    if (patch->tileTexture) patch->tileTexture->Release();
    patch->tileTexture = nullptr;
  }
}
