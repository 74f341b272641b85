#include "Graphics/TexSet.h"

#include <cstdio>

#include "Graphics/I3dTexture2.h"
#include "Src/SlSys.h"

int TEXSET::Load(const char *base) {
  count = 0;
  for (int i = 0; i < kMaxTextures; i++) {
    char name[SL_MAX_PATH];
    snprintf(name, sizeof name, "%s%03i", base, i);
    I3DTEXTURE2 *texture = I3DTEXTURE2::CreateFromFile(name, nullptr, I3DTEX_REUSE | I3DTEX_NODEFAULT);
    if (textures[i])
      textures[i]->Release();
    textures[i] = texture;
    if (!texture)
      break;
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
