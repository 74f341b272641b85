/*
 * Wraps one device vertex buffer that is filled in runs of vertices. Create derives stride and
 * offsets from the format flags, Lock opens a run at nextFree, the setters write fields at the
 * cursor without moving it, and Unlock ends the run. A static buffer lives in the managed pool, a
 * dynamic one in the default pool. I3dRingStart decides where the next run begins and how it is
 * locked.
 */
#include "Graphics/I3dVertexBuffer.h"

#include <cstddef>
#include <cstring>

#include "Graphics/I3dDraw.h"
#include "Graphics/I3dRing.h"
#include "Src/Dx9KernelState.h"

// Offsets follow the order Direct3D fixes for vertex fields, so the tests must not be reordered.
// VF_POSITION | VF_NORMAL | VF_TEX1 gives offsets 0, 12 and 24 and a stride of 32. An absent field
// keeps offset 0, so only the format tells whether it exists.
void I3dComputeVertexLayout(uint32_t format, I3DVERTEXLAYOUT *layout) {
  std::memset(layout, 0, sizeof(*layout));
  int32_t at = 0;
  if (format & VF_POSITION) {
    layout->positionOffset = at;
    at += 12;
    layout->fvf |= D3DFVF_XYZ;
  } else if (format & VF_POSITIONT) {
    layout->positionOffset = at;
    at += 16;
    layout->fvf |= D3DFVF_XYZRHW;
  }
  if (format & VF_NORMAL) {
    layout->normalOffset = at;
    at += 12;
    layout->fvf |= D3DFVF_NORMAL;
  }
  if (format & VF_DIFFUSE) {
    layout->diffuseOffset = at;
    at += 4;
    layout->fvf |= D3DFVF_DIFFUSE;
  }
  if (format & VF_SPECULAR) {
    layout->specularOffset = at;
    at += 4;
    layout->fvf |= D3DFVF_SPECULAR;
  }
  if (format & VF_TEX1) {
    layout->tex0Offset = at;
    at += 8;
    layout->fvf |= D3DFVF_TEX1;
  } else if (format & VF_TEX2) {
    layout->tex0Offset = at;
    layout->tex1Offset = at + 8;
    at += 16;
    layout->fvf |= D3DFVF_TEX2;
  }
  layout->stride = at;
}

size_t I3dVertexBufferBytes(uint32_t format, int capacity) {
  I3DVERTEXLAYOUT layout;
  I3dComputeVertexLayout(format, &layout);
  return capacity > 0 ? size_t(capacity) * size_t(layout.stride) : 0;
}

I3DVERTEXBUFFER::I3DVERTEXBUFFER()
    : buffer(nullptr), stride(0), fvf(0), first(-1), capacity(0), format(0), positionOffset(0),
      normalOffset(0), diffuseOffset(0), specularOffset(0), tex0Offset(0), tex1Offset(0), dynamic(0),
      locked(0), nextFree(0), wrap(1), data(nullptr), cursor(nullptr), end(nullptr) {}

I3DVERTEXBUFFER::~I3DVERTEXBUFFER() { Release(); }

bool I3DVERTEXBUFFER::Create(bool dynamicIn, uint32_t formatIn, int capacityIn) {
  // Lets an object be created again without leaking its old buffer.
  Release();
  dynamic = dynamicIn ? 1 : 0;
  format = formatIn;
  capacity = capacityIn > 0 ? capacityIn : 0;
  first = -1;
  wrap = 1;
  nextFree = 0;
  ComputeLayout();
  if (!gDx9.device || capacity == 0 || stride == 0)
    return false;
  uint32_t usage = D3DUSAGE_WRITEONLY | (dynamic ? uint32_t{D3DUSAGE_DYNAMIC} : 0u);
  uint32_t pool = dynamic ? uint32_t{D3DPOOL_DEFAULT} : uint32_t{D3DPOOL_MANAGED};
  // Multiplied in 64 bits because the device takes a 32-bit length; a larger product is refused
  // below instead of wrapping to a small buffer.
  uint64_t bytes = static_cast<uint64_t>(capacity) * static_cast<uint64_t>(stride);
  if (bytes > 0xFFFFFFFFu ||
      gDx9.device->CreateVertexBuffer(static_cast<uint32_t>(bytes), usage, fvf, pool, &buffer) != D3D_OK)
    buffer = nullptr;
  return buffer != nullptr;
}

void I3DVERTEXBUFFER::ComputeLayout() {
  I3DVERTEXLAYOUT layout;
  I3dComputeVertexLayout(format, &layout);
  stride = layout.stride;
  fvf = layout.fvf;
  positionOffset = layout.positionOffset;
  normalOffset = layout.normalOffset;
  diffuseOffset = layout.diffuseOffset;
  specularOffset = layout.specularOffset;
  tex0Offset = layout.tex0Offset;
  tex1Offset = layout.tex1Offset;
}

void I3DVERTEXBUFFER::Release() {
  // Has to come first, as Unlock still calls into the buffer.
  Unlock();
  if (buffer) {
    buffer->ReleaseUnbound();
    buffer = nullptr;
  }
  I3dForgetVertexBuffer(this);
}

bool I3DVERTEXBUFFER::Lock(int n) {
  // One lock at a time, and a run never exceeds the whole buffer.
  if (locked || n <= 0 || n > capacity || !buffer)
    return false;
  // May move nextFree, so it has to run before the byte offset is computed from it.
  uint32_t flags = I3dRingStart(dynamic != 0, capacity, n, false, &nextFree, &wrap);
  void *bits = nullptr;
  if (buffer->Lock(static_cast<uint32_t>(nextFree * stride), static_cast<uint32_t>(n * stride), &bits,
                   flags) != D3D_OK)
    return false;
  // The run is claimed only once the device lock has succeeded. With nextFree 100 and n 4, first
  // becomes 100 and the next run starts from 104.
  first = nextFree;
  nextFree += n;
  locked = 1;
  data = cursor = static_cast<uint8_t *>(bits);
  end = data + static_cast<size_t>(n) * stride;
  return true;
}

void I3DVERTEXBUFFER::Unlock() {
  if (!locked)
    return;
  buffer->Unlock();
  locked = 0;
  data = cursor = end = nullptr;
}

void I3DVERTEXBUFFER::Rewind() {
  if (locked) {
    cursor = data - static_cast<ptrdiff_t>(first) * stride;
    return;
  }
  // Outside a lock the ring returns to the state Create gives it.
  wrap = 1;
  nextFree = 0;
}

uint8_t *I3DVERTEXBUFFER::Field(uint32_t flag, int32_t offset) {
  // From the buffer's start (Rewind goes there) to the end of the lock.
  const uint8_t *begin = data ? data - static_cast<ptrdiff_t>(first) * stride : nullptr;
  // One matching bit of flag is enough, so a setter can accept either of two formats. The whole
  // vertex must fit before end; otherwise null makes the setter do nothing, without an error.
  if (!(format & flag) || !cursor || cursor < begin || cursor + stride > end)
    return nullptr;
  return cursor + offset;
}

void I3DVERTEXBUFFER::SetPosition(float x, float y, float z) {
  if (uint8_t *p = Field(VF_POSITION | VF_POSITIONT, positionOffset)) {
    const float v[3] = {x, y, z};
    std::memcpy(p, v, sizeof(v));
  }
}

void I3DVERTEXBUFFER::SetNormal(float x, float y, float z) {
  if (uint8_t *p = Field(VF_NORMAL, normalOffset)) {
    const float v[3] = {x, y, z};
    std::memcpy(p, v, sizeof(v));
  }
}

void I3DVERTEXBUFFER::SetColor(uint32_t argb) {
  if (uint8_t *p = Field(VF_DIFFUSE, diffuseOffset))
    std::memcpy(p, &argb, 4);
}

// A VF_TEX2 vertex gets only its first coordinate pair here.
void I3DVERTEXBUFFER::SetTexCoord(float u, float v) {
  if (uint8_t *p = Field(VF_TEX1 | VF_TEX2, tex0Offset)) {
    const float uv[2] = {u, v};
    std::memcpy(p, uv, sizeof(uv));
  }
}
