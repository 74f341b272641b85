// 16-bit index buffers of the drawing layer, with the vertex buffers' ring
// discipline, except that a request ending exactly at the capacity already
// starts over at 0. Writers advance the cursor and write nothing past the
// locked range.
#pragma once

#include <cstdint>

class Dx9IndexBuffer;

class I3DINDEXBUFFER {
public:
  I3DINDEXBUFFER();
  ~I3DINDEXBUFFER();
  I3DINDEXBUFFER(const I3DINDEXBUFFER &) = delete;
  I3DINDEXBUFFER &operator=(const I3DINDEXBUFFER &) = delete;

  // false (no device buffer) when the device refuses or there is none.
  bool Create(bool dynamic, int n);
  void Release();
  // The first handed-out index, or null.
  uint16_t *Lock(int n);
  uint16_t *LockAll() { return Lock(capacity); }
  void Unlock();
  void AddTriangle(uint16_t a, uint16_t b, uint16_t c);
  int AddQuad(uint16_t a, uint16_t b, uint16_t c, uint16_t d);  // 2

  Dx9IndexBuffer *buffer;
  int32_t first;  // first index of the last lock, -1 before any
  int32_t capacity;
  uint8_t dynamic;
  int32_t lockCount;
  int32_t nextFree;
  uint8_t wrap;
  uint16_t *data;
  uint16_t *cursor;

private:
  void Put(uint16_t index);
  uint16_t *end;
};
