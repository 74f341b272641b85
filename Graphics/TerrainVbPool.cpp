/*
 * Keeps a terrain's patch vertex buffers in a fixed table scanned from the front, where callers
 * hold an index and a buffer, once made, stays in its entry until the whole pool is freed.
 */
#include "Graphics/TerrainVbPool.h"

#include "Graphics/I3dVertexBuffer.h"
#include "Graphics/Terrain.h"
#include "Src/SlSys.h"

int TerVbPoolCreate(TERRAIN *terrain, int size) {
  terrain->vbPool = (TERVBENTRY *)SlMalloc(sizeof(TERVBENTRY) * size);
  if (!terrain->vbPool) return -1;
  // A null buffer marks an entry as never used, which TerVbAlloc relies on.
  SlMemZero(terrain->vbPool, sizeof(TERVBENTRY) * size);
  terrain->vbPoolSize = size;
  return 0;
}

void TerVbPoolFree(TERRAIN *terrain) {
  for (int k = 0; k < terrain->vbPoolSize; k++) delete terrain->vbPool[k].buffer;
  SlFree(terrain->vbPool);
  terrain->vbPool = nullptr;
  terrain->vbPoolSize = 0;
}

int TerVbAlloc(TERRAIN *terrain, int count) {
  for (int k = 0; k < terrain->vbPoolSize; k++) {
    TERVBENTRY *entry = &terrain->vbPool[k];
    // Entries fill in order and none is emptied singly, so the first empty one proves no free
    // buffer of this size lies further on.
    if (!entry->buffer) {
      I3DVERTEXBUFFER *buffer = new I3DVERTEXBUFFER();
      if (!buffer->Create(false, VF_POSITION | VF_NORMAL | VF_TEX1, count)) {
        // The entry stays empty, so a later call tries it again.
        delete buffer;
        return -1;
      }
      entry->buffer = buffer;
      entry->count = count;
      entry->inUse = 1;
      return k;
    }
    if (entry->count == count && !entry->inUse) {
      entry->inUse = 1;
      return k;
    }
  }
  return -1;
}

void TerVbRelease(TERRAIN *terrain, int index) {
  if (index >= 0 && index < terrain->vbPoolSize) terrain->vbPool[index].inUse = 0;
}

I3DVERTEXBUFFER *TerVbGet(const TERRAIN *terrain, int index) {
  if (index < 0 || index >= terrain->vbPoolSize) return nullptr;
  return terrain->vbPool[index].buffer;
}

void TerVbPoolCount(const TERRAIN *terrain, int *buffers, int *vertices) {
  *buffers = *vertices = 0;
  for (int k = 0; k < terrain->vbPoolSize; k++) {
    if (!terrain->vbPool[k].buffer) continue;
    ++*buffers;
    *vertices += terrain->vbPool[k].count;
  }
}
