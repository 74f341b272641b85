#include "Graphics/TexSet.h"

#include <cstdio>

#include "Graphics/I3dTexture2.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"

// A frame already loaded under its name, or its file: the set ends quietly
// at the first number that is neither.
static bool TexSetFrameExists(const char *name) {
  char file[SL_MAX_PATH + 4];
  snprintf(file, sizeof file, "%s.dds", name);
  return I3dTexExists(name) || SlFileExists(file);
}

int TEXSET::Load(const char *base) {
  count = 0;
  bool ended = !base[0];  // a refused name: no frames, not "000" in the current folder
  for (int i = 0; i < kMaxTextures; i++) {
    char name[SL_MAX_PATH];
    snprintf(name, sizeof name, "%s%03i", base, i);
    ended = ended || !TexSetFrameExists(name);
    I3DTEXTURE2 *texture =
        ended ? nullptr : I3DTEXTURE2::CreateFromFile(name, nullptr, I3DTEX_REUSE | I3DTEX_NODEFAULT);
    if (textures[i])
      textures[i]->Release();
    textures[i] = texture;  // past the end: the slots of a longer old set let go
    ended = ended || !texture;
    if (texture)
      count = i + 1;
  }
  return count;
}

I3DTEXTURE2 *TEXSET::GetTexture(int i) const { return i >= 0 && i < count ? textures[i] : nullptr; }

void TEXSET::Release() {
  for (I3DTEXTURE2 *&texture : textures) {
    if (texture)
      texture->Release();
    texture = nullptr;
  }
  count = 0;
}
