/*
 * Maps a texel rectangle to texture coordinates once, in SetRect, and then draws it as quads that
 * differ only in screen corners or in the coordinates handed over. Set or SetRect has to come
 * before a draw, since the draws read the stored size and edges. Each one ends in I3dImageQuad,
 * which packs both rectangles for the shared quad drawing.
 */
#include "Graphics/I3dImage.h"

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dTexture2.h"

namespace {

int I3dImageQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
  COLOR4F rect, uv;
  rect.Set(x0, y0, x1, y1);
  uv.Set(u0, v0, u1, v1);
  return I3dDrawQuadUv(&rect, &uv, 0.0f);
}

}  // namespace

int I3DIMAGE::Set(I3DTEXTURE2 *image, int x0, int y0, int x1, int y1) {
  if (!image)
    return 0;
  texture = image;
  SetRect(I3DTEXTURE2::GetWidth(image), I3DTEXTURE2::GetHeight(image), x0, y0, x1, y1);
  return 1;
}

static float HalfTexelCoordinate(int texel, int size) {
  const float half = 0.5f / static_cast<float>(size);
  // In a texture 64 texels wide, texel 16 gives 16/63 + 0.5/64, about 0.262, and texel 31 gives
  // about 0.500.
  return size > 1 ? static_cast<float>(texel) / static_cast<float>(size - 1) + half : half;
}

void I3DIMAGE::SetRect(int textureWidth, int textureHeight, int x0, int y0, int x1, int y1) {
  width = x1 - x0 + 1;
  height = y1 - y0 + 1;
  // Texel indices over the last index, then half a texel in: the whole
  // texture maps to 0.5 / W .. 1 + 0.5 / W. A one-texel-wide texture has no
  // last index to divide by and keeps the half-texel offset alone.
  uLeft = HalfTexelCoordinate(x0, textureWidth);
  uRight = HalfTexelCoordinate(x1, textureWidth);
  vTop = HalfTexelCoordinate(y0, textureHeight);
  vBottom = HalfTexelCoordinate(y1, textureHeight);
}

int I3DIMAGE::Draw(float x, float y) const {
  return I3dImageQuad(x, y, x + static_cast<float>(width), y + static_cast<float>(height), uLeft, vTop, uRight,
                      vBottom);
}

int I3DIMAGE::DrawInflated(float x, float y, float margin) const {
  // Only the screen corners move, so the same texels are stretched: 16 pixels with a margin of 2
  // cover 20.
  return I3dImageQuad(x - margin, y - margin, x + static_cast<float>(width) + margin,
                      y + static_cast<float>(height) + margin, uLeft, vTop, uRight, vBottom);
}

int I3DIMAGE::DrawPart(float x, float y, float pw, float ph) const {
  // The cut coordinate is in proportion to the whole pixels: pw 10.9 of a width of 20 becomes 10
  // and ends halfway between uLeft and uRight. Nothing clamps the part to the image, and width and
  // height must not be 0.
  const int partWidth = static_cast<int>(pw), partHeight = static_cast<int>(ph);
  const float u1 = uLeft + (uRight - uLeft) * static_cast<float>(partWidth) / static_cast<float>(width);
  const float v1 = vTop + (vBottom - vTop) * static_cast<float>(partHeight) / static_cast<float>(height);
  return I3dImageQuad(x, y, x + static_cast<float>(partWidth), y + static_cast<float>(partHeight), uLeft, vTop,
                      u1, v1);
}

int I3DIMAGE::DrawFlipped(float x, float y) const {
  return I3dImageQuad(x, y, x + static_cast<float>(width), y + static_cast<float>(height), uLeft, vBottom, uRight,
                      vTop);
}
