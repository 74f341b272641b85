/*
 * Stands in for a drawing back end by listing device calls and draws and keeping a colour buffer
 * in memory. Configure sizes that buffer; Clear fills it, or the bound render target's texture
 * instead, and ReadPixels and WritePixels copy rectangles out of it and into it. Draws are listed
 * but change no pixels. The Count overloads search the noted calls.
 */
#include "platform/d3d9/Dx9RecordBackend.h"

#include <algorithm>
#include <cstring>

#include "platform/d3d9/Dx9Resource.h"
#include "platform/sys/PlatHeap.h"

HRESULT Dx9RecordBackend::Configure(const D3DPRESENT_PARAMETERS &params) {
  width = static_cast<int>(params.BackBufferWidth);
  height = static_cast<int>(params.BackBufferHeight);
  // A new configuration drops the old pixels: assign resets the buffer to 0 even when the size is
  // unchanged.
  pixels.assign(static_cast<size_t>(width) * height, 0);
  return D3D_OK;
}

HRESULT Dx9RecordBackend::Clear(const Dx9State &state, const D3DRECT *rect, uint32_t flags,
                                D3DCOLOR color, float, uint32_t) {
  // Depth and stencil have no storage here, so a clear without the target flag succeeds and
  // touches nothing.
  if (!(flags & D3DCLEAR_TARGET))
    return D3D_OK;
  const D3DRECT area = Dx9ClearArea(state, rect);
  const int x1 = area.x1, y1 = area.y1, x2 = area.x2, y2 = area.y2;
  auto fill = [&](uint8_t *bytes, size_t pitch, int w, int h) {
    // The area may reach past the surface and is cut to it: x1 = -5 and x2 = 10 on a width of 8
    // fill columns 0 to 7.
    for (int y = std::max(y1, 0); y < std::min(y2, h); ++y)
      for (int x = std::max(x1, 0); x < std::min(x2, w); ++x)
        std::memcpy(bytes + y * pitch + x * 4, &color, 4);
  };
  // A render target is drawn into its texture's own bytes.
  if (Dx9Surface *target = state.renderTarget) {
    target->GetContainer()->WithLevel(target->GetLevel(), [&](Dx9Texture::Level &level, uint8_t &dirty) {
      fill(level.bytes.data(), level.pitch, static_cast<int>(level.width), static_cast<int>(level.height));
      dirty = 1;
    });
    return D3D_OK;
  }
  fill(reinterpret_cast<uint8_t *>(pixels.data()), static_cast<size_t>(width) * 4, width, height);
  return D3D_OK;
}

// The record is the device's, kept for the tests that read it: charged to
// nobody, so no caller's account keeps what its calls added to it.
template <typename T> static void Dx9RecordKeep(std::vector<T> *list, const T &item) {
  const PLATHEAPNOBODY nobody;
  list->push_back(item);
}

void Dx9RecordBackend::Note(const Dx9Call &call) { Dx9RecordKeep(&calls, call); }

HRESULT Dx9RecordBackend::Draw(const Dx9State &, const Dx9Draw &draw) {
  Dx9RecordKeep(&draws, draw);
  return D3D_OK;
}

HRESULT Dx9RecordBackend::ReadPixels(int x, int y, int w, int h, uint8_t *dst, int pitch) {
  for (int row = 0; row < h; ++row) {
    uint8_t *out = dst + row * pitch;
    // Zeroed first, so pixels outside the buffer read as 0: with width 640, x = 636 and w = 8,
    // columns 0 to 3 are copied and 4 to 7 stay 0.
    std::memset(out, 0, static_cast<size_t>(w) * 4);
    int sy = y + row;
    if (sy < 0 || sy >= height)
      continue;
    for (int col = 0; col < w; ++col) {
      int sx = x + col;
      if (sx >= 0 && sx < width)
        std::memcpy(out + col * 4, &pixels[static_cast<size_t>(sy) * width + sx], 4);
    }
  }
  return D3D_OK;
}

int Dx9RecordBackend::Count(Dx9CallKind kind) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [&](const Dx9Call &c) { return c.kind == kind; }));
}

int Dx9RecordBackend::Count(Dx9CallKind kind, uint32_t a) const {
  return static_cast<int>(std::count_if(
      calls.begin(), calls.end(), [&](const Dx9Call &c) { return c.kind == kind && c.a == a; }));
}

int Dx9RecordBackend::Count(Dx9CallKind kind, uint32_t a, uint32_t b) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Dx9Call &c) {
    return c.kind == kind && c.a == a && c.b == b;
  }));
}

// The reverse of ReadPixels: source pixels that fall outside the buffer are skipped.
HRESULT Dx9RecordBackend::WritePixels(int x, int y, int w, int h, const uint8_t *src, int pitch) {
  for (int row = 0; row < h; ++row) {
    int sy = y + row;
    if (sy < 0 || sy >= height)
      continue;
    for (int col = 0; col < w; ++col) {
      int sx = x + col;
      if (sx >= 0 && sx < width)
        std::memcpy(&pixels[static_cast<size_t>(sy) * width + sx], src + row * pitch + col * 4, 4);
    }
  }
  return D3D_OK;
}
