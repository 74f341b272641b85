// The device kernel's own vertex and index buffers, with an immediate writer
// that fills one vertex at a time, and draws from the bound kernel buffers.
// Ring rule: a lock that reaches or passes the capacity starts over at 0
// (dynamic: with discard; static buffers always lock from 0). Format flags
// are the drawing layer's VF_* bits. The writer writes only into the locked
// range of the buffer being written and only components its format has.
// Window thread only; the writer's state is global.
#pragma once

#include <cstdint>

#include "Src/MathVec3.h"

class Dx9VertexBuffer;
class Dx9IndexBuffer;

struct DX9VERTEXBUFFER {
  int32_t dynamic;
  int32_t format;
  int32_t fvf;
  int32_t capacity;
  int32_t lockCount;
  int32_t first;  // first vertex of the last lock, -1 before any
  int32_t nextFree;
  int32_t wrap;
  int32_t stride;
  uint8_t *data;  // null when unlocked
  Dx9VertexBuffer *buffer;
  int32_t positionOffset, normalOffset, diffuseOffset, specularOffset, tex0Offset, tex1Offset;
};

struct DX9INDEXBUFFER {
  int32_t dynamic;
  int32_t capacity;
  int32_t locked;
  int32_t first;
  int32_t nextFree;
  int32_t wrap;
  uint16_t *data;
  Dx9IndexBuffer *buffer;
};

// Vertex buffers. Create gives null when the device refuses the buffer.
DX9VERTEXBUFFER *D3dVbCreate(int dynamic, int formatFlags, int capacity);
void D3dVbComputeLayout(DX9VERTEXBUFFER *vb);
int D3dVbFree(DX9VERTEXBUFFER *vb);
int D3dVbLock(DX9VERTEXBUFFER *vb, int n);  // 0 or -1; the writer is then at its first vertex
int D3dVbUnlock(DX9VERTEXBUFFER *vb);       // -1 when not locked
int D3dVbBind(DX9VERTEXBUFFER *vb);
// The next lock starts over at 0 (with discard when dynamic); -1 for null.
int D3dVbRequestDiscard(DX9VERTEXBUFFER *vb);
// The locked data, or null when not locked.
void *D3dVbGetData(const DX9VERTEXBUFFER *vb);
void D3dVbForgetBound();
void D3dVbSetCurrent(DX9VERTEXBUFFER *vb);
int D3dVbLockCurrent(int n);
int D3dVbUnlockCurrent();
int D3dVbBindCurrent();

// Immediate writer
void D3dVbSeek(int vertex);
void D3dVbBeginWrite(DX9VERTEXBUFFER *vb, int vertex);
void D3dVbNextVertex();
void D3dVbPosition(float x, float y, float z);
void D3dVbPositionV(const VECTOR3 *v);
void D3dVbNormal(float x, float y, float z);
void D3dVbNormalV(const VECTOR3 *v);
// Channels times 255, truncated, not clamped; alpha 255.
void D3dVbColor(float r, float g, float b);
void D3dVbColorRgba(float alpha, float red, float green, float blue);
void D3dVbColorArgb(uint32_t argb);
void D3dVbTexCoord(float u, float v);
void D3dVbTexCoordV(const float *uv);
void D3dVbTexCoord2(float u, float v);

// Draws from the bound kernel buffers, based at their last locks; 0.
int D3dDrawPrimitive(uint32_t type, int count);
int D3dDrawPrimitiveAt(uint32_t type, int first, int count);
int D3dDrawIndexed(uint32_t type, int count, int numVertices);
// The same, start indices after the index buffer's last lock.
int D3dDrawIndexedAt(uint32_t type, int count, int numVertices, int start);
// Vertices minIndex..maxIndex, start indices after the last lock.
int D3dDrawIndexedRange(uint32_t type, int count, int minIndex, int maxIndex, int start);

// Index buffers (16-bit)
DX9INDEXBUFFER *D3dIbCreate(int dynamic, int capacity);
int D3dIbFree(DX9INDEXBUFFER *ib);
uint16_t *D3dIbLock(DX9INDEXBUFFER *ib, int n);
int D3dIbUnlock(DX9INDEXBUFFER *ib);
int D3dIbBind(DX9INDEXBUFFER *ib);
int D3dIbRequestDiscard(DX9INDEXBUFFER *ib);
// Binds without making the drawing layer forget its buffers; -1 for null.
int D3dIbBindChecked(DX9INDEXBUFFER *ib);
void D3dIbSetCurrent(DX9INDEXBUFFER *ib);
uint16_t *D3dIbLockCurrent(int n);
int D3dIbUnlockCurrent();
int D3dIbBindCurrent();
