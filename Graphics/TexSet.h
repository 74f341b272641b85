// A numbered series of up to 32 textures (base + "000", "001", ...), loaded
// until the first number that is neither loaded nor a file (without a
// warning); loaded textures are shared by name. Loading again lets go of
// every texture of the old set.
#pragma once

#include <cstdint>

class I3DTEXTURE2;

class TEXSET {
public:
  static constexpr int kMaxTextures = 32;

  TEXSET() = default;
  ~TEXSET() { Release(); }
  TEXSET(const TEXSET &) = delete;
  TEXSET &operator=(const TEXSET &) = delete;

  // The number loaded.
  int Load(const char *base);
  I3DTEXTURE2 *GetTexture(int i) const;  // null outside 0 .. count - 1
  void Release();

  I3DTEXTURE2 *textures[kMaxTextures] = {};
  int32_t count = 0;
};
