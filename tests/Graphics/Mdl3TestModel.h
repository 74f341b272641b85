// Builds static models in memory for the model tests: nodes added in
// pre-order under a parent index, triangles appended per node, then linked
// so the project's own writer can store them.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "Graphics/Mdl3.h"
#include "Graphics/Mdl3Node.h"
#include "Graphics/Mdl3Write.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "support/LogRestore.h"

class Mdl3TestModel {
public:
  Mdl3TestModel() { memset(&model_, 0, sizeof model_); }

  // A node with an identity matrix and the given flags; parent -1 for the root.
  int AddNode(const char *name, int parent, uint32_t flags = MDL3_VISIBLE | MDL3_COLLISION) {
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
  MDL3NODE &Node(int i) { return nodes_[size_t(i)]; }

  // One triangle of the node, corners in the order given (clockwise seen
  // from the side it faces). The node's triangles must be added together.
  void AddTriangle(int node, const VECTOR3 &a, const VECTOR3 &b, const VECTOR3 &c) {
    MDL3NODE &n = nodes_[size_t(node)];
    if (n.numTris == 0) {
      n.firstIdx = int32_t(indices_.size());
      n.minVertIdx = int32_t(verts_.size());
    }
    for (const VECTOR3 *p : {&a, &b, &c}) {
      MDL3VERTEX v;
      memset(&v, 0, sizeof v);
      v.position = *p;
      Vec3Set(&v.normal, 0, 1, 0);
      indices_.push_back(uint16_t(verts_.size()));
      verts_.push_back(v);
    }
    n.maxVertIdx = int32_t(verts_.size()) - 1;
    n.numTris++;
  }
  // A square of side 2 x half in the plane z = zPlane, facing -z (seen from
  // a start with smaller z its corners run clockwise).
  void AddSquareFacingMinusZ(int node, float half, float zPlane) {
    VECTOR3 a(-half, -half, zPlane), b(-half, half, zPlane), c(half, half, zPlane), d(half, -half, zPlane);
    AddTriangle(node, a, b, c);
    AddTriangle(node, a, c, d);
  }

  int AddMaterial(const char *name, const char *diffuseMap = "") {
    MDL3MTRL m;
    memset(&m, 0, sizeof m);
    snprintf(m.name, sizeof m.name, "%s", name);
    snprintf(m.diffuseMap, sizeof m.diffuseMap, "%s", diffuseMap);
    for (int i = 0; i < 4; i++)
      m.ambient[i] = m.diffuse[i] = m.specular[i] = m.emissive[i] = 0.25f * float(i + 1);
    m.shininess = 7;
    materials_.push_back(m);
    return int(materials_.size()) - 1;
  }

  // Links the tree and points the model at the arrays (valid until the
  // builder changes again).
  MDL3 *Finish() {
    for (MDL3NODE &n : nodes_) {
      n.parent = n.firstChild = n.nextSibling = n.prevSibling = nullptr;
      n.numChildren = 0;
    }
    for (size_t i = 1; i < nodes_.size(); i++) {
      MDL3NODE *parent = &nodes_[size_t(parents_[i])];
      Mdl3NodeAppendChild(parent, &nodes_[i]);
      parent->numChildren++;
    }
    snprintf(model_.name, sizeof model_.name, "TEST");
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

  std::vector<uint8_t> Image() { return Mdl3WriteImage(Finish()); }

private:
  MDL3 model_;
  std::vector<MDL3NODE> nodes_;
  std::vector<int> parents_;
  std::vector<MDL3MTRL> materials_;
  std::vector<MDL3VERTEX> verts_;
  std::vector<uint16_t> indices_;
};

// Collects the engine log's debugger output while alive.
class Mdl3LogCapture {
public:
  Mdl3LogCapture() {
    text_ = &captured_;
    SlSetDebugOutputHook(Collect);
    SlLogSetLevels(-1);
    SlLogSetOutputs(SLLOG_TODEBUGGER);
  }
  ~Mdl3LogCapture() {
    SlSetDebugOutputHook(nullptr);
    text_ = nullptr;
  }
  const std::string &Text() const { return captured_; }

private:
  static void Collect(const char *text) {
    if (text_)
      *text_ += text;
  }
  static inline std::string *text_ = nullptr;
  std::string captured_;
  TmbLogRestore restore_;
};

#include <gtest/gtest.h>

inline void ExpectVecEq(const VECTOR3 &v, float x, float y, float z, float tolerance = 1e-5f) {
  EXPECT_NEAR(v.x, x, tolerance);
  EXPECT_NEAR(v.y, y, tolerance);
  EXPECT_NEAR(v.z, z, tolerance);
}
