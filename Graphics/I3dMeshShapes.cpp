/*
 * Builds procedural triangle meshes in one vertex format. Each builder, the sphere through the
 * ellipsoid, takes the same path: it works out exact vertex and triangle counts, I3dShapeBegin
 * turns them into a locked mesh or null, the vertices and then the triangles are written in order,
 * and I3dShapeEnd unlocks the mesh and hands it to the caller. The counts size the buffers, so
 * they must change together with the loops that fill them.
 */
#include "Graphics/I3dMeshShapes.h"

#include <cmath>

#include "Graphics/I3dMesh.h"
#include "Src/MathVec3.h"

namespace {

constexpr uint32_t kShapeFormat = VF_POSITION | VF_NORMAL | VF_TEX1;
// Indices 0 to 65535 fit in 16 bits, so a mesh can address 65536 vertices at most.
constexpr long kMaxVertices = 65536;

// A mesh locked whole for filling, or null.
I3DMESH *I3dShapeBegin(long vertices, long triangles) {
  // The triangle limit keeps the index count, 3 x triangles, within an int.
  if (vertices < 1 || vertices > kMaxVertices || triangles < 1 || triangles > 0x7FFFFFFF / 3)
    return nullptr;
  I3DMESH *mesh = new I3DMESH();
  if (!mesh->Create(kShapeFormat, static_cast<int>(vertices), static_cast<int>(triangles)) || !mesh->Lock()) {
    delete mesh;
    return nullptr;
  }
  return mesh;
}

I3DMESH *I3dShapeEnd(I3DMESH *mesh) {
  mesh->Unlock();
  return mesh;
}

void I3dShapeVertex(I3DMESH *mesh, float x, float y, float z, float nx, float ny, float nz, float u, float v) {
  mesh->SetPosition(x, y, z);
  mesh->SetNormal(nx, ny, nz);
  mesh->SetTexCoord(u, v);
  mesh->NextVertex();
}

}  // namespace

// Vertex 0 is the top pole, then come stacks - 1 rings from top to bottom, and the bottom pole is
// last. With 3 stacks and 4 segments a ring has 5 vertices: 12 vertices in all, rings starting at
// 1 and 6, the bottom pole at 11, and 4 + 8 + 4 = 16 triangles.
I3DMESH *I3dCreateEllipsoid(int stacks, int segments, float extentX, float extentY, float extentZ) {
  if (stacks < 2 || segments < 1)
    return nullptr;
  // One vertex more than segments: the last lies where the first does but carries u 1 instead of
  // 0, so the texture does not run backwards across the seam.
  const long ring = static_cast<long>(segments) + 1;
  I3DMESH *mesh = I3dShapeBegin(ring * (stacks - 1) + 2, (2L * stacks - 2) * segments);
  if (!mesh)
    return nullptr;
  float rx = extentX / 2, ry = extentY / 2, rz = extentZ / 2;
  float dTheta = 6.283185f / static_cast<float>(segments), dPhi = 3.141592f / static_cast<float>(stacks);
  // The poles have no texture coordinates of their own: they take the
  // latitude's value at the pole and u 0.
  I3dShapeVertex(mesh, 0, ry, 0, 0, 1, 0, 0, 0.25f);
  float phi = 1.570796f - dPhi;
  for (int i = 1; i < stacks; ++i, phi -= dPhi) {
    float theta = 0;
    for (int j = 0; j <= segments; ++j, theta += dTheta) {
      VECTOR3 p(std::sin(theta) * std::cos(phi) * rx, std::sin(phi) * ry, std::cos(theta) * std::cos(phi) * rz);
      VECTOR3 n = p;
      Vec3NormalizeFast(&n);
      I3dShapeVertex(mesh, p.x, p.y, p.z, n.x, n.y, n.z, theta / 6.283185f, phi / 6.283185f);
    }
  }
  I3dShapeVertex(mesh, 0, -ry, 0, 0, -1, 0, 0, -0.25f);
  for (int j = 0; j < segments; ++j)
    mesh->AddTriangle(0, static_cast<uint16_t>(j + 1), static_cast<uint16_t>(j + 2));
  // Two triangles per segment between neighbouring rings; with 2 stacks there is a single ring and
  // this loop does not run.
  for (int b = 0; b <= stacks - 3; ++b)
    for (int j = 0; j < segments; ++j) {
      long upper = 1 + b * ring + j, lower = upper + ring;
      mesh->AddTriangle(static_cast<uint16_t>(upper), static_cast<uint16_t>(lower), static_cast<uint16_t>(lower + 1));
      mesh->AddTriangle(static_cast<uint16_t>(upper), static_cast<uint16_t>(lower + 1), static_cast<uint16_t>(upper + 1));
    }
  long pole = (stacks - 1) * ring + 1, last = (stacks - 2) * ring + 1;
  // The ring's corners are taken in the opposite order to the top fan, so that both fans wind the
  // same way seen from outside.
  for (int j = 0; j < segments; ++j)
    mesh->AddTriangle(static_cast<uint16_t>(pole), static_cast<uint16_t>(last + j + 1), static_cast<uint16_t>(last + j));
  return I3dShapeEnd(mesh);
}

I3DMESH *I3dCreateSphere(int stacks, int segments) { return I3dCreateEllipsoid(stacks, segments, 1, 1, 1); }

I3DMESH *I3dCreateQuadMesh() {
  I3DMESH *mesh = I3dShapeBegin(4, 2);
  if (!mesh)
    return nullptr;
  I3dShapeVertex(mesh, -0.5f, 0, -0.5f, 0, 1, 0, 0, 0);
  I3dShapeVertex(mesh, -0.5f, 0, 0.5f, 0, 1, 0, 0, 1);
  I3dShapeVertex(mesh, 0.5f, 0, 0.5f, 0, 1, 0, 1, 1);
  I3dShapeVertex(mesh, 0.5f, 0, -0.5f, 0, 1, 0, 1, 0);
  mesh->AddTriangle(0, 1, 2);
  mesh->AddTriangle(0, 2, 3);
  return I3dShapeEnd(mesh);
}

I3DMESH *I3dCreateGridMesh(int cellsX, int cellsZ) {
  if (cellsX < 1 || cellsZ < 1 || cellsX >= kMaxVertices || cellsZ >= kMaxVertices)
    return nullptr;
  long row = static_cast<long>(cellsX) + 1;
  // 255 x 255 cells is the largest square grid that passes: 256 x 256 = 65536 vertices.
  I3DMESH *mesh = I3dShapeBegin(row * (cellsZ + 1), 2L * cellsX * cellsZ);
  if (!mesh)
    return nullptr;
  for (int i = 0; i <= cellsZ; ++i)
    for (int j = 0; j <= cellsX; ++j) {
      float u = static_cast<float>(j) / static_cast<float>(cellsX), v = static_cast<float>(i) / static_cast<float>(cellsZ);
      I3dShapeVertex(mesh, u - 0.5f, 0, v - 0.5f, 0, 1, 0, u, v);
    }
  for (int i = 0; i < cellsZ; ++i)
    for (int j = 0; j < cellsX; ++j) {
      // The cell's corner at the lowest x and z. With cellsX 2 a row has 3 vertices, so cell i 1,
      // j 0 has a = 3 and gives (3, 6, 7) and (3, 7, 4).
      long a = i * row + j;
      mesh->AddTriangle(static_cast<uint16_t>(a), static_cast<uint16_t>(a + row), static_cast<uint16_t>(a + row + 1));
      mesh->AddTriangle(static_cast<uint16_t>(a), static_cast<uint16_t>(a + row + 1), static_cast<uint16_t>(a + 1));
    }
  return I3dShapeEnd(mesh);
}

I3DMESH *I3dCreateTileMesh(int cellsX, int cellsZ) {
  // At most 16384 cells, such as 128 x 128. The last cell then starts at vertex 4 x 16383 = 65532,
  // and c + 3 still fits in 16 bits.
  if (cellsX < 1 || cellsZ < 1 || static_cast<long>(cellsX) * cellsZ > kMaxVertices / 4)
    return nullptr;
  I3DMESH *mesh = I3dShapeBegin(4L * cellsX * cellsZ, 2L * cellsX * cellsZ);
  if (!mesh)
    return nullptr;
  float w = 1.0f / static_cast<float>(cellsX), d = 1.0f / static_cast<float>(cellsZ);
  for (int i = 0; i < cellsZ; ++i)
    for (int j = 0; j < cellsX; ++j) {
      // Divided afresh for each cell instead of adding w along the row, so rounding does not build
      // up.
      float x0 = static_cast<float>(j) / static_cast<float>(cellsX) - 0.5f;
      float z0 = static_cast<float>(i) / static_cast<float>(cellsZ) - 0.5f;
      I3dShapeVertex(mesh, x0, 0, z0, 0, 1, 0, 0, 0);
      I3dShapeVertex(mesh, x0 + w, 0, z0, 0, 1, 0, 1, 0);
      I3dShapeVertex(mesh, x0 + w, 0, z0 + d, 0, 1, 0, 1, 1);
      I3dShapeVertex(mesh, x0, 0, z0 + d, 0, 1, 0, 0, 1);
      auto c = static_cast<uint16_t>(4 * (i * cellsX + j));
      mesh->AddTriangle(c, static_cast<uint16_t>(c + 1), static_cast<uint16_t>(c + 2));
      mesh->AddTriangle(c, static_cast<uint16_t>(c + 2), static_cast<uint16_t>(c + 3));
    }
  return I3dShapeEnd(mesh);
}

I3DMESH *I3dCreateBoxMesh() {
  // An arrow head pointing along +z with a notch at the back.
  static const float kOutline[4][2] = {{0, 0.5f}, {0.5f, -0.5f}, {0, -0.333f}, {-0.5f, -0.5f}};
  // Eight wall triangles, then two for the top and two for the bottom. Top and bottom are split
  // from tip to notch (0-2, 4-6); a split along 1-3 would cover the notch.
  static const uint16_t kTriangles[12][3] = {{0, 4, 5}, {0, 5, 1}, {2, 1, 5}, {2, 5, 6}, {3, 2, 6}, {3, 6, 7},
                                             {0, 3, 7}, {0, 7, 4}, {0, 1, 2}, {0, 2, 3}, {4, 7, 6}, {4, 6, 5}};
  I3DMESH *mesh = I3dShapeBegin(8, 12);
  if (!mesh)
    return nullptr;
  // Vertices 0-3 are the top outline and 4-7 the bottom one. The walls reuse them, so their
  // normals point straight up or down too.
  for (int side = 0; side < 2; ++side)
    for (const float *xz : kOutline)
      I3dShapeVertex(mesh, xz[0], side ? -0.5f : 0.5f, xz[1], 0, side ? -1.0f : 1.0f, 0, 0, 0);
  for (const uint16_t *t : kTriangles)
    mesh->AddTriangle(t[0], t[1], t[2]);
  return I3dShapeEnd(mesh);
}
