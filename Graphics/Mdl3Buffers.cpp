/*
 * Copies a model's CPU arrays into static device buffers and frees them again. The model receives
 * the two pointers only after both copies are complete, so a failed attempt leaves its fields as
 * they were.
 */
#include "Graphics/Mdl3Buffers.h"

#include <cstring>
#include <memory>

#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dVertexBuffer.h"

int Mdl3CreateBuffers(MDL3 *model) {
  if (model->numVerts <= 0 || model->numIndices <= 0)
    return -1;
  // Owned until both are filled: a refusal on the way frees them.
  std::unique_ptr<I3DVERTEXBUFFER> vertices(new I3DVERTEXBUFFER);
  std::unique_ptr<I3DINDEXBUFFER> indices(new I3DINDEXBUFFER);
  if (!vertices->Create(false, VF_POSITION | VF_NORMAL | VF_TEX1, model->numVerts) ||
      !indices->Create(false, model->numIndices) || !vertices->LockAll())
    return -1;
  // The setters leave the cursor in place, so NextVertex has to run once per vertex, in step with
  // i.
  for (int i = 0; i < model->numVerts; i++, vertices->NextVertex()) {
    const MDL3VERTEX &v = model->verts[i];
    vertices->SetPositionV(&v.position);
    vertices->SetNormalV(&v.normal);
    vertices->SetTexCoord(v.u, v.v);
  }
  vertices->Unlock();
  uint16_t *out = indices->LockAll();
  if (!out)
    return -1;
  memcpy(out, model->indices, sizeof(uint16_t) * size_t(model->numIndices));
  indices->Unlock();
  model->vertexBuffer = vertices.release();
  model->indexBuffer = indices.release();
  return 0;
}

void Mdl3ReleaseBuffers(MDL3 *model) {
  // Deleting null does nothing, and clearing the pointers afterwards makes a repeated call
  // harmless.
  delete model->vertexBuffer;
  delete model->indexBuffer;
  model->vertexBuffer = nullptr;
  model->indexBuffer = nullptr;
}
