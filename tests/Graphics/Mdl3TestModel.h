// Builds static models in memory for the model tests: nodes added in
// pre-order under a parent index, triangles appended per node, then linked
// so the project's own writer can store them.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "Graphics/Mdl3.h"
#include "Graphics/Mdl3Builder.h"
#include "Graphics/Mdl3Write.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "support/LogRestore.h"

class Mdl3TestModel : public Mdl3Builder {
public:
  // One triangle of the node, corners in the order given (clockwise seen
  // from the side it faces), normals up. The node's triangles must be added
  // together.
  void AddTriangle(int node, const VECTOR3 &a, const VECTOR3 &b, const VECTOR3 &c) {
    MDL3VERTEX corners[3];
    memset(corners, 0, sizeof corners);
    const VECTOR3 *p[3] = {&a, &b, &c};
    for (int i = 0; i < 3; i++) {
      corners[i].position = *p[i];
      Vec3Set(&corners[i].normal, 0, 1, 0);
    }
    AddCorners(node, corners);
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
    return Mdl3Builder::AddMaterial(m);
  }

  // Links the tree and points the model at the arrays (valid until the
  // builder changes again); the bounds are the nodes' own.
  MDL3 *Finish() { return Link("TEST"); }

  std::vector<uint8_t> Image() { return Mdl3WriteImage(Finish()); }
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
