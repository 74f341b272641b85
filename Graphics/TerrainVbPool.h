// The pool of patch vertex buffers of one terrain: entries hold static
// buffers of one size each, handed out whole and given back for reuse, so
// after the first frames changes of level cost no allocation. A full pool
// (every entry holding a buffer, none free of the size asked for) refuses.
#pragma once

#include <cstdint>

class I3DVERTEXBUFFER;
struct TERRAIN;

struct TERVBENTRY {
  I3DVERTEXBUFFER *buffer;  // null: never used
  int32_t count;            // vertices
  int32_t inUse;
};

enum { TER_VB_POOL_SIZE = 600 };

int TerVbPoolCreate(TERRAIN *terrain, int size);  // 0, -1 without memory
void TerVbPoolFree(TERRAIN *terrain);             // deletes every buffer
// Index of a free buffer of count patch vertices, made when needed; -1 when
// the pool is full or the device makes no buffer.
int TerVbAlloc(TERRAIN *terrain, int count);
void TerVbRelease(TERRAIN *terrain, int index);  // nothing for -1
I3DVERTEXBUFFER *TerVbGet(const TERRAIN *terrain, int index);
// Entries holding buffers and the sum of their vertices.
void TerVbPoolCount(const TERRAIN *terrain, int *buffers, int *vertices);
