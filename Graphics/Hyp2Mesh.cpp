/*
 * Flattens a Cal3D model into one vertex array and one 16-bit index array. Hyp2MeshLayout first
 * gives each submesh its place, then vertices and faces are written to those places and the box is
 * grown from the vertices. The part list is the contract between them: the vertex writer also
 * serves later skinned poses, which stay valid with the indices built here. Both writers move the
 * renderer's selection or depend on it.
 */
#include "Graphics/Hyp2Mesh.h"

#include <algorithm>

#include <cal3d/model.h>
#include <cal3d/renderer.h>

#include "Src/SlLog.h"

namespace {

// 16-bit indices reach 0 to 65535, so exactly 65536 vertices still fit.
enum { HYP2_INDEX_LIMIT = 65536 };

// The parts of every attached mesh, laid out one after the other.
int Hyp2MeshLayout(CalRenderer *renderer, std::vector<HYP2PART> *parts, int32_t *vertices, int32_t *faces) {
  *vertices = 0;
  *faces = 0;
  int meshCount = renderer->getMeshCount();
  for (int mesh = 0; mesh < meshCount; ++mesh) {
    int submeshCount = renderer->getSubmeshCount(mesh);
    for (int submesh = 0; submesh < submeshCount; ++submesh) {
      // A submesh that cannot be selected gets no part and takes no space, so the ranges stay
      // without gaps.
      if (!renderer->selectMeshSubmesh(mesh, submesh))
        continue;
      // After a first part of 100 vertices and 150 faces, the second starts at vertex 100 and
      // index 450.
      HYP2PART part = {mesh, submesh, *vertices, renderer->getVertexCount(), 3 * *faces, renderer->getFaceCount()};
      // Summed in 64 bits so that a huge count cannot overflow and slip under the limit.
      if ((int64_t)*vertices + part.vertexCount > HYP2_INDEX_LIMIT) {
        SlLog(SLLOG_ERROR | SLLOG_LOAD, "Hyp2MeshBuild: more than %d vertices\n", (int)HYP2_INDEX_LIMIT);
        return -1;
      }
      parts->push_back(part);
      *vertices += part.vertexCount;
      *faces += part.faceCount;
    }
  }
  return 0;
}

// The part's faces as 16-bit indices raised by its first vertex.
int Hyp2MeshWriteFaces(CalRenderer *renderer, const HYP2PART &part, std::vector<CalIndex> *scratch,
                       uint16_t *out) {
  scratch->resize(3 * (size_t)part.faceCount);
  if (renderer->getFaces(scratch->data()) != part.faceCount)
    return -1;
  for (CalIndex index : *scratch) {
    // Together with the layout limit this keeps firstVertex + index at 65535 or less, so the cast
    // below loses nothing.
    if (index < 0 || index >= part.vertexCount) {
      SlLog(SLLOG_ERROR | SLLOG_LOAD, "Hyp2MeshBuild: face index %d past %d vertices\n", (int)index,
            (int)part.vertexCount);
      return -1;
    }
    *out++ = (uint16_t)(part.firstVertex + index);
  }
  return 0;
}

// Widens the box already in the mesh, using the first three floats of each vertex as its position.
void Hyp2MeshGrowBox(HYP2MESH *mesh) {
  for (size_t v = 0; v < mesh->vertices.size(); v += HYP2_VERTEX_FLOATS) {
    const float *p = &mesh->vertices[v];
    mesh->boxMin = {std::min(mesh->boxMin.x, p[0]), std::min(mesh->boxMin.y, p[1]), std::min(mesh->boxMin.z, p[2])};
    mesh->boxMax = {std::max(mesh->boxMax.x, p[0]), std::max(mesh->boxMax.y, p[1]), std::max(mesh->boxMax.z, p[2])};
  }
}

}  // namespace

int Hyp2MeshWriteVertices(CalRenderer *renderer, const std::vector<HYP2PART> &parts, float *out,
                          int maxVertices) {
  // The parts are contiguous, so the end of the last one is the total.
  int total = parts.empty() ? 0 : parts.back().firstVertex + parts.back().vertexCount;
  // Checked before any write, so on -1 the output is untouched.
  if (total > maxVertices)
    return -1;
  for (const HYP2PART &part : parts) {
    if (!renderer->selectMeshSubmesh(part.mesh, part.submesh))
      continue;
    // A submesh without texture coordinates leaves them out: keep them 0.
    float *first = out + (size_t)part.firstVertex * HYP2_VERTEX_FLOATS;
    std::fill(first, first + (size_t)part.vertexCount * HYP2_VERTEX_FLOATS, 0.0f);
    renderer->getVerticesNormalsAndTexCoords(first, 1);
  }
  return total;
}

// Records the pose the model is in at the time of the call.
int Hyp2MeshBuild(CalModel *model, HYP2MESH *out) {
  *out = HYP2MESH();
  CalRenderer *renderer = model->getRenderer();
  if (!renderer->beginRendering()) {
    SlLog(SLLOG_ERROR | SLLOG_LOAD, "Hyp2MeshBuild: the model has no mesh to render\n");
    return -1;
  }
  int result = Hyp2MeshLayout(renderer, &out->parts, &out->totalVertices, &out->totalFaces);
  if (result == 0) {
    out->vertices.resize((size_t)out->totalVertices * HYP2_VERTEX_FLOATS);
    out->indices.resize(3 * (size_t)out->totalFaces);
    Hyp2MeshWriteVertices(renderer, out->parts, out->vertices.data(), out->totalVertices);
    std::vector<CalIndex> scratch;
    for (const HYP2PART &part : out->parts) {
      // Writing the vertices left the last part selected, and getFaces reads the selected one.
      renderer->selectMeshSubmesh(part.mesh, part.submesh);
      if (Hyp2MeshWriteFaces(renderer, part, &scratch, out->indices.data() + part.firstIndex) != 0) {
        result = -1;
        break;
      }
    }
    Hyp2MeshGrowBox(out);
  }
  renderer->endRendering();
  // A failure partway drops what was built, so the caller gets an empty mesh and never a partial
  // one.
  if (result != 0)
    *out = HYP2MESH();
  return result;
}
