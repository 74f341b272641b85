// Binding and drawing with the drawing layer's buffers. The vertex buffer
// last bound is remembered so binding it again makes no device call; the
// index buffer is set every time one is given. Draws are based at the
// buffers' last locks. The kernel's own buffers (D3dVb.h) bind directly on
// the device: each side forgets the other's binding when it binds.
#pragma once

#include <cstdint>

class I3DVERTEXBUFFER;
class I3DINDEXBUFFER;

void I3dBindBuffers(I3DVERTEXBUFFER *vertices, I3DINDEXBUFFER *indices);
// From the bound vertex buffer's first + start vertex; 0, -1 without one.
int I3dDrawPrimitive(uint32_t type, int count, int startVertex);
// Base vertex = bound vertex buffer's first + baseVertex, start index =
// bound index buffer's first + startIndex.
int I3dDrawIndexedPrimitive(uint32_t type, int count, int startIndex, int baseVertex, int minIndex,
                            int numVertices);
void I3dForgetBoundBuffers();
// Releasing buffers forget themselves as bound.
void I3dForgetVertexBuffer(const I3DVERTEXBUFFER *vertices);
void I3dForgetIndexBuffer(const I3DINDEXBUFFER *indices);
