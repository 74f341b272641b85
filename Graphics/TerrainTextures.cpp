#include "Graphics/Terrain.h"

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

void TerLoadTextures(TERRAIN *terrain) {
  for (int p = 0; p < terrain->numPatches; p++) {
    SlProgress(1, "Loading textures...");
    TerLoadPatchTexture(terrain, &terrain->patches[p]);
  }
  SlProgress(1, "Done.");
}

void TerReleaseTextures(TERRAIN *terrain) {
  for (int p = 0; p < terrain->numPatches; p++) {
    TERPATCH *patch = &terrain->patches[p];
    if (patch->tileTexture) patch->tileTexture->Release();
    patch->tileTexture = nullptr;
  }
}
