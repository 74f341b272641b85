/*
 * Works directly on pixel memory: one function jitters a corner of the device's render target in
 * place, the other copies the raw bytes of one image into another. They share no state.
 */
#include "Graphics/D3dBackBuffer.h"

#include <algorithm>
#include <cstring>

#include "Src/Dx9KernelState.h"
#include "Src/Image.h"
#include "Src/SlSys.h"

namespace {
constexpr int kScrambleSize = 100;
constexpr int kPixelBytes = 4;  // every render target here is 32-bit
}  // namespace

void D3dScrambleBackBuffer() {
  Dx9Surface *target = nullptr;
  if (!gDx9.device || gDx9.device->GetRenderTarget(0, &target) != D3D_OK)
    return;
  D3DSURFACE_DESC desc;
  D3DLOCKED_RECT locked;
  if (target->GetDesc(&desc) == D3D_OK) {
    int w = std::min(kScrambleSize, static_cast<int>(desc.Width));
    int h = std::min(kScrambleSize, static_cast<int>(desc.Height));
    RECT corner = {0, 0, w, h};
    if (w > 0 && h > 0 && target->LockRect(&locked, &corner, 0) == D3D_OK) {
      auto *bytes = static_cast<uint8_t *>(locked.pBits);
      auto pixel = [&](int x, int y) { return bytes + static_cast<ptrdiff_t>(y) * locked.Pitch + x * kPixelBytes; };
      static const int kStep[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      // The outermost row and column on each side are skipped so that every neighbour stays inside
      // the locked rectangle; at width 100, x runs from 1 to 98.
      for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
          const int *step = kStep[SlRand(4)];
          std::memcpy(pixel(x, y), pixel(x + step[0], y + step[1]), kPixelBytes);
        }
      target->UnlockRect();
    }
  }
  // GetRenderTarget added a reference, which has to be given back on every path past it.
  target->Release();
}

int D3dImageCopyPixels(IMAGE *dst, const IMAGE *src) {
  if (!dst || !src || !dst->pixels || !src->pixels || src->height < 0 || src->pitch < 0)
    return -1;
  size_t bytes = static_cast<size_t>(src->height) * static_cast<size_t>(src->pitch);
  if (dst->height < 0 || dst->pitch < 0 || static_cast<size_t>(dst->height) * static_cast<size_t>(dst->pitch) < bytes)
    return -1;
  // memmove lets the two pixel blocks overlap.
  std::memmove(dst->pixels, src->pixels, bytes);
  return 0;
}
