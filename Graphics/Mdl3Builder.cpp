/*
 * Collects nodes, materials and triangles in growing vectors and finally exposes them as one
 * linked model. Parents are kept as indices until Link, because adding a node can move the array
 * and invalidate pointers into it.
 */
#include "Graphics/Mdl3Builder.h"

#include <cstdio>
#include <cstring>

#include "Graphics/Mdl3Node.h"

Mdl3Builder::Mdl3Builder() { memset(&model_, 0, sizeof model_); }

int Mdl3Builder::AddNode(const char *name, int parent, uint32_t flags) {
  MDL3NODE node;
  memset(&node, 0, sizeof node);
  snprintf(node.name, sizeof node.name, "%s", name);
  Mat4Identity(&node.matrix);
  node.flags = flags;
  node.materialId = -1;
  node.firstIdx = int32_t(indices_.size());
  nodes_.push_back(node);
  parents_.push_back(parent);
  return int(nodes_.size()) - 1;
}

int Mdl3Builder::AddMaterial(const MDL3MTRL &material) {
  materials_.push_back(material);
  return int(materials_.size()) - 1;
}

// Finish one node before starting the next: a node stores only a start and a count, so its indices
// must be contiguous. Indices are 16 bits wide, which limits a model to 65,536 vertices.
void Mdl3Builder::AddCorners(int node, const MDL3VERTEX (&corners)[3]) {
  MDL3NODE &n = nodes_[size_t(node)];
  if (n.numTris == 0) {
    n.firstIdx = int32_t(indices_.size());
    n.minVertIdx = int32_t(verts_.size());
  }
  for (const MDL3VERTEX &v : corners) {
    indices_.push_back(uint16_t(verts_.size()));
    verts_.push_back(v);
  }
  n.maxVertIdx = int32_t(verts_.size()) - 1;
  n.numTris++;
}

MDL3 *Mdl3Builder::Link(const char *name) {
  // Old links are cleared first, so linking again after more additions neither follows stale
  // pointers nor counts children twice.
  for (MDL3NODE &n : nodes_) {
    n.parent = n.firstChild = n.nextSibling = n.prevSibling = nullptr;
    n.numChildren = 0;
  }
  for (size_t i = 1; i < nodes_.size(); i++) {
    MDL3NODE *parent = &nodes_[size_t(parents_[i])];
    Mdl3NodeAppendChild(parent, &nodes_[i]);
    parent->numChildren++;
  }
  snprintf(model_.name, sizeof model_.name, "%s", name);
  model_.numNodes = int32_t(nodes_.size());
  model_.nodes = nodes_.data();
  model_.numMaterials = int32_t(materials_.size());
  model_.materials = materials_.data();
  model_.numVerts = int32_t(verts_.size());
  model_.verts = verts_.data();
  model_.numIndices = int32_t(indices_.size());
  model_.indices = indices_.data();
  return &model_;
}
