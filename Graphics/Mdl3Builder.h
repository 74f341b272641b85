// Static models put together in memory, for the content generator and the
// tests: nodes added in pre-order under a parent index, each node's
// triangles appended together, then linked into a model that points at the
// builder's arrays (valid until the builder changes again) for the writer.
#pragma once

#include <cstdint>
#include <vector>

#include "Graphics/Mdl3.h"

class Mdl3Builder {
public:
  Mdl3Builder();

  // A node with an identity matrix, the given flags and no material; parent
  // -1 for the root. Its index.
  int AddNode(const char *name, int parent, uint32_t flags = MDL3_VISIBLE | MDL3_COLLISION);
  MDL3NODE &Node(int i) { return nodes_[size_t(i)]; }
  // The material's index.
  int AddMaterial(const MDL3MTRL &material);
  // One triangle of the node, three vertices of its own in the order given.
  void AddCorners(int node, const MDL3VERTEX (&corners)[3]);
  // Links the tree (children in the order added) and names the model.
  MDL3 *Link(const char *name);

protected:
  MDL3 model_;
  std::vector<MDL3NODE> nodes_;
  std::vector<int> parents_;
  std::vector<MDL3MTRL> materials_;
  std::vector<MDL3VERTEX> verts_;
  std::vector<uint16_t> indices_;
};
