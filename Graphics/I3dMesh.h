// An indexed triangle list: one vertex buffer and one 16-bit index buffer
// (owned unless attached or shared), with counts and a bounding box. Copies
// between meshes (AppendTo, AppendTransformed, Clone) move whole buffers, so
// they are refused when the destination lacks room or has another vertex
// layout, and for meshes whose index buffer is shared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dVertexBuffer.h"
#include "Src/MathBox3.h"

class I3DMESH {
public:
  I3DMESH();
  ~I3DMESH();
  I3DMESH(const I3DMESH &) = delete;
  I3DMESH &operator=(const I3DMESH &) = delete;

  // Static buffers of vertexCount vertices and 3 x triangleCount indices;
  // false when either cannot be made, a refused allocation too (the mesh
  // then has no buffers).
  bool Create(uint32_t format, int vertexCount, int triangleCount);
  // A static vertex buffer of its own and an index buffer shared with other
  // meshes (held until this mesh goes), whose first 3 x triangleCount
  // indices it draws; false as Create.
  bool CreateSharingIndices(uint32_t format, int vertexCount, int triangleCount,
                            const std::shared_ptr<I3DINDEXBUFFER> &indices);
  // Uses the buffers without owning them.
  void Attach(I3DVERTEXBUFFER *vertices, I3DINDEXBUFFER *indices);
  void FreeBuffers();

  // Both buffers whole; false (nothing locked) when either refuses.
  bool Lock();
  void Unlock();
  bool LockVertices(int n) { return vertexBuffer && vertexBuffer->Lock(n); }
  bool LockAllVertices() { return vertexBuffer && vertexBuffer->LockAll(); }
  void UnlockVertices() {
    if (vertexBuffer)
      vertexBuffer->Unlock();
  }
  uint16_t *LockIndices(int n) { return indexBuffer ? indexBuffer->Lock(n) : nullptr; }
  uint16_t *LockAllIndices() { return indexBuffer ? indexBuffer->LockAll() : nullptr; }
  void UnlockIndices() {
    if (indexBuffer)
      indexBuffer->Unlock();
  }

  void NextVertex() { vertexBuffer->NextVertex(); }
  void SetPosition(float x, float y, float z) { vertexBuffer->SetPosition(x, y, z); }
  void SetPositionV(const VECTOR3 *v) { vertexBuffer->SetPositionV(v); }
  void SetNormal(float x, float y, float z) { vertexBuffer->SetNormal(x, y, z); }
  void SetTexCoord(float u, float v) { vertexBuffer->SetTexCoord(u, v); }
  void AddTriangle(uint16_t a, uint16_t b, uint16_t c) { indexBuffer->AddTriangle(a, b, c); }
  int AddQuad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) { return indexBuffer->AddQuad(a, b, c, d); }

  // Binds both buffers and draws numTriangles over numVertices.
  void Draw();
  void DrawRange(int indexOffset, int triangleCount);
  // An indexed fan over the buffers bound now (the caller binds this mesh's).
  void DrawFan();

  // A new mesh holding a copy of both whole buffers; null when it cannot be made.
  I3DMESH *Clone();
  // This mesh's whole buffers into dest at vertexOffset / indexPosition, each
  // index plus vertexOffset. 0, or -1 (nothing copied) without room.
  int AppendTo(I3DMESH *dest, int vertexOffset, int indexPosition);
  // The same from source into this mesh; both already locked with Lock.
  // With a matrix, positions are transformed (normals copied as they are).
  int AppendTransformed(I3DMESH *source, int vertexOffset, int indexPosition, const MATRIX4 *matrix);
  // The box of count positions from first; -1 for a range outside the buffer.
  int ComputeBounds(int firstVertex, int count);
  void SetAllNormals(float x, float y, float z);

  I3DVERTEXBUFFER *vertexBuffer;
  I3DINDEXBUFFER *indexBuffer;
  int32_t numTriangles;
  int32_t numVertices;
  int32_t spare[2];
  uint8_t ownsVertexBuffer, ownsIndexBuffer;
  BOX3 bounds;
  uint8_t *lockedVertices;
  uint16_t *lockedIndices;
  std::shared_ptr<I3DINDEXBUFFER> sharedIndices;

private:
  // Whether source's whole buffers fit into dest at these positions.
  static bool HasRoom(const I3DMESH *source, const I3DMESH *dest, int vertexOffset, int indexPosition);
  static void CopyInto(const I3DMESH *source, uint8_t *vertices, uint16_t *indices, const I3DMESH *dest,
                       int vertexOffset, int indexPosition, const MATRIX4 *matrix);
};

void I3dMeshDelete(I3DMESH *mesh);
// The bytes of the buffers Create makes for these counts.
size_t I3dMeshBytes(uint32_t format, int vertexCount, int triangleCount);
