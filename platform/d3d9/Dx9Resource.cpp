/*
 * Gives buffers, textures and surfaces their memory, reference counts and locks. A resource
 * reports its pool to the device when made and again when destroyed. Locks on buffers and plain
 * textures hand out pointers into CPU memory and leave a changed or dirty mark, which the back end
 * later takes to learn what to upload; locks on drawn textures and the back buffer first read
 * pixels through the device. A level surface forwards its locks to its texture and keeps that
 * texture alive. Back-end names are queued on the device for deletion.
 */
#include "platform/d3d9/Dx9Resource.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#include "platform/d3d9/Dx9Device.h"
#include "platform/d3d9/Dx9Dxt.h"
#include "platform/d3d9/Dx9TestHooks.h"
#include "platform/sys/PlatHeap.h"

// Blocks from this size up are mapped; smaller ones come from the heap. A
// load fills fresh memory: from the heap that is a clearing pass and a
// fault per page, where a mapping makes its pages in one call. The stage
// load took 4, 8 and 16 KB alike and a fifth longer at 64 KB (its grass
// blocks' buffers lie between); 16 KB keeps the mappings, and the page
// table flush of each one's release, fewer.
constexpr size_t kMappedBytes = 16 * 1024;

static std::atomic<size_t> gMapped{0};

size_t Dx9ZeroedBytesMapped() { return gMapped.load(std::memory_order_relaxed); }

Dx9ZeroedBytes::Dx9ZeroedBytes(size_t n, size_t heldByBackEnd) {
  // The payer is charged for both copies before any memory is taken, and the middle test keeps n +
  // heldByBackEnd from wrapping. A zero size or a refusal leaves the block empty.
  if (n == 0 || n > SIZE_MAX - heldByBackEnd || PlatHeapHold(n + heldByBackEnd, &charged) != 0)
    return;
  if (n >= kMappedBytes) {
    void *pages = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (pages != MAP_FAILED) {
      block = static_cast<uint8_t *>(pages);
      count = n;
      mapped = true;
      gMapped.fetch_add(n, std::memory_order_relaxed);
      return;
    }
  }
  // Reached for small sizes and also when mapping fails; mapped then stays false, so the
  // destructor picks free over munmap.
  block = static_cast<uint8_t *>(std::calloc(n, 1));
  count = block ? n : 0;
}

Dx9ZeroedBytes::~Dx9ZeroedBytes() {
  if (mapped) {
    munmap(block, count);
    gMapped.fetch_sub(count, std::memory_order_relaxed);
  } else {
    std::free(block);
  }
  PlatHeapUnhold(charged);
}

Dx9Resource::Dx9Resource(Dx9Device *deviceIn, uint32_t poolIn, uint32_t usageIn)
    : device(deviceIn), pool(poolIn), usage(usageIn) {
  device->AttachResource(pool);
}

Dx9Resource::~Dx9Resource() { device->DetachResource(pool); }

uint32_t Dx9Resource::AddRef() { return ++refs; }

uint32_t Dx9Resource::Release() {
  // The new count is kept in a local because the object is gone after the delete; the one caller
  // that brings it to 0 deletes.
  uint32_t left = --refs;
  if (left == 0)
    delete this;
  return left;
}

uint32_t Dx9Resource::ReleaseUnbound() {
  // A binding holds a reference of its own, so a count of 1 means nothing is bound and Unbind can
  // be skipped.
  if (refs.load() > 1)  // held by another too, perhaps a binding
    device->Unbind(this);
  return Release();
}

// Buffers

static size_t Dx9BufferHeldByBackEnd(const Dx9Device *device, uint32_t size, uint32_t usage) {
  const Dx9Backend *backEnd = device->GetBackend();
  return backEnd ? backEnd->HeldBufferBytes(size, (usage & D3DUSAGE_DYNAMIC) == 0) : 0;
}

Dx9Buffer::Dx9Buffer(Dx9Device *device, uint32_t size, uint32_t pool, uint32_t usage)
    : Dx9Resource(device, pool, usage),
      bytes(size, Dx9BufferHeldByBackEnd(device, size, usage)) {}

HRESULT Dx9Buffer::Lock(uint32_t offset, uint32_t size, void **data, uint32_t flags) {
  if (Dx9Hooks().lockResult != D3D_OK)
    return Dx9Hooks().lockResult;
  // Comparing with size() - offset avoids overflow in offset + size: in 100 bytes, offset 60 with
  // size 50 fails as 50 > 40. The size serves this check alone and does not shape the pointer
  // handed out.
  if (!data || offset > bytes.size() || (size != 0 && size > bytes.size() - offset))
    return D3DERR_INVALIDCALL;
  *data = bytes.data() + offset;
  lastLockFlags = flags;
  // Set here and again in Unlock: if a back end takes the mark in between, the second mark makes
  // it take the finished bytes too.
  changed = true;
  return D3D_OK;
}

HRESULT Dx9Buffer::Unlock() {
  changed = true;  // the caller wrote until now
  return D3D_OK;
}

Dx9Buffer::~Dx9Buffer() {
  if (backendName)
    GetDevice()->QueueBufferNameDelete(backendName);
}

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

bool Dx9Texture::FormatSupported(uint32_t format) {
  // D24S8 has a pixel size, so the pitch test alone would let it through as a plain texture;
  // UsageSupported accepts it for depth-stencil usage. Unknown formats give a pitch of 0.
  return format != D3DFMT_D24S8 && RowPitch(format, 1) != 0;
}

bool Dx9Texture::UsageSupported(uint32_t format, uint32_t usage, uint32_t pool) {
  bool colorTarget = format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
  if ((usage & D3DUSAGE_RENDERTARGET) && (usage & D3DUSAGE_DEPTHSTENCIL))
    return false;
  if (usage & D3DUSAGE_RENDERTARGET)
    return colorTarget && pool == D3DPOOL_DEFAULT;
  if (usage & D3DUSAGE_DEPTHSTENCIL)
    return format == D3DFMT_D24S8 && pool == D3DPOOL_DEFAULT;
  return FormatSupported(format);
}

uint32_t Dx9Texture::BytesPerPixel(uint32_t format) {
  switch (format) {
  case D3DFMT_A8R8G8B8:
  case D3DFMT_X8R8G8B8:
  case D3DFMT_D24S8: return 4;
  case D3DFMT_R5G6B5:
  case D3DFMT_X1R5G5B5:
  case D3DFMT_A1R5G5B5:
  case D3DFMT_A4R4G4B4: return 2;
  case D3DFMT_A8:
  case D3DFMT_L8: return 1;
  default: return 0;
  }
}

uint32_t Dx9Texture::RowPitch(uint32_t format, uint32_t width) {
  // Compressed widths round up to whole blocks, at least one: width 10 takes 3 blocks, 24 bytes if
  // a block has 8, and width 2 takes 1.
  if (uint32_t block = Dx9DxtBlockBytes(format))
    return (width > 4 ? (width + 3) / 4 : 1) * block;
  return width * BytesPerPixel(format);
}

uint32_t Dx9Texture::RowCount(uint32_t format, uint32_t height) {
  if (Dx9DxtBlockBytes(format))
    return height > 4 ? (height + 3) / 4 : 1;
  return height;
}

// What the back end keeps of every level.
static size_t Dx9BackEndBytes(const Dx9Device *device, uint32_t format, uint32_t width, uint32_t height,
                              uint32_t faces, uint32_t levelCount) {
  const Dx9Backend *backEnd = device->GetBackend();
  size_t total = 0;
  for (uint32_t i = 0; backEnd && i < levelCount; ++i) {
    // Sums one face's chain, halving each side to no less than 1 (8x2, 4x1, 2x1). Without a back
    // end the loop does not run and the result is 0.
    total += backEnd->HeldLevelBytes(format, width, height);
    width = width > 1 ? width / 2 : 1;
    height = height > 1 ? height / 2 : 1;
  }
  return total * faces;
}

// Sizes of every level of every face (their bytes unset); the bytes of all.
static size_t Dx9LayOutLevels(uint32_t format, uint32_t width, uint32_t height, uint32_t faces,
                              uint32_t levelCount, std::vector<Dx9Texture::Level> *levels) {
  levels->resize(static_cast<size_t>(faces) * levelCount);
  size_t total = 0;
  for (uint32_t face = 0; face < faces; ++face) {
    uint32_t w = width, h = height;
    for (uint32_t i = 0; i < levelCount; ++i) {
      Dx9Texture::Level &level = (*levels)[face * levelCount + i];
      level.width = w;
      level.height = h;
      level.pitch = Dx9Texture::RowPitch(format, w);
      // The start stays null until the constructor has the storage. A 4x4 A8R8G8B8 texture of 3
      // levels counts 64 + 16 + 4 = 84 bytes.
      level.bytes = {nullptr, static_cast<size_t>(level.pitch) * Dx9Texture::RowCount(format, h)};
      total += level.bytes.count;
      w = w > 1 ? w / 2 : 1;
      h = h > 1 ? h / 2 : 1;
    }
  }
  return total;
}

// Members are initialised in the order the class declares them: levels must exist before
// Dx9LayOutLevels fills it, and backEndBytes must be set before storage is charged with it.
// Declaring storage above either would break this.
Dx9Texture::Dx9Texture(Dx9Device *device, uint32_t width, uint32_t height, uint32_t levelCountIn,
                       uint32_t usage, uint32_t formatIn, uint32_t pool, uint32_t facesIn)
    : Dx9Resource(device, pool, usage), format(formatIn), faces(facesIn), levelCount(levelCountIn),
      backEndBytes(Dx9BackEndBytes(device, formatIn, width, height, facesIn, levelCountIn)),
      storage(Dx9LayOutLevels(formatIn, width, height, facesIn, levelCountIn, &levels), backEndBytes) {
  uint8_t *at = storage.data();
  for (Level &level : levels) {
    level.bytes.start = at;
    // Without storage the pointer stays null, so no level gets an offset from null.
    at += at ? level.bytes.count : 0;
  }
  // Levels begin dirty so that the first take hands over the whole texture.
  dirty.assign(levels.size(), 1);
}

Dx9Texture::~Dx9Texture() {
  if (backendName)
    GetDevice()->QueueTextureNameDelete(backendName);
}

HRESULT Dx9Texture::GetLevelDesc(uint32_t level, D3DSURFACE_DESC *desc) const {
  if (!desc || level >= levelCount)
    return D3DERR_INVALIDCALL;
  *desc = {format, D3DRTYPE_SURFACE, GetUsage(), GetPool(), levels[level].width, levels[level].height};
  return D3D_OK;
}

HRESULT Dx9Texture::LockRect(uint32_t level, D3DLOCKED_RECT *locked, const RECT *rect, uint32_t flags) {
  if (IsCube())
    return D3DERR_INVALIDCALL;
  if (IsTarget()) {
    // What was drawn lives with the back end: fetched, and only read.
    if (!(flags & D3DLOCK_READONLY) || level >= levelCount)
      return D3DERR_INVALIDCALL;
    HRESULT hr = GetDevice()->ReadTextureLevel(*this, level);
    if (hr != D3D_OK)
      return hr;
  }
  return LockFace(0, level, locked, rect);
}

HRESULT Dx9Texture::UnlockRect(uint32_t level) {
  if (IsCube())
    return D3DERR_INVALIDCALL;
  // A target gets no dirty mark: its lock was read-only, and a mark would claim the CPU bytes are
  // newer than what was drawn.
  if (IsTarget())
    return level < levelCount ? D3D_OK : D3DERR_INVALIDCALL;
  return UnlockFace(0, level);
}

HRESULT Dx9Texture::GetSurfaceLevel(uint32_t level, Dx9Surface **out) {
  if (!out || IsCube() || level >= levelCount)
    return D3DERR_INVALIDCALL;
  *out = new Dx9Surface(this, level);
  return D3D_OK;
}

HRESULT Dx9Texture::LockFace(uint32_t face, uint32_t level, D3DLOCKED_RECT *locked, const RECT *rect) {
  if (Dx9Hooks().lockResult != D3D_OK)
    return Dx9Hooks().lockResult;
  if (!locked || face >= faces || level >= levelCount)
    return D3DERR_INVALIDCALL;
  // The mutex covers this call and is not held until the unlock; the dirty mark set in UnlockFace
  // is what gets the written bytes uploaded.
  std::lock_guard<std::mutex> hold(lock);
  Level &l = levels[face * levelCount + level];
  uint32_t x = 0, y = 0;
  if (rect) {
    // Compressed levels lock whole blocks only.
    uint32_t align = Dx9DxtBlockBytes(format) ? 3 : 0;
    // Signs are tested before the casts, which would turn -1 into a huge value. With align 3 a
    // left of 4 passes and 6 fails; right and bottom need not lie on block bounds, so a level of
    // uneven size can be locked to its edge.
    if (rect->left < 0 || rect->top < 0 || rect->right <= rect->left || rect->bottom <= rect->top ||
        static_cast<uint32_t>(rect->right) > l.width || static_cast<uint32_t>(rect->bottom) > l.height ||
        (static_cast<uint32_t>(rect->left) & align) || (static_cast<uint32_t>(rect->top) & align))
      return D3DERR_INVALIDCALL;
    x = static_cast<uint32_t>(rect->left);
    y = static_cast<uint32_t>(rect->top);
  }
  uint32_t block = Dx9DxtBlockBytes(format);
  // With 16-byte blocks and a pitch of 64, x = 8 and y = 4 give 1 * 64 + 2 * 16 = 96.
  size_t offset = block ? static_cast<size_t>(y / 4) * l.pitch + (x / 4) * block
                        : static_cast<size_t>(y) * l.pitch + x * BytesPerPixel(format);
  locked->Pitch = static_cast<int32_t>(l.pitch);
  locked->pBits = l.bytes.data() + offset;
  return D3D_OK;
}

HRESULT Dx9Texture::UnlockFace(uint32_t face, uint32_t level) {
  if (face >= faces || level >= levelCount)
    return D3DERR_INVALIDCALL;
  std::lock_guard<std::mutex> hold(lock);
  dirty[face * levelCount + level] = 1;
  return D3D_OK;
}

Dx9CubeTexture::Dx9CubeTexture(Dx9Device *device, uint32_t edge, uint32_t levels, uint32_t usage,
                               uint32_t format, uint32_t pool)
    : Dx9Texture(device, edge, edge, levels, usage, format, pool, 6) {}

HRESULT Dx9CubeTexture::LockRect(uint32_t face, uint32_t level, D3DLOCKED_RECT *locked,
                                 const RECT *rect, uint32_t) {
  // Goes straight to LockFace because the base LockRect refuses cubes.
  return LockFace(face, level, locked, rect);
}

HRESULT Dx9CubeTexture::UnlockRect(uint32_t face, uint32_t level) { return UnlockFace(face, level); }

// Surfaces

Dx9Surface::Dx9Surface(Dx9Device *device, uint32_t widthIn, uint32_t heightIn, uint32_t formatIn,
                       Kind kindIn)
    : Dx9Resource(device, D3DPOOL_DEFAULT,
                  kindIn == AUTODEPTH ? D3DUSAGE_DEPTHSTENCIL : D3DUSAGE_RENDERTARGET),
      kind(kindIn), width(widthIn), height(heightIn), format(formatIn) {}

Dx9Surface::Dx9Surface(Dx9Texture *containerIn, uint32_t levelIn)
    : Dx9Resource(containerIn->GetDevice(), containerIn->GetPool(), containerIn->GetUsage()),
      kind(LEVEL), container(containerIn), level(levelIn), width(0), height(0),
      format(containerIn->GetFormat()) {
  container->AddRef();
  D3DSURFACE_DESC desc;
  // A level out of range leaves the size at 0 x 0.
  if (container->GetLevelDesc(level, &desc) == D3D_OK) {
    width = desc.Width;
    height = desc.Height;
  }
}

Dx9Surface::~Dx9Surface() {
  // A surface destroyed while locked returns the device's buffer without writing the pixels back;
  // a level surface has borrowed none.
  if (locked && kind != LEVEL)
    ReleaseLockBuffer();
  if (container)
    container->Release();
}

HRESULT Dx9Surface::GetDesc(D3DSURFACE_DESC *desc) const {
  if (!desc)
    return D3DERR_INVALIDCALL;
  *desc = {format, D3DRTYPE_SURFACE, GetUsage(), GetPool(), width, height};
  return D3D_OK;
}

HRESULT Dx9Surface::LockRect(D3DLOCKED_RECT *out, const RECT *rect, uint32_t flags) {
  if (Dx9Hooks().lockResult != D3D_OK)
    return Dx9Hooks().lockResult;
  if (!out || locked || kind == AUTODEPTH)
    return D3DERR_INVALIDCALL;
  if (kind == LEVEL) {
    HRESULT hr = container->LockRect(level, out, rect, flags);
    // Set on success alone, so after a failed lock UnlockRect refuses and a new lock may be tried.
    locked = hr == D3D_OK;
    return hr;
  }
  RECT r = {0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
  if (rect) {
    if (rect->left < 0 || rect->top < 0 || rect->right <= rect->left || rect->bottom <= rect->top ||
        static_cast<uint32_t>(rect->right) > width || static_cast<uint32_t>(rect->bottom) > height)
      return D3DERR_INVALIDCALL;
    r = *rect;
  }
  int w = r.right - r.left, h = r.bottom - r.top;
  // The device's buffer, kept between locks; the read fills every byte.
  lockBuffer = GetDevice()->BorrowReadBackBuffer();
  if (!lockBuffer)
    lockBuffer = &pixels;
  // Sized to the rectangle, not the surface: (10, 20) to (110, 70) gives w = 100, h = 50, a pitch
  // of 400 and 20000 bytes.
  lockBuffer->resize(static_cast<size_t>(w) * h * 4);
  HRESULT hr = GetDevice()->ReadBackBuffer(r.left, r.top, w, h, lockBuffer->data(), w * 4);
  // The buffer must go back here: locked is still false, so neither UnlockRect nor the destructor
  // would return it.
  if (hr != D3D_OK) {
    ReleaseLockBuffer();
    return hr;
  }
  locked = true;
  lockedRect = r;
  // An empty copy is how UnlockRect knows the lock was read-only, so one left by an earlier lock
  // must be cleared.
  if (flags & D3DLOCK_READONLY)
    lockedCopy.clear();
  else
    lockedCopy.assign(lockBuffer->begin(), lockBuffer->end());
  out->Pitch = w * 4;
  out->pBits = lockBuffer->data();
  return D3D_OK;
}

HRESULT Dx9Surface::UnlockRect() {
  if (!locked)
    return D3DERR_INVALIDCALL;
  locked = false;
  if (kind == LEVEL)
    return container->UnlockRect(level);
  HRESULT hr = D3D_OK;
  // The write must come before ReleaseLockBuffer, which gives up the buffer it reads from. One
  // changed byte sends the whole rectangle.
  if (!lockedCopy.empty() && lockedCopy != *lockBuffer) {
    int w = lockedRect.right - lockedRect.left;
    hr = GetDevice()->WriteBackBuffer(lockedRect.left, lockedRect.top, w, lockedRect.bottom - lockedRect.top,
                                      lockBuffer->data(), w * 4);
  }
  ReleaseLockBuffer();
  return hr;
}

void Dx9Surface::ReleaseLockBuffer() {
  // The surface's own pixels are not the device's to take back, so just a borrowed buffer is
  // returned.
  if (lockBuffer != &pixels && lockBuffer)
    GetDevice()->ReturnReadBackBuffer();
  lockBuffer = nullptr;
}
