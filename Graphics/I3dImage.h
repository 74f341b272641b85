// A sub-rectangle of a texture drawn at its pixel size. Texture coordinates
// put each edge half a texel inside its texel, so that with the screen
// orthographic projection every texel lands on one pixel. The image holds no
// reference to its texture and sets none: the caller puts the texture on
// stage 0 first (a pass with slot 0, or I3dSetTexture). Textures must be at
// least 1 x 1.
#pragma once

#include <cstdint>

class I3DTEXTURE2;

struct I3DIMAGE {
  I3DTEXTURE2 *texture;
  int32_t width, height;  // x1 - x0 + 1, y1 - y0 + 1
  float uLeft, vTop, uRight, vBottom;

  // Inclusive texel rectangle of the texture; 0 and no change for a null texture.
  int Set(I3DTEXTURE2 *image, int x0, int y0, int x1, int y1);
  // The same for a texture of W x H texels.
  void SetRect(int textureWidth, int textureHeight, int x0, int y0, int x1, int y1);
  // Quads at z 0 through the shared dynamic vertex buffer; 0 or -1.
  int Draw(float x, float y) const;
  int DrawInflated(float x, float y, float margin) const;
  // The top-left pw x ph pixels (truncated to integers) of the image.
  int DrawPart(float x, float y, float pw, float ph) const;
  int DrawFlipped(float x, float y) const;  // upside down
};
