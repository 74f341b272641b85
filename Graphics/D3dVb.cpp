/*
 * Wraps Direct3D 9 vertex and index buffers, fills vertices one component at a time and issues
 * draws. A caller locks a range, which also points the shared gWriter at it, writes components and
 * steps with D3dVbNextVertex, unlocks, binds and draws. Each lock records its start in first, and
 * the draws add that, so they refer to the most recently locked range. Two selections are kept
 * apart: the bound buffers are what the draws use, the current ones are what the functions ending
 * in Current act on.
 */
#include "Graphics/D3dVb.h"

#include <cstdlib>
#include <cstddef>
#include <cstring>

#include "Graphics/I3dDraw.h"
#include "Graphics/I3dRing.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Src/Dx9KernelSetters.h"
#include "Src/Dx9KernelState.h"
#include "Src/SlSys.h"

namespace {

DX9VERTEXBUFFER *gBoundVb, *gCurrentVb;
DX9INDEXBUFFER *gBoundIb, *gCurrentIb;

// The immediate writer: the buffer being written, its locked range and the
// vertex at the cursor.
struct VbWriter {
  DX9VERTEXBUFFER *vb;
  uint8_t *base, *end, *cursor;
};
VbWriter gWriter;

uint32_t D3dUsage(int dynamic) { return D3DUSAGE_WRITEONLY | (dynamic ? uint32_t{D3DUSAGE_DYNAMIC} : 0u); }
// Direct3D 9 refuses dynamic usage in the managed pool, so dynamic buffers go to the default pool,
// and those must be released before a device reset.
uint32_t D3dPool(int dynamic) { return dynamic ? uint32_t{D3DPOOL_DEFAULT} : uint32_t{D3DPOOL_MANAGED}; }

// Where the writer may put a component of the vertex at the cursor, or null.
uint8_t *D3dVbField(uint32_t flag, int32_t offset) {
  // Refuses a component the format lacks and a cursor whose whole vertex would not fit in the
  // locked range, so surplus writes are dropped instead of landing outside it.
  if (!gWriter.vb || !(static_cast<uint32_t>(gWriter.vb->format) & flag) || !gWriter.cursor ||
      gWriter.cursor < gWriter.base || gWriter.cursor + gWriter.vb->stride > gWriter.end)
    return nullptr;
  return gWriter.cursor + offset;
}

void D3dVbPut(uint32_t flag, int32_t offset, const void *value, size_t size) {
  if (uint8_t *p = D3dVbField(flag, offset))
    std::memcpy(p, value, size);
}

uint32_t D3dVbChannel(float value, int shift) {
  // value must lie in 0 to 1, as a larger one carries into the next channel; the fraction is cut
  // off, so 0.5 gives 127.
  return static_cast<uint32_t>(static_cast<int32_t>(value * 255.0f)) << shift;
}

}  // namespace

// Vertex buffers

DX9VERTEXBUFFER *D3dVbCreate(int dynamic, int formatFlags, int capacity) {
  if (!gDx9.device || capacity <= 0)
    return nullptr;
  DX9VERTEXBUFFER *vb = static_cast<DX9VERTEXBUFFER *>(SlCalloc(sizeof(DX9VERTEXBUFFER)));
  if (!vb)
    return nullptr;
  vb->dynamic = dynamic;
  vb->format = formatFlags;
  vb->capacity = capacity;
  vb->first = -1;
  vb->wrap = 1;
  // The layout sets the stride that the byte size below needs; that size is formed in 64 bits to
  // catch a product too large for the call.
  D3dVbComputeLayout(vb);
  uint64_t bytes = static_cast<uint64_t>(capacity) * static_cast<uint64_t>(vb->stride);
  if (vb->stride == 0 || bytes > 0xFFFFFFFFu ||
      gDx9.device->CreateVertexBuffer(static_cast<uint32_t>(bytes), D3dUsage(dynamic), static_cast<uint32_t>(vb->fvf),
                                      D3dPool(dynamic), &vb->buffer) != D3D_OK) {
    SlFree(vb);
    return nullptr;
  }
  return vb;
}

void D3dVbComputeLayout(DX9VERTEXBUFFER *vb) {
  I3DVERTEXLAYOUT layout;
  I3dComputeVertexLayout(static_cast<uint32_t>(vb->format), &layout);
  vb->stride = layout.stride;
  vb->fvf = static_cast<int32_t>(layout.fvf);
  vb->positionOffset = layout.positionOffset;
  vb->normalOffset = layout.normalOffset;
  vb->diffuseOffset = layout.diffuseOffset;
  vb->specularOffset = layout.specularOffset;
  vb->tex0Offset = layout.tex0Offset;
  vb->tex1Offset = layout.tex1Offset;
}

int D3dVbFree(DX9VERTEXBUFFER *vb) {
  if (!vb)
    return -1;
  // Unlocking also closes the writer, and clearing the selections below keeps later draws and
  // locks off the freed record.
  if (vb->data)
    D3dVbUnlock(vb);
  vb->buffer->ReleaseUnbound();
  if (gBoundVb == vb)
    gBoundVb = nullptr;
  if (gCurrentVb == vb)
    gCurrentVb = nullptr;
  SlFree(vb);
  return 0;
}

int D3dVbLock(DX9VERTEXBUFFER *vb, int n) {
  if (!vb || vb->data || n <= 0 || n > vb->capacity)
    return -1;
  // I3dRingStart gets nextFree and wrap by address and may move them, so the lock offset is taken
  // after it. If nextFree is then 100, a lock of 4 vertices sets first = 100 and nextFree = 104,
  // and draws start at vertex 100.
  uint32_t flags = I3dRingStart(vb->dynamic != 0, vb->capacity, n, true, &vb->nextFree, &vb->wrap);
  void *bits = nullptr;
  if (vb->buffer->Lock(static_cast<uint32_t>(vb->nextFree * vb->stride), static_cast<uint32_t>(n * vb->stride),
                       &bits, flags) != D3D_OK)
    return -1;
  ++vb->lockCount;
  vb->first = vb->nextFree;
  vb->nextFree += n;
  vb->data = static_cast<uint8_t *>(bits);
  gWriter = {vb, vb->data, vb->data + static_cast<size_t>(n) * vb->stride, vb->data};
  return 0;
}

int D3dVbUnlock(DX9VERTEXBUFFER *vb) {
  if (!vb || !vb->data)
    return -1;
  vb->buffer->Unlock();
  --vb->lockCount;
  vb->data = nullptr;
  // The writer is closed whichever buffer it was on; first stays, since the draws still need it.
  gWriter = {};
  return 0;
}

int D3dVbBind(DX9VERTEXBUFFER *vb) {
  I3dForgetBoundBuffers();
  if (!vb || !gDx9.device)
    return -1;
  // The device calls are skipped for a buffer already bound, so code that changes the stream or
  // FVF by other means must call D3dVbForgetBound to have them repeated.
  if (vb != gBoundVb) {
    gDx9.device->SetFVF(static_cast<uint32_t>(vb->fvf));
    gDx9.device->SetStreamSource(0, vb->buffer, 0, static_cast<uint32_t>(vb->stride));
    gBoundVb = vb;
  }
  return 0;
}

int D3dVbRequestDiscard(DX9VERTEXBUFFER *vb) {
  if (!vb)
    return -1;
  vb->wrap = 1;
  return 0;
}

void *D3dVbGetData(const DX9VERTEXBUFFER *vb) { return vb ? vb->data : nullptr; }

void D3dVbForgetBound() {
  gBoundVb = nullptr;
  gBoundIb = nullptr;
}

void D3dVbSetCurrent(DX9VERTEXBUFFER *vb) { gCurrentVb = vb; }
int D3dVbLockCurrent(int n) { return D3dVbLock(gCurrentVb, n); }
int D3dVbUnlockCurrent() { return D3dVbUnlock(gCurrentVb); }
int D3dVbBindCurrent() { return D3dVbBind(gCurrentVb); }

// Immediate writer

void D3dVbSeek(int vertex) {
  if (gWriter.vb)
    gWriter.cursor = gWriter.base + static_cast<ptrdiff_t>(vertex) * gWriter.vb->stride;
}

// Reopens the writer on a buffer that is still locked, for instance after another lock took the
// writer over; the range is recovered from first and nextFree.
void D3dVbBeginWrite(DX9VERTEXBUFFER *vb, int vertex) {
  gWriter = {};
  if (!vb || !vb->data)
    return;
  int locked = vb->nextFree - vb->first;
  gWriter = {vb, vb->data, vb->data + static_cast<size_t>(locked) * vb->stride, vb->data};
  D3dVbSeek(vertex);
}

void D3dVbNextVertex() {
  if (gWriter.vb && gWriter.cursor)
    gWriter.cursor += gWriter.vb->stride;
}

void D3dVbPosition(float x, float y, float z) {
  const float v[3] = {x, y, z};
  if (gWriter.vb)
    D3dVbPut(VF_POSITION | VF_POSITIONT, gWriter.vb->positionOffset, v, sizeof(v));
}

void D3dVbPositionV(const VECTOR3 *v) { D3dVbPosition(v->x, v->y, v->z); }

void D3dVbNormal(float x, float y, float z) {
  const float v[3] = {x, y, z};
  if (gWriter.vb)
    D3dVbPut(VF_NORMAL, gWriter.vb->normalOffset, v, sizeof(v));
}

void D3dVbNormalV(const VECTOR3 *v) { D3dVbNormal(v->x, v->y, v->z); }

void D3dVbColor(float r, float g, float b) {
  D3dVbColorArgb(0xFF000000u | D3dVbChannel(r, 16) | D3dVbChannel(g, 8) | D3dVbChannel(b, 0));
}

// Alpha comes first in the arguments, unlike the order in the name.
void D3dVbColorRgba(float alpha, float red, float green, float blue) {
  D3dVbColorArgb(D3dVbChannel(alpha, 24) | D3dVbChannel(red, 16) | D3dVbChannel(green, 8) |
                 D3dVbChannel(blue, 0));
}

void D3dVbColorArgb(uint32_t argb) {
  if (gWriter.vb)
    D3dVbPut(VF_DIFFUSE, gWriter.vb->diffuseOffset, &argb, sizeof(argb));
}

void D3dVbTexCoord(float u, float v) {
  const float uv[2] = {u, v};
  if (gWriter.vb)
    D3dVbPut(VF_TEX1 | VF_TEX2, gWriter.vb->tex0Offset, uv, sizeof(uv));
}

void D3dVbTexCoordV(const float *uv) { D3dVbTexCoord(uv[0], uv[1]); }

void D3dVbTexCoord2(float u, float v) {
  const float uv[2] = {u, v};
  // The second pair exists only with two pairs and without one.
  if (gWriter.vb && !(gWriter.vb->format & VF_TEX1))
    D3dVbPut(VF_TEX2, gWriter.vb->tex1Offset, uv, sizeof(uv));
}

// Draws

int D3dDrawPrimitive(uint32_t type, int count) { return D3dDrawPrimitiveAt(type, 0, count); }

int D3dDrawPrimitiveAt(uint32_t type, int first, int count) {
  D3dDrawHook();
  if (gDx9.device && gBoundVb)
    gDx9.device->DrawPrimitive(type, static_cast<uint32_t>(gBoundVb->first + first), static_cast<uint32_t>(count));
  return 0;
}

int D3dDrawIndexed(uint32_t type, int count, int numVertices) {
  // Turns a vertex count into an inclusive range: 4 vertices become 0 to 3, which
  // D3dDrawIndexedRange counts as 3 - 0 + 1 = 4.
  return D3dDrawIndexedRange(type, count, 0, numVertices - 1, 0);
}

int D3dDrawIndexedAt(uint32_t type, int count, int numVertices, int start) {
  return D3dDrawIndexedRange(type, count, 0, numVertices - 1, start);
}

int D3dDrawIndexedRange(uint32_t type, int count, int minIndex, int maxIndex, int start) {
  D3dDrawHook();
  // The base vertex is 0, so indices count from the start of the vertex buffer and do not follow
  // its first; only start is relative to the last index lock.
  if (gDx9.device && gBoundIb)
    gDx9.device->DrawIndexedPrimitive(type, 0, static_cast<uint32_t>(minIndex),
                                      static_cast<uint32_t>(maxIndex - minIndex + 1),
                                      static_cast<uint32_t>(gBoundIb->first + start), static_cast<uint32_t>(count));
  return 0;
}

// Index buffers

DX9INDEXBUFFER *D3dIbCreate(int dynamic, int capacity) {
  if (!gDx9.device || capacity <= 0 || capacity > 0x7FFFFFFF / 2)
    return nullptr;
  DX9INDEXBUFFER *ib = static_cast<DX9INDEXBUFFER *>(SlCalloc(sizeof(DX9INDEXBUFFER)));
  if (!ib)
    return nullptr;
  ib->dynamic = dynamic;
  ib->capacity = capacity;
  ib->first = -1;
  ib->wrap = 1;
  if (gDx9.device->CreateIndexBuffer(static_cast<uint32_t>(capacity) * 2, D3dUsage(dynamic), D3DFMT_INDEX16,
                                     D3dPool(dynamic), &ib->buffer) != D3D_OK) {
    SlFree(ib);
    return nullptr;
  }
  return ib;
}

int D3dIbFree(DX9INDEXBUFFER *ib) {
  if (!ib)
    return -1;
  if (ib->locked)
    D3dIbUnlock(ib);
  ib->buffer->ReleaseUnbound();
  if (gBoundIb == ib)
    gBoundIb = nullptr;
  if (gCurrentIb == ib)
    gCurrentIb = nullptr;
  SlFree(ib);
  return 0;
}

// Works like D3dVbLock but leaves gWriter alone: the caller writes through the returned pointer,
// which is valid until D3dIbUnlock.
uint16_t *D3dIbLock(DX9INDEXBUFFER *ib, int n) {
  if (!ib || ib->locked || n <= 0 || n > ib->capacity)
    return nullptr;
  uint32_t flags = I3dRingStart(ib->dynamic != 0, ib->capacity, n, true, &ib->nextFree, &ib->wrap);
  void *bits = nullptr;
  if (ib->buffer->Lock(static_cast<uint32_t>(ib->nextFree) * 2, static_cast<uint32_t>(n) * 2, &bits, flags) != D3D_OK)
    return nullptr;
  ib->locked = 1;
  ib->first = ib->nextFree;
  ib->nextFree += n;
  ib->data = static_cast<uint16_t *>(bits);
  return ib->data;
}

int D3dIbUnlock(DX9INDEXBUFFER *ib) {
  if (!ib || !ib->locked)
    return -1;
  ib->buffer->Unlock();
  ib->locked = 0;
  ib->data = nullptr;
  return 0;
}

int D3dIbBind(DX9INDEXBUFFER *ib) {
  I3dForgetBoundBuffers();
  return D3dIbBindChecked(ib);
}

int D3dIbRequestDiscard(DX9INDEXBUFFER *ib) {
  if (!ib)
    return -1;
  ib->wrap = 1;
  return 0;
}

// Unlike D3dVbBind, this sends the buffer to the device on each call; it also omits the
// I3dForgetBoundBuffers call that D3dIbBind makes first.
int D3dIbBindChecked(DX9INDEXBUFFER *ib) {
  if (!ib || !gDx9.device)
    return -1;
  gBoundIb = ib;
  gDx9.device->SetIndices(ib->buffer);
  return 0;
}

// With no current buffer the three calls below fail through the null checks of the functions they
// forward to.
void D3dIbSetCurrent(DX9INDEXBUFFER *ib) { gCurrentIb = ib; }
uint16_t *D3dIbLockCurrent(int n) { return D3dIbLock(gCurrentIb, n); }
int D3dIbUnlockCurrent() { return D3dIbUnlock(gCurrentIb); }
int D3dIbBindCurrent() { return D3dIbBind(gCurrentIb); }
