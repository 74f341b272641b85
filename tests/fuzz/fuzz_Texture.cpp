// The texture loads of the kernel table and of the drawing layer: the input
// is a ".dds" file when it starts with "DDS ", else a ".tga" file; it is
// loaded every way the engine loads textures (also into an existing entry),
// locked and released.
#include <cstring>

#include "Graphics/I3dTexture2.h"
#include "Src/D3dTex.h"
#include "Src/D3dTexFile.h"
#include "Src/Image.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(Texture) {
  FuzzQuiet();
  FuzzDevice();
  bool dds = size >= 4 && memcmp(data, "DDS ", 4) == 0;
  std::string path = FuzzWriteFile(dds ? "t.dds" : "t.tga", data, size);
  std::string stem = path.substr(0, path.size() - 4);
  int handles[] = {D3dTexLoad(stem.c_str(), nullptr, 0), D3dCubeTexFromFile(-1, path.c_str(), "CUBE"),
                   dds ? D3dTexFromDdsNEW(-1, path.c_str(), "DDS") : I3dTexFromTga(-1, path.c_str(), "TGA"),
                   D3dTexFromFile(-1, path.c_str(), "FILE")};
  int into = D3dTexCreate(8, 4, TEXFMT_R5G6B5, 1, "INTO", 0);  // the file stretched into level 0
  D3dTexFromFile(into, path.c_str(), "INTO2");
  D3dTexRelease(into);
  for (int handle : handles) {
    if (handle < 0)
      continue;
    IMAGE image;
    if (D3dTexLockImage(handle, 0, &image) == 0)
      D3dTextureUnlock(handle, 0);
    D3dTexRelease(handle);
  }
  if (I3DTEXTURE2 *texture = I3DTEXTURE2::CreateFromFile(path.c_str(), nullptr, I3DTEX_NODEFAULT)) {
    void *bits;
    int width, height, pitch;
    if (I3DTEXTURE2::Lock(texture, 0, &bits, &width, &height, &pitch) == 0)
      I3DTEXTURE2::Unlock(texture, 0);
    texture->Release();
  }
  FuzzDeviceForget();
  FuzzClearFolder();
}
