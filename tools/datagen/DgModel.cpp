/*
 * Assembles a model from simple shapes and turns it into a file image. Larger shapes break down in
 * steps: boxes, cards and tube walls into quads, quads into triangles, and in this class
 * AddTriangle alone hands corners to the base builder, so positions, flat normals and texture
 * coordinates take one route. Write calls Image, which calls Finish; that reads node matrices and
 * vertices as they stand at that moment, so nodes must be placed and filled before then.
 */
#include "tools/datagen/DgModel.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Graphics/Mdl3Write.h"
#include "Src/MathBox3.h"
#include "tools/datagen/DgFile.h"

// Overwrites the translation in matrix row 3 instead of adding to it, so a second call replaces
// the first. The node must be an index got from AddNode or AddPart, since it goes straight into
// nodes_.
void DgModel::PlaceNode(int node, float x, float y, float z) {
  MDL3NODE &n = nodes_[size_t(node)];
  n.matrix.m[3][0] = x;
  n.matrix.m[3][1] = y;
  n.matrix.m[3][2] = z;
  n.flags |= MDL3_NODETRANSFORM;
}

int DgModel::AddMaterial(const char *name, const float *rgba, const char *diffuseMap) {
  MDL3MTRL m;
  // Zeroing first leaves the specular and emissive colours black apart from their alphas, and
  // keeps stray stack bytes out of the name tails. Names too long for their fields are cut short.
  memset(&m, 0, sizeof m);
  snprintf(m.name, sizeof m.name, "%s", name);
  snprintf(m.diffuseMap, sizeof m.diffuseMap, "%s", diffuseMap);
  for (int i = 0; i < 4; i++) {
    m.diffuse[i] = rgba[i];
    m.ambient[i] = rgba[i];
  }
  m.specular[3] = m.emissive[3] = 1;
  m.shininess = 8;
  // The qualifier is needed: this class's own AddMaterial hides the base overload that takes a
  // whole material.
  return Mdl3Builder::AddMaterial(m);
}

int DgModel::AddPart(const char *name, int parent, const float *rgba, const char *diffuseMap) {
  const int node = AddNode(name, parent);
  SetMaterial(node, AddMaterial(name, rgba, diffuseMap));
  return node;
}

void DgModel::AddTriangle(int node, const VECTOR3 &a, const VECTOR3 &b, const VECTOR3 &c,
                          const float (*uv)[2]) {
  VECTOR3 ab(b.x - a.x, b.y - a.y, b.z - a.z), ac(c.x - a.x, c.y - a.y, c.z - a.z), normal;
  // The cross product ab x ac fixes the facing: a (0, 0, 0), b (0, 1, 0), c (1, 0, 0) gives (0, 0,
  // -1). Swapping two corners turns the normal round. All three corners share it, which makes the
  // shading flat.
  Vec3Cross(&ab, &ac, &normal);
  Vec3Normalize(&normal);
  MDL3VERTEX corners[3];
  memset(corners, 0, sizeof corners);
  const VECTOR3 *p[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    corners[i].position = *p[i];
    corners[i].normal = normal;
    corners[i].u = uv[i][0];
    corners[i].v = uv[i][1];
  }
  AddCorners(node, corners);
}

void DgModel::AddQuad(int node, const VECTOR3 &a, const VECTOR3 &b, const VECTOR3 &c,
                      const VECTOR3 &d) {
  static const float kFirst[3][2] = {{0, 1}, {0, 0}, {1, 0}};
  static const float kSecond[3][2] = {{0, 1}, {1, 0}, {1, 1}};
  // The quad is split along a-c, so four corners out of one plane give two different normals.
  AddTriangle(node, a, b, c, kFirst);
  AddTriangle(node, a, c, d, kSecond);
}

void DgModel::AddTri(int node, const VECTOR3 &a, const VECTOR3 &b, const VECTOR3 &c) {
  static const float kUv[3][2] = {{0, 1}, {0.5f, 0}, {1, 1}};
  AddTriangle(node, a, b, c, kUv);
}

void DgModel::AddCard(int node, const VECTOR3 &a, const VECTOR3 &b, const VECTOR3 &c,
                      const VECTOR3 &d) {
  AddQuad(node, a, b, c, d);
  // The reversed order turns the normal and also moves the texture: d now takes (0, 1) and a takes
  // (1, 1), so the picture is not mirrored when seen from behind.
  AddQuad(node, d, c, b, a);
}

void DgModel::AddBox(int node, const VECTOR3 &lo, const VECTOR3 &hi) {
  // Corner i has x from bit 0, y from bit 1, z from bit 2.
  VECTOR3 k[8];
  for (int i = 0; i < 8; ++i)
    k[i].Set(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
  // Faces in the order -z, +z, -x, +x, +y, -y. Corners 0, 2, 3, 1, for instance, run up the low x
  // edge and back down the high one, which gives a normal along -z. A reordered row must keep its
  // winding.
  static const int kFaces[6][4] = {{0, 2, 3, 1}, {5, 7, 6, 4}, {4, 6, 2, 0},
                                   {1, 3, 7, 5}, {2, 6, 7, 3}, {4, 0, 1, 5}};
  for (const auto &f : kFaces)
    AddQuad(node, k[f[0]], k[f[1]], k[f[2]], k[f[3]]);
}

// Each side adds three triangles, two for the wall and one for the cap, so 12 sides make 36. The
// end at y0 gets none.
void DgModel::AddTube(int node, float radius, float y0, float y1, int sides) {
  const float step = 6.2831853f / float(sides);
  const VECTOR3 top(0, y1, 0);
  for (int i = 0; i < sides; ++i) {
    const float a0 = step * float(i), a1 = step * float(i + 1);
    const VECTOR3 p0(radius * std::cos(a0), 0, radius * std::sin(a0));
    const VECTOR3 p1(radius * std::cos(a1), 0, radius * std::sin(a1));
    const VECTOR3 b0(p0.x, y0, p0.z), b1(p1.x, y0, p1.z), t0(p0.x, y1, p0.z), t1(p1.x, y1, p1.z);
    AddQuad(node, b0, t0, t1, b1);
    static const float kCap[3][2] = {{0.5f, 0.5f}, {1, 0}, {0, 0}};
    // t1 comes before t0 so that the cap's normal points along +y; the wall's own order would turn
    // it down.
    AddTriangle(node, top, t1, t0, kCap);
  }
}

void DgModel::AddCylinderZ(int node, float x, float y, float radius, float z0, float z1, int sides) {
  const float step = 6.2831853f / float(sides);
  for (int i = 0; i < sides; ++i) {
    const float c0 = std::cos(step * float(i)), s0 = std::sin(step * float(i));
    const float c1 = std::cos(step * float(i + 1)), s1 = std::sin(step * float(i + 1));
    const VECTOR3 a(x + radius * c0, y + radius * s0, z0), b(x + radius * c1, y + radius * s1, z0);
    const VECTOR3 c(b.x, b.y, z1), d(a.x, a.y, z1);
    // The wall samples a circle of radius 0.48, just inside the caps' 0.5, so at angle 0 it reads
    // (0.98, 0.5). Both ends of an edge along z share one coordinate, which draws the rim colour
    // straight across the wall.
    const float rim[3][2] = {{0.5f + 0.48f * c0, 0.5f - 0.48f * s0},
                             {0.5f + 0.48f * c1, 0.5f - 0.48f * s1},
                             {0.5f + 0.48f * c1, 0.5f - 0.48f * s1}};
    AddTriangle(node, a, b, c, rim);
    const float rim2[3][2] = {{rim[0][0], rim[0][1]}, {rim[1][0], rim[1][1]}, {rim[0][0], rim[0][1]}};
    AddTriangle(node, a, c, d, rim2);
    // The front cap (+z) as seen from the front; the back one mirrored so
    // that it reads the same way round from behind.
    const float front[3][2] = {{0.5f, 0.5f}, {0.5f + 0.5f * c0, 0.5f - 0.5f * s0}, {0.5f + 0.5f * c1, 0.5f - 0.5f * s1}};
    AddTriangle(node, VECTOR3(x, y, z1), d, c, front);
    const float back[3][2] = {{0.5f, 0.5f}, {0.5f - 0.5f * c1, 0.5f - 0.5f * s1}, {0.5f - 0.5f * c0, 0.5f - 0.5f * s0}};
    AddTriangle(node, VECTOR3(x, y, z0), b, a, back);
  }
}

MDL3 *DgModel::Finish() {
  for (MDL3NODE &n : nodes_) {
    // A node without triangles has no vertex range to measure and keeps the bounds it has.
    if (n.numTris == 0)
      continue;
    BOX3 box;
    const VECTOR3 &first = verts_[size_t(n.minVertIdx)].position;
    // Starting from a real vertex avoids a box that wrongly takes in the origin.
    Box3Set(&box, &first, &first);
    // The range runs from the lowest to the highest vertex index, both included, hence the rule
    // that a node's triangles are added together: another node's vertices in between would swell
    // this box.
    for (int v = n.minVertIdx; v <= n.maxVertIdx; ++v)
      Box3AddPoint(&box, &verts_[size_t(v)].position);
    n.boundMin = box.min;
    n.boundMax = box.max;
  }
  // The root's bounds hold every vertex (child translations included).
  if (!verts_.empty()) {
    BOX3 all;
    Box3Set(&all, &verts_[0].position, &verts_[0].position);
    for (size_t i = 0; i < nodes_.size(); ++i) {
      const MDL3NODE &n = nodes_[i];
      VECTOR3 offset(0, 0, 0);
      // Sums the translations from the node up to, but not including, node 0, so the result is in
      // the root's own space. Rotation or scale in a matrix would not be counted; PlaceNode sets
      // neither.
      for (int p = int(i); p > 0; p = parents_[size_t(p)])
        Vec3AddTo(&offset, reinterpret_cast<const VECTOR3 *>(nodes_[size_t(p)].matrix.m[3]));
      for (int v = n.numTris ? n.minVertIdx : 0; n.numTris && v <= n.maxVertIdx; ++v) {
        VECTOR3 q = verts_[size_t(v)].position;
        Vec3AddTo(&q, &offset);
        Box3AddPoint(&all, &q);
      }
    }
    // Replaces the box the first loop gave the root, which covered only its own triangles.
    nodes_[0].boundMin = all.min;
    nodes_[0].boundMax = all.max;
  }
  return Link("DATAGEN");
}

std::vector<uint8_t> DgModel::Image() { return Mdl3WriteImage(Finish()); }

int DgModel::Write(const std::string &path) {
  const std::vector<uint8_t> image = Image();
  return DgFileWrite(path.c_str(), image.data(), image.size());
}
