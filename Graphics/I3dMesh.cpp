/*
 * Pairs a vertex buffer with an index buffer and fills, copies, measures and draws them as one
 * triangle mesh. The buffers come from Create, from CreateSharingIndices or from Attach, and the
 * two owns flags record which of them FreeBuffers may delete. Writing needs Lock, which publishes
 * lockedVertices and lockedIndices, and then Unlock. Clone and AppendTo do their own locking,
 * while AppendTransformed works inside locks the caller holds; both ways end in CopyInto after
 * HasRoom has checked the sizes.
 */
#include "Graphics/I3dMesh.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "Graphics/I3dDraw.h"
#include "Src/MathMat4.h"
#include "platform/d3d9/Dx9Types.h"

I3DMESH::I3DMESH()
    : vertexBuffer(nullptr), indexBuffer(nullptr), numTriangles(0), numVertices(0), spare{0, 0},
      ownsVertexBuffer(1), ownsIndexBuffer(1), bounds(), lockedVertices(nullptr), lockedIndices(nullptr) {}

I3DMESH::~I3DMESH() { FreeBuffers(); }

// Every maker of a mesh news it and deletes it on false: an allocation
// refused inside is a false too, so no maker leaks its mesh on the way out.
bool I3DMESH::Create(uint32_t format, int vertexCount, int triangleCount) {
  FreeBuffers();
  try {
    numTriangles = triangleCount;
    numVertices = vertexCount;
    ownsVertexBuffer = ownsIndexBuffer = 1;
    vertexBuffer = new I3DVERTEXBUFFER();
    indexBuffer = new I3DINDEXBUFFER();
    // The upper limit, 715827882 triangles, keeps triangleCount * 3 within an int.
    if (triangleCount > 0 && triangleCount <= 0x7FFFFFFF / 3 && vertexBuffer->Create(false, format, vertexCount) &&
        indexBuffer->Create(false, triangleCount * 3))
      return true;
  } catch (const std::bad_alloc &) {
  }
  // Also cleans up a half-made pair: the pointers were null at the start, so whichever buffer
  // exists is deleted and the other delete does nothing.
  FreeBuffers();
  return false;
}

bool I3DMESH::CreateSharingIndices(uint32_t format, int vertexCount, int triangleCount,
                                   const std::shared_ptr<I3DINDEXBUFFER> &indices) {
  FreeBuffers();
  // The shared buffer must hold every triangle asked for: a capacity of 36 indices allows up to
  // 12.
  if (!indices || triangleCount < 1 || triangleCount > indices->capacity / 3)
    return false;
  ownsVertexBuffer = 1;
  ownsIndexBuffer = 0;
  try {
    vertexBuffer = new I3DVERTEXBUFFER();
    if (vertexBuffer->Create(false, format, vertexCount)) {
      // Taken only once the vertex buffer exists. The mesh never deletes this pointer;
      // sharedIndices keeps the buffer alive for as long as the mesh uses it.
      indexBuffer = indices.get();
      sharedIndices = indices;
      numVertices = vertexCount;
      numTriangles = triangleCount;
      return true;
    }
  } catch (const std::bad_alloc &) {
  }
  FreeBuffers();
  return false;
}

// Borrows both buffers: they must outlive their use here, and the mesh does not delete them. The
// counts come from the full capacities.
void I3DMESH::Attach(I3DVERTEXBUFFER *vertices, I3DINDEXBUFFER *indices) {
  FreeBuffers();
  vertexBuffer = vertices;
  indexBuffer = indices;
  ownsVertexBuffer = ownsIndexBuffer = 0;
  numVertices = vertices ? vertices->capacity : 0;
  numTriangles = indices ? indices->capacity / 3 : 0;
}

void I3DMESH::FreeBuffers() {
  numTriangles = numVertices = 0;
  spare[0] = spare[1] = 0;
  lockedVertices = nullptr;
  lockedIndices = nullptr;
  // The flags must still describe the old buffers at this point, so callers change them only after
  // FreeBuffers returns.
  if (ownsVertexBuffer)
    delete vertexBuffer;  // unlocks, releases and forgets itself as bound
  if (ownsIndexBuffer)
    delete indexBuffer;
  vertexBuffer = nullptr;
  indexBuffer = nullptr;
  sharedIndices.reset();
}

bool I3DMESH::Lock() {
  if (!vertexBuffer || !indexBuffer || !vertexBuffer->LockAll())
    return false;
  uint16_t *indices = indexBuffer->LockAll();
  if (!indices) {
    // Both buffers end up locked or neither does, so a caller that gets false has nothing to
    // unlock.
    vertexBuffer->Unlock();
    return false;
  }
  lockedVertices = vertexBuffer->GetData();
  lockedIndices = indices;
  return true;
}

void I3DMESH::Unlock() {
  UnlockVertices();
  UnlockIndices();
  lockedVertices = nullptr;
  lockedIndices = nullptr;
}

void I3DMESH::Draw() {
  I3dBindBuffers(vertexBuffer, indexBuffer);
  I3dDrawIndexedPrimitive(D3DPT_TRIANGLELIST, numTriangles, 0, 0, 0, numVertices);
}

// indexOffset counts indices, not triangles: the triangle numbered 10 starts at 30.
void I3DMESH::DrawRange(int indexOffset, int triangleCount) {
  I3dBindBuffers(vertexBuffer, indexBuffer);
  I3dDrawIndexedPrimitive(D3DPT_TRIANGLELIST, triangleCount, indexOffset, 0, 0, numVertices);
}

// Binds nothing itself, unlike Draw: the mesh's buffers must already be the bound ones.
void I3DMESH::DrawFan() { I3dDrawIndexedPrimitive(D3DPT_TRIANGLEFAN, numTriangles, 0, 0, 0, numVertices); }

bool I3DMESH::HasRoom(const I3DMESH *source, const I3DMESH *dest, int vertexOffset, int indexPosition) {
  // A mesh with shared indices is refused on either side, as is appending a mesh to itself.
  if (!source || !dest || source == dest || source->sharedIndices || dest->sharedIndices || !source->vertexBuffer ||
      !source->indexBuffer || !dest->vertexBuffer || !dest->indexBuffer || vertexOffset < 0 || indexPosition < 0)
    return false;
  const I3DVERTEXBUFFER &sv = *source->vertexBuffer, &dv = *dest->vertexBuffer;
  // Equal format and stride allow a plain byte copy. The full source capacities must fit, and the
  // 64-bit sums cannot overflow.
  return sv.format == dv.format && sv.stride == dv.stride &&
         static_cast<int64_t>(vertexOffset) + sv.capacity <= dv.capacity &&
         static_cast<int64_t>(indexPosition) + source->indexBuffer->capacity <= dest->indexBuffer->capacity;
}

// Expects HasRoom to have passed and both meshes to be locked. The matrix changes positions only;
// normals and the other vertex parts arrive as they were.
void I3DMESH::CopyInto(const I3DMESH *source, uint8_t *vertices, uint16_t *indices, const I3DMESH *dest,
                       int vertexOffset, int indexPosition, const MATRIX4 *matrix) {
  const I3DVERTEXBUFFER &sv = *source->vertexBuffer;
  int stride = sv.stride;
  uint8_t *to = vertices + static_cast<size_t>(vertexOffset) * stride;
  std::memcpy(to, source->lockedVertices, static_cast<size_t>(sv.capacity) * stride);
  if (matrix && (sv.format & VF_POSITION)) {
    for (int i = 0; i < sv.capacity; ++i) {
      uint8_t *p = to + static_cast<size_t>(i) * stride + dest->vertexBuffer->positionOffset;
      VECTOR3 in, out;
      std::memcpy(&in, p, sizeof(in));
      Mat4TransformPoint(&in, matrix, &out);
      std::memcpy(p, &out, sizeof(out));
    }
  }
  // Source indices 0, 1, 2 become 100, 101, 102 at vertexOffset 100. The sum must stay within
  // 65535 to survive the 16-bit cast.
  for (int i = 0; i < source->indexBuffer->capacity; ++i)
    indices[indexPosition + i] = static_cast<uint16_t>(source->lockedIndices[i] + vertexOffset);
}

I3DMESH *I3DMESH::Clone() {
  if (!vertexBuffer || !indexBuffer)
    return nullptr;
  I3DMESH *copy = new I3DMESH();
  // Create rounds to whole triangles, so a source of 10 indices would get a copy of 9 and is
  // refused. A mesh with shared indices gives null as well, through HasRoom in AppendTo.
  if (!copy->Create(vertexBuffer->format, vertexBuffer->capacity, indexBuffer->capacity / 3) ||
      copy->indexBuffer->capacity != indexBuffer->capacity || AppendTo(copy, 0, 0) != 0) {
    delete copy;
    return nullptr;
  }
  copy->numVertices = numVertices;
  copy->numTriangles = numTriangles;
  return copy;
}

int I3DMESH::AppendTo(I3DMESH *dest, int vertexOffset, int indexPosition) {
  if (!HasRoom(this, dest, vertexOffset, indexPosition) || !Lock())
    return -1;
  if (!dest->Lock()) {
    Unlock();
    return -1;
  }
  CopyInto(this, dest->lockedVertices, dest->lockedIndices, dest, vertexOffset, indexPosition, nullptr);
  dest->Unlock();
  Unlock();
  return 0;
}

// Does not lock or unlock, so several sources can be joined under one lock of this mesh; each
// source must be locked too.
int I3DMESH::AppendTransformed(I3DMESH *source, int vertexOffset, int indexPosition, const MATRIX4 *matrix) {
  if (!HasRoom(source, this, vertexOffset, indexPosition) || !lockedVertices || !lockedIndices ||
      !source->lockedVertices || !source->lockedIndices)
    return -1;
  CopyInto(source, lockedVertices, lockedIndices, this, vertexOffset, indexPosition, matrix);
  return 0;
}

int I3DMESH::ComputeBounds(int firstVertex, int count) {
  if (!vertexBuffer || !(vertexBuffer->format & (VF_POSITION | VF_POSITIONT)) || firstVertex < 0 ||
      count < 1 || static_cast<int64_t>(firstVertex) + count > vertexBuffer->capacity)
    return -1;
  // A lock the caller already holds is used and left open; only a lock taken here is closed again.
  bool wasLocked = vertexBuffer->IsLocked();
  if (!wasLocked && !vertexBuffer->LockAll())
    return -1;
  // Positions counted from the buffer's start, wherever the lock began.
  const uint8_t *base = vertexBuffer->GetData() - static_cast<ptrdiff_t>(vertexBuffer->first) * vertexBuffer->stride;
  for (int i = 0; i < count; ++i) {
    VECTOR3 p;
    std::memcpy(&p, base + static_cast<size_t>(firstVertex + i) * vertexBuffer->stride + vertexBuffer->positionOffset,
                sizeof(p));
    // The first point replaces the old box and the later ones widen it, so bounds covers just this
    // vertex range.
    if (i == 0)
      Box3FromPoint(&bounds, &p);
    else
      Box3AddPoint(&bounds, &p);
  }
  if (!wasLocked)
    vertexBuffer->Unlock();
  return 0;
}

void I3DMESH::SetAllNormals(float x, float y, float z) {
  if (!vertexBuffer)
    return;
  bool wasLocked = vertexBuffer->IsLocked();
  if (!wasLocked && !vertexBuffer->LockAll())
    return;
  // The caller may be in the middle of writing vertices: the cursor is put back after the loop so
  // that its next write lands where it would have.
  uint8_t *keep = vertexBuffer->cursor;
  vertexBuffer->Rewind();
  for (int i = 0; i < vertexBuffer->capacity; ++i) {
    vertexBuffer->SetNormal(x, y, z);
    vertexBuffer->NextVertex();
  }
  vertexBuffer->cursor = keep;
  if (!wasLocked)
    vertexBuffer->Unlock();
}

// Lets code that has only the forward declaration delete a mesh with its destructor run; null does
// nothing.
void I3dMeshDelete(I3DMESH *mesh) { delete mesh; }

size_t I3dMeshBytes(uint32_t format, int vertexCount, int triangleCount) {
  // The cast comes before the multiplication, so the product is computed in size_t. Two triangles
  // are 6 indices and add 12 bytes; zero or negative counts add none.
  const size_t indices = triangleCount > 0 ? 3 * size_t(triangleCount) : 0;
  return I3dVertexBufferBytes(format, vertexCount) + indices * sizeof(uint16_t);
}
