// Resources of the Direct3D 9 stand-in: vertex and index buffers, textures
// and surfaces. All are CPU-backed: creating and locking them touches memory
// only, so the model-loading worker may make them; GL objects are made on the
// window thread when a back end first binds them. Reference counted as in
// Direct3D; each holds a reference on its device, and default-pool ones are
// counted by the device for the reset rule.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/d3d9/Dx9Types.h"

class Dx9Device;
class Dx9Surface;

// A fixed-size block of resource memory that starts zeroed, as new resource
// memory reads. A large block is mapped from the system with all its pages
// made in one call: zero without a clearing pass, and no fault per page when
// a loader then fills it. It is charged to the creating thread's payer
// (platform/sys/PlatHeap.h) with what the back end keeps of it besides (the
// GL's own copy) until it goes. Empty when the memory cannot be had or the
// payer refused it.
class Dx9ZeroedBytes {
public:
  Dx9ZeroedBytes() = default;
  Dx9ZeroedBytes(size_t n, size_t heldByBackEnd);
  ~Dx9ZeroedBytes();
  Dx9ZeroedBytes(const Dx9ZeroedBytes &) = delete;
  Dx9ZeroedBytes &operator=(const Dx9ZeroedBytes &) = delete;
  uint8_t *data() const { return block; }
  size_t size() const { return count; }
  bool empty() const { return count == 0; }

private:
  uint8_t *block = nullptr;
  size_t count = 0;
  bool mapped = false;
  size_t charged = 0;
};

// Bytes of the blocks mapped from the system that live now: memory the
// process holds outside its heap, for a measure of all it holds.
size_t Dx9ZeroedBytesMapped();

class Dx9Resource {
public:
  uint32_t AddRef();
  uint32_t Release();
  // The owner lets go: the device's bindings of it (which, as Direct3D's,
  // hold a reference until the next bind) are dropped first, so what it
  // holds goes with the owner. Window thread.
  uint32_t ReleaseUnbound();
  Dx9Device *GetDevice() const { return device; }
  uint32_t GetPool() const { return pool; }
  uint32_t GetUsage() const { return usage; }

protected:
  Dx9Resource(Dx9Device *device, uint32_t pool, uint32_t usage);
  virtual ~Dx9Resource();

private:
  std::atomic<uint32_t> refs{1};
  Dx9Device *device;
  uint32_t pool;
  uint32_t usage;
};

// Bytes of a vertex or index buffer.
class Dx9Buffer : public Dx9Resource {
public:
  ~Dx9Buffer() override;
  // size 0 locks from offset to the end.
  HRESULT Lock(uint32_t offset, uint32_t size, void **data, uint32_t flags);
  HRESULT Unlock();
  uint32_t GetSize() const { return static_cast<uint32_t>(bytes.size()); }
  const uint8_t *Data() const { return bytes.data(); }
  bool HasStorage() const { return !bytes.empty(); }
  // The flags of the last lock (discard, no-overwrite), for tests of ring use.
  uint32_t GetLastLockFlags() const { return lastLockFlags; }
  // Written once and drawn many times: a back end may keep a copy of it.
  bool IsStatic() const { return (GetUsage() & D3DUSAGE_DYNAMIC) == 0; }

  // For back ends, on the window thread: the GL name (0 = none yet), and
  // whether the bytes may have changed since the last take (every lock
  // counts as a change; any thread may lock).
  uint32_t backendName = 0;
  bool TakeChanged() { return changed.exchange(false); }

protected:
  Dx9Buffer(Dx9Device *device, uint32_t size, uint32_t pool, uint32_t usage);

private:
  Dx9ZeroedBytes bytes;
  uint32_t lastLockFlags = 0;
  std::atomic<bool> changed{true};
};

class Dx9VertexBuffer : public Dx9Buffer {
public:
  Dx9VertexBuffer(Dx9Device *device, uint32_t size, uint32_t usage, uint32_t fvf, uint32_t pool);
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC *desc) const;

private:
  uint32_t fvf;
};

class Dx9IndexBuffer : public Dx9Buffer {
public:
  Dx9IndexBuffer(Dx9Device *device, uint32_t size, uint32_t usage, uint32_t format, uint32_t pool);
  HRESULT GetDesc(D3DINDEXBUFFER_DESC *desc) const;
  uint32_t GetFormat() const { return format; }

private:
  uint32_t format;
};

// A 2-D or cube texture with its mip levels in CPU memory. Formats: 32-bit
// A8R8G8B8 / X8R8G8B8, 16-bit R5G6B5, X1R5G5B5, A1R5G5B5, A4R4G4B4, 8-bit A8
// and L8, and DXT1-DXT5 (pitch = one row of 4x4 blocks; rectangles locked
// on block bounds). Every other format is refused at creation.
// Render targets (A8R8G8B8 / X8R8G8B8) and depth textures (D24S8) live in
// the default pool and are drawn into by the back end: their locks are
// read-only and read the drawn level back (Direct3D refuses them outright).
class Dx9Texture : public Dx9Resource {
public:
  Dx9Texture(Dx9Device *device, uint32_t width, uint32_t height, uint32_t levels,
             uint32_t usage, uint32_t format, uint32_t pool, uint32_t faces = 1);
  ~Dx9Texture() override;
  uint32_t GetLevelCount() const { return levelCount; }
  HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC *desc) const;
  // rect null locks the whole level.
  HRESULT LockRect(uint32_t level, D3DLOCKED_RECT *locked, const RECT *rect, uint32_t flags);
  HRESULT UnlockRect(uint32_t level);
  uint32_t GetFormat() const { return format; }
  bool IsCube() const { return faces == 6; }
  // Drawn into by the back end (render-target or depth-stencil usage).
  bool IsTarget() const { return (GetUsage() & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) != 0; }
  // A view of one level of a 2-D texture, holding a reference on it.
  HRESULT GetSurfaceLevel(uint32_t level, Dx9Surface **out);

  // Whether a plain texture of the format can be made.
  static bool FormatSupported(uint32_t format);
  // Whether a texture of the format, usage and pool can be made.
  static bool UsageSupported(uint32_t format, uint32_t usage, uint32_t pool);
  // Bytes of one pixel; 0 for block-compressed and unknown formats.
  static uint32_t BytesPerPixel(uint32_t format);
  // Bytes of one row of pixels, or of one row of 4x4 blocks.
  static uint32_t RowPitch(uint32_t format, uint32_t width);
  // Rows of pixels, or rows of blocks, of a level.
  static uint32_t RowCount(uint32_t format, uint32_t height);
  // False when the level memory could not be had.
  bool HasStorage() const { return !storage.empty(); }

  // For back ends, on the window thread: the GL name (0 = none yet) and the
  // levels changed since the last upload. A level's bytes lie in the
  // texture's one block, face by face and level by level.
  struct Bytes {
    uint8_t *start;
    size_t count;
    uint8_t *data() const { return start; }
    size_t size() const { return count; }
  };
  struct Level {
    uint32_t width, height, pitch;
    Bytes bytes;
  };
  uint32_t backendName = 0;
  // The sampler states the back end last gave this texture's GL object.
  bool samplerSent = false;
  uint32_t samplerStates[DX9_SAMPLER_STATES] = {};
  bool NeedsUpload() {
    std::lock_guard<std::mutex> hold(lock);
    for (uint8_t level : dirty)
      if (level)
        return true;
    return false;
  }
  // Calls fn(face, level index, level) for each level changed since the last call.
  template <typename Fn> void TakeDirtyLevels(Fn fn) {
    std::lock_guard<std::mutex> hold(lock);
    for (uint32_t i = 0; i < levels.size(); ++i)
      if (dirty[i])
        fn(i / levelCount, i % levelCount, levels[i]);
    dirty.assign(levels.size(), 0);
  }
  // Calls fn(level, dirty flag) on one level of a 2-D texture under its
  // lock; a non-zero flag means the CPU bytes are newer than the back end's.
  template <typename Fn> void WithLevel(uint32_t index, Fn fn) {
    std::lock_guard<std::mutex> hold(lock);
    if (index < levelCount)
      fn(levels[index], dirty[index]);
  }

protected:
  HRESULT LockFace(uint32_t face, uint32_t level, D3DLOCKED_RECT *locked, const RECT *rect);
  HRESULT UnlockFace(uint32_t face, uint32_t level);

private:
  uint32_t format;
  uint32_t faces;
  uint32_t levelCount;
  std::vector<Level> levels;  // face by face
  size_t backEndBytes;        // the back end's copy of storage
  Dx9ZeroedBytes storage;     // every level of every face, laid out after levels
  std::vector<uint8_t> dirty;
  std::mutex lock;
};

// A cube texture: six square faces in Direct3D's order +X, -X, +Y, -Y, +Z, -Z.
class Dx9CubeTexture : public Dx9Texture {
public:
  Dx9CubeTexture(Dx9Device *device, uint32_t edge, uint32_t levels, uint32_t usage,
                 uint32_t format, uint32_t pool);
  HRESULT LockRect(uint32_t face, uint32_t level, D3DLOCKED_RECT *locked, const RECT *rect,
                   uint32_t flags);
  HRESULT UnlockRect(uint32_t face, uint32_t level);
};

// A surface: the back buffer, the automatic depth buffer, or one level of a
// 2-D texture. Locking the back buffer reads its pixels back (A8R8G8B8 or
// X8R8G8B8 rows, top row first) through the device's back end; a level
// locks as its texture does; the automatic depth buffer cannot be locked.
class Dx9Surface : public Dx9Resource {
public:
  enum Kind { BACKBUFFER, AUTODEPTH, LEVEL };
  Dx9Surface(Dx9Device *device, uint32_t width, uint32_t height, uint32_t format,
             Kind kind = BACKBUFFER);
  // Holds a reference on the texture while it lives.
  Dx9Surface(Dx9Texture *container, uint32_t level);
  ~Dx9Surface() override;
  Kind GetKind() const { return kind; }
  Dx9Texture *GetContainer() const { return container; }
  uint32_t GetLevel() const { return level; }
  HRESULT GetDesc(D3DSURFACE_DESC *desc) const;
  HRESULT LockRect(D3DLOCKED_RECT *locked, const RECT *rect, uint32_t flags);
  HRESULT UnlockRect();

private:
  void ReleaseLockBuffer();

  Kind kind;
  Dx9Texture *container = nullptr;
  uint32_t level = 0;
  uint32_t width, height, format;
  std::vector<uint8_t> pixels;               // when the device's buffer is lent out
  std::vector<uint8_t> *lockBuffer = nullptr;  // the locked back-buffer pixels
  bool locked = false;
  // A back-buffer lock that is not read-only puts its bytes back at the
  // unlock when the caller changed them (reads alone cost no write).
  RECT lockedRect{};
  std::vector<uint8_t> lockedCopy;
};
