/*
 * Hands out ranges of a 16-bit index buffer for writing and keeps the start of the last range in
 * first, which draws add to their start index. Create comes first, then Lock, the writers and
 * Unlock, with one lock open at a time. Unlock clears the write pointers but keeps first and
 * nextFree.
 */
#include "Graphics/I3dIndexBuffer.h"

#include "Graphics/I3dDraw.h"
#include "Graphics/I3dRing.h"
#include "Src/Dx9KernelState.h"

I3DINDEXBUFFER::I3DINDEXBUFFER()
    : buffer(nullptr), first(-1), capacity(0), dynamic(0), lockCount(0), nextFree(0), wrap(1),
      data(nullptr), cursor(nullptr), end(nullptr) {}

I3DINDEXBUFFER::~I3DINDEXBUFFER() { Release(); }

bool I3DINDEXBUFFER::Create(bool dynamicIn, int n) {
  Release();
  dynamic = dynamicIn ? 1 : 0;
  capacity = n > 0 ? n : 0;
  first = -1;
  wrap = 1;
  nextFree = 0;
  if (!gDx9.device || capacity == 0)
    return false;
  uint32_t usage = D3DUSAGE_WRITEONLY | (dynamic ? uint32_t{D3DUSAGE_DYNAMIC} : 0u);
  // Direct3D 9 does not allow dynamic usage in the managed pool, so dynamic buffers go to the
  // default pool.
  uint32_t pool = dynamic ? uint32_t{D3DPOOL_DEFAULT} : uint32_t{D3DPOOL_MANAGED};
  if (static_cast<uint64_t>(capacity) * 2 > 0xFFFFFFFFu ||
      gDx9.device->CreateIndexBuffer(static_cast<uint32_t>(capacity) * 2, usage, D3DFMT_INDEX16, pool,
                                     &buffer) != D3D_OK)
    buffer = nullptr;
  return buffer != nullptr;
}

void I3DINDEXBUFFER::Release() {
  Unlock();
  if (buffer) {
    buffer->ReleaseUnbound();
    buffer = nullptr;
  }
  I3dForgetIndexBuffer(this);
}

uint16_t *I3DINDEXBUFFER::Lock(int n) {
  if (lockCount || n < 0 || n > capacity || !buffer)
    return nullptr;
  // May move nextFree back to 0 before it is used as the offset: in a dynamic buffer of 100 with
  // 60 taken, a request for 40 would end exactly at 100 and starts over.
  uint32_t flags = I3dRingStart(dynamic != 0, capacity, n, true, &nextFree, &wrap);
  void *bits = nullptr;
  // A size of 0 would lock to the end: ask for at least one index.
  uint32_t bytes = static_cast<uint32_t>(n > 0 ? n : 1) * 2;
  if (buffer->Lock(static_cast<uint32_t>(nextFree) * 2, bytes, &bits, flags) != D3D_OK)
    return nullptr;
  first = nextFree;
  nextFree += n;
  ++lockCount;
  data = cursor = static_cast<uint16_t *>(bits);
  end = data + n;
  return data;
}

void I3DINDEXBUFFER::Unlock() {
  if (!lockCount)
    return;
  buffer->Unlock();
  --lockCount;
  data = cursor = end = nullptr;
}

void I3DINDEXBUFFER::Put(uint16_t index) {
  // Outside a lock cursor is null, so the index is dropped just as it is past the end.
  if (cursor && cursor < end)
    *cursor++ = index;
}

void I3DINDEXBUFFER::AddTriangle(uint16_t a, uint16_t b, uint16_t c) {
  Put(a);
  Put(b);
  Put(c);
}

int I3DINDEXBUFFER::AddQuad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  // Both triangles share the a-c diagonal; the returned 2 is the number of triangles added.
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
  return 2;
}
