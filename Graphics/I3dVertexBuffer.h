// Vertex buffers of the drawing layer: a device buffer with its own vertex
// layout, handing out space with a ring discipline. A dynamic buffer is
// filled front to back with no-overwrite locks and discarded and restarted
// only when a request no longer fits; a static buffer always locks from
// vertex 0. One lock at a time; draw after Unlock, based at `first`.
// Writers act on the vertex at the cursor and never advance it; they write
// nothing when the buffer is not locked, when the cursor has left the locked
// range or when the format lacks the component.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Src/MathVec3.h"

class Dx9VertexBuffer;

// Vertex-format flags
enum : uint32_t {
  VF_POSITION = 0x1,
  VF_NORMAL = 0x2,
  VF_DIFFUSE = 0x4,
  VF_SPECULAR = 0x8,
  VF_POSITIONT = 0x10,  // only without VF_POSITION
  VF_TEX1 = 0x20,
  VF_TEX2 = 0x40,       // only without VF_TEX1
};

// Components one after another without padding, in the order of the flags.
struct I3DVERTEXLAYOUT {
  int32_t stride;
  uint32_t fvf;
  int32_t positionOffset, normalOffset, diffuseOffset, specularOffset, tex0Offset, tex1Offset;
};
void I3dComputeVertexLayout(uint32_t format, I3DVERTEXLAYOUT *layout);
// The bytes of a buffer of capacity vertices of that format.
size_t I3dVertexBufferBytes(uint32_t format, int capacity);

class I3DVERTEXBUFFER {
public:
  I3DVERTEXBUFFER();
  ~I3DVERTEXBUFFER();
  I3DVERTEXBUFFER(const I3DVERTEXBUFFER &) = delete;
  I3DVERTEXBUFFER &operator=(const I3DVERTEXBUFFER &) = delete;

  // Dynamic: write-only and dynamic usage in the default pool; static:
  // write-only in the managed pool. false (no device buffer) when the
  // device refuses or there is no device.
  bool Create(bool dynamic, uint32_t format, int capacity);
  void ComputeLayout();
  // Unlocks, releases the device buffer and forgets it as bound.
  void Release();

  bool Lock(int n);
  bool LockAll() { return Lock(capacity); }
  void Unlock();
  // Locked: the cursor back to vertex 0 of the buffer (static buffers).
  // Unlocked: the next dynamic lock discards.
  void Rewind();

  uint32_t GetFormat() const { return format; }
  bool IsLocked() const { return locked != 0; }
  uint8_t *GetData() const { return data; }
  int GetStride() const { return stride; }

  void NextVertex() { cursor += stride; }
  void SetPosition(float x, float y, float z);
  void SetPositionV(const VECTOR3 *v) { SetPosition(v->x, v->y, v->z); }
  void SetNormal(float x, float y, float z);
  void SetNormalV(const VECTOR3 *v) { SetNormal(v->x, v->y, v->z); }
  void SetColor(uint32_t argb);
  void SetTexCoord(float u, float v);

  Dx9VertexBuffer *buffer;
  int32_t stride;
  uint32_t fvf;
  int32_t first;  // first vertex of the last lock, -1 before any
  int32_t capacity;
  uint32_t format;
  int32_t positionOffset, normalOffset, diffuseOffset, specularOffset, tex0Offset, tex1Offset;
  uint8_t dynamic;
  uint8_t locked;
  int32_t nextFree;
  uint8_t wrap;
  uint8_t *data;
  uint8_t *cursor;

private:
  // Where the vertex at the cursor holds the component, or null.
  uint8_t *Field(uint32_t flag, int32_t offset);
  uint8_t *end;  // end of the locked range
};
