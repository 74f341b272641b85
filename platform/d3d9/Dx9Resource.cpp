#include "platform/d3d9/Dx9Resource.h"

#include <cstring>

#include "platform/d3d9/Dx9Device.h"
#include "platform/d3d9/Dx9TestHooks.h"

Dx9Resource::Dx9Resource(Dx9Device *deviceIn, uint32_t poolIn, uint32_t usageIn)
    : device(deviceIn), pool(poolIn), usage(usageIn) {
  device->AttachResource(pool);
}

Dx9Resource::~Dx9Resource() { device->DetachResource(pool); }

uint32_t Dx9Resource::AddRef() { return ++refs; }

uint32_t Dx9Resource::Release() {
  uint32_t left = --refs;
  if (left == 0)
    delete this;
  return left;
}

// Buffers

Dx9Buffer::Dx9Buffer(Dx9Device *device, uint32_t size, uint32_t pool, uint32_t usage)
    : Dx9Resource(device, pool, usage), bytes(size, 0) {}

HRESULT Dx9Buffer::Lock(uint32_t offset, uint32_t size, void **data, uint32_t) {
  if (Dx9Hooks().lockResult != D3D_OK)
    return Dx9Hooks().lockResult;
  if (!data || offset > bytes.size() || (size != 0 && size > bytes.size() - offset))
    return D3DERR_INVALIDCALL;
  *data = bytes.data() + offset;
  return D3D_OK;
}

HRESULT Dx9Buffer::Unlock() { return D3D_OK; }

Dx9VertexBuffer::Dx9VertexBuffer(Dx9Device *device, uint32_t size, uint32_t usage, uint32_t fvfIn,
                                 uint32_t pool)
    : Dx9Buffer(device, size, pool, usage), fvf(fvfIn) {}

HRESULT Dx9VertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC *desc) const {
  if (!desc)
    return D3DERR_INVALIDCALL;
  *desc = {D3DFMT_UNKNOWN, D3DRTYPE_VERTEXBUFFER, GetUsage(), GetPool(), GetSize(), fvf};
  return D3D_OK;
}

Dx9IndexBuffer::Dx9IndexBuffer(Dx9Device *device, uint32_t size, uint32_t usage, uint32_t formatIn,
                               uint32_t pool)
    : Dx9Buffer(device, size, pool, usage), format(formatIn) {}

HRESULT Dx9IndexBuffer::GetDesc(D3DINDEXBUFFER_DESC *desc) const {
  if (!desc)
    return D3DERR_INVALIDCALL;
  *desc = {format, D3DRTYPE_INDEXBUFFER, GetUsage(), GetPool(), GetSize()};
  return D3D_OK;
}

// Textures

bool Dx9Texture::FormatSupported(uint32_t format) { return BytesPerPixel(format) != 0; }

uint32_t Dx9Texture::BytesPerPixel(uint32_t format) {
  switch (format) {
  case D3DFMT_A8R8G8B8:
  case D3DFMT_X8R8G8B8: return 4;
  case D3DFMT_R5G6B5: return 2;
  default: return 0;
  }
}

Dx9Texture::Dx9Texture(Dx9Device *device, uint32_t width, uint32_t height, uint32_t levelCount,
                       uint32_t usage, uint32_t formatIn, uint32_t pool)
    : Dx9Resource(device, pool, usage), format(formatIn) {
  uint32_t bpp = BytesPerPixel(format);
  levels.resize(levelCount);
  for (Level &level : levels) {
    level.width = width;
    level.height = height;
    level.pitch = width * bpp;
    level.bytes.assign(static_cast<size_t>(level.pitch) * height, 0);
    width = width > 1 ? width / 2 : 1;
    height = height > 1 ? height / 2 : 1;
  }
  dirty = levelCount >= 32 ? ~0u : (1u << levelCount) - 1;
}

Dx9Texture::~Dx9Texture() {
  if (backendName)
    GetDevice()->QueueTextureNameDelete(backendName);
}

HRESULT Dx9Texture::GetLevelDesc(uint32_t level, D3DSURFACE_DESC *desc) const {
  if (!desc || level >= levels.size())
    return D3DERR_INVALIDCALL;
  *desc = {format, D3DRTYPE_SURFACE, GetUsage(), GetPool(), levels[level].width, levels[level].height};
  return D3D_OK;
}

HRESULT Dx9Texture::LockRect(uint32_t level, D3DLOCKED_RECT *locked, const RECT *rect, uint32_t) {
  if (Dx9Hooks().lockResult != D3D_OK)
    return Dx9Hooks().lockResult;
  if (!locked || level >= levels.size())
    return D3DERR_INVALIDCALL;
  std::lock_guard<std::mutex> hold(lock);
  Level &l = levels[level];
  uint32_t x = 0, y = 0;
  if (rect) {
    if (rect->left < 0 || rect->top < 0 || rect->right <= rect->left || rect->bottom <= rect->top ||
        static_cast<uint32_t>(rect->right) > l.width || static_cast<uint32_t>(rect->bottom) > l.height)
      return D3DERR_INVALIDCALL;
    x = static_cast<uint32_t>(rect->left);
    y = static_cast<uint32_t>(rect->top);
  }
  locked->Pitch = static_cast<int32_t>(l.pitch);
  locked->pBits = l.bytes.data() + static_cast<size_t>(y) * l.pitch + x * BytesPerPixel(format);
  return D3D_OK;
}

HRESULT Dx9Texture::UnlockRect(uint32_t level) {
  if (level >= levels.size())
    return D3DERR_INVALIDCALL;
  std::lock_guard<std::mutex> hold(lock);
  dirty |= 1u << level;
  return D3D_OK;
}

// Surfaces

Dx9Surface::Dx9Surface(Dx9Device *device, uint32_t widthIn, uint32_t heightIn, uint32_t formatIn)
    : Dx9Resource(device, D3DPOOL_DEFAULT, D3DUSAGE_RENDERTARGET), width(widthIn),
      height(heightIn), format(formatIn) {}

HRESULT Dx9Surface::GetDesc(D3DSURFACE_DESC *desc) const {
  if (!desc)
    return D3DERR_INVALIDCALL;
  *desc = {format, D3DRTYPE_SURFACE, GetUsage(), GetPool(), width, height};
  return D3D_OK;
}

HRESULT Dx9Surface::LockRect(D3DLOCKED_RECT *out, const RECT *rect, uint32_t) {
  if (Dx9Hooks().lockResult != D3D_OK)
    return Dx9Hooks().lockResult;
  if (!out || locked)
    return D3DERR_INVALIDCALL;
  RECT r = {0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
  if (rect) {
    if (rect->left < 0 || rect->top < 0 || rect->right <= rect->left || rect->bottom <= rect->top ||
        static_cast<uint32_t>(rect->right) > width || static_cast<uint32_t>(rect->bottom) > height)
      return D3DERR_INVALIDCALL;
    r = *rect;
  }
  int w = r.right - r.left, h = r.bottom - r.top;
  pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  HRESULT hr = GetDevice()->ReadBackBuffer(r.left, r.top, w, h, pixels.data(), w * 4);
  if (hr != D3D_OK)
    return hr;
  locked = true;
  out->Pitch = w * 4;
  out->pBits = pixels.data();
  return D3D_OK;
}

HRESULT Dx9Surface::UnlockRect() {
  if (!locked)
    return D3DERR_INVALIDCALL;
  locked = false;
  pixels.clear();
  return D3D_OK;
}
