// Static models built in code for the data folder: nodes under a parent
// (identity matrices unless placed), quads and boxes appended to a node,
// materials, and the whole written through the engine's own MDL3 writer.
// Triangles are given clockwise as seen from the side they face; their
// normals follow from that order. Bounds are filled at Write.
#pragma once

#include <string>
#include <vector>

#include "Graphics/Mdl3.h"
#include "Graphics/Mdl3Builder.h"

// Nodes (AddNode, Node) as the builder makes them.
class DgModel : public Mdl3Builder {
public:
  // Translation of the node relative to its parent.
  void PlaceNode(int node, float x, float y, float z);
  // Diffuse colour (r, g, b, a in 0..1) and an optional texture beside the model.
  int AddMaterial(const char *name, const float *rgba, const char *diffuseMap = "");
  void SetMaterial(int node, int material) { nodes_[size_t(node)].materialId = material; }
  // A node with a material of its own colour (and texture), named alike.
  int AddPart(const char *name, int parent, const float *rgba, const char *diffuseMap = "");

  // A node's triangles must be added together, before the next node's.
  // Quad a, b, c, d clockwise from its front; texture (0, 1), (0, 0), (1, 0), (1, 1).
  void AddQuad(int node, const VECTOR3 &a, const VECTOR3 &b, const VECTOR3 &c, const VECTOR3 &d);
  // Triangle a, b, c clockwise from its front; texture (0, 1), (0.5, 0), (1, 1).
  void AddTri(int node, const VECTOR3 &a, const VECTOR3 &b, const VECTOR3 &c);
  // The same quad seen from both sides.
  void AddCard(int node, const VECTOR3 &a, const VECTOR3 &b, const VECTOR3 &c, const VECTOR3 &d);
  void AddBox(int node, const VECTOR3 &lo, const VECTOR3 &hi);
  void AddBox(int node, float x0, float y0, float z0, float x1, float y1, float z1) {
    AddBox(node, VECTOR3(x0, y0, z0), VECTOR3(x1, y1, z1));
  }
  // An open n-sided tube along y from y0 to y1, with a cap at y1.
  void AddTube(int node, float radius, float y0, float y1, int sides);
  // A closed n-sided cylinder along z from z0 to z1 about (x, y); each cap
  // shows the whole texture across its diameter, the side the texture's rim.
  void AddCylinderZ(int node, float x, float y, float radius, float z0, float z1, int sides);
  // One triangle, clockwise from its front, with its texture coordinates.
  void AddTriangle(int node, const VECTOR3 &a, const VECTOR3 &b, const VECTOR3 &c, const float (*uv)[2]);

  // The ".md3" file image.
  std::vector<uint8_t> Image();
  // 0, or -1 after a message naming the file.
  int Write(const std::string &path);

private:
  MDL3 *Finish();
};
