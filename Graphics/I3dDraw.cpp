/*
 * Remembers which vertex and index buffer are bound and issues draws relative to them. A caller
 * binds first, then draws; a draw without a device or the needed binding returns -1. The forget
 * functions drop the memory so that the next bind reaches the device again.
 */
#include "Graphics/I3dDraw.h"

#include "Graphics/D3dVb.h"
#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Src/Dx9KernelSetters.h"
#include "Src/Dx9KernelState.h"

namespace {
I3DVERTEXBUFFER *gBoundVertices;
I3DINDEXBUFFER *gBoundIndices;
}  // namespace

void I3dBindBuffers(I3DVERTEXBUFFER *vertices, I3DINDEXBUFFER *indices) {
  if (!gDx9.device)
    return;
  // Null leaves the present binding in place. The vertex format travels with the stream, so both
  // are set together.
  if (vertices && vertices != gBoundVertices) {
    gBoundVertices = vertices;
    gDx9.device->SetFVF(vertices->fvf);
    gDx9.device->SetStreamSource(0, vertices->buffer, 0, static_cast<uint32_t>(vertices->stride));
    D3dVbForgetBound();
  }
  if (indices) {
    gBoundIndices = indices;
    gDx9.device->SetIndices(indices->buffer);
    D3dVbForgetBound();
  }
}

int I3dDrawPrimitive(uint32_t type, int count, int startVertex) {
  D3dDrawHook();
  if (!gDx9.device || !gBoundVertices)
    return -1;
  // With first at 120, startVertex 4 begins at vertex 124 of the device buffer.
  gDx9.device->DrawPrimitive(type, static_cast<uint32_t>(gBoundVertices->first + startVertex),
                             static_cast<uint32_t>(count));
  return 0;
}

int I3dDrawIndexedPrimitive(uint32_t type, int count, int startIndex, int baseVertex, int minIndex,
                            int numVertices) {
  D3dDrawHook();
  if (!gDx9.device || !gBoundVertices || !gBoundIndices)
    return -1;
  gDx9.device->DrawIndexedPrimitive(type, gBoundVertices->first + baseVertex, static_cast<uint32_t>(minIndex),
                                    static_cast<uint32_t>(numVertices),
                                    static_cast<uint32_t>(gBoundIndices->first + startIndex),
                                    static_cast<uint32_t>(count));
  return 0;
}

void I3dForgetBoundBuffers() {
  gBoundVertices = nullptr;
  gBoundIndices = nullptr;
}

void I3dForgetVertexBuffer(const I3DVERTEXBUFFER *vertices) {
  // Buffers are compared by address: a stale pointer would let a new buffer at the same address
  // pass as already bound.
  if (gBoundVertices == vertices)
    gBoundVertices = nullptr;
}

void I3dForgetIndexBuffer(const I3DINDEXBUFFER *indices) {
  if (gBoundIndices == indices)
    gBoundIndices = nullptr;
}
