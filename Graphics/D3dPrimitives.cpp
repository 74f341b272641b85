/*
 * Builds six fixed meshes once, keeps them in gMeshes and draws them by table index, plus two
 * shapes written afresh into the current kernel vertex buffer on each draw. D3dPrimitivesInit runs
 * the builders, which compute vertices and indices and hand them to D3dPrimBuild for upload; the
 * mesh draws then go through D3dPrimDraw with counts that must match what the builders produced.
 * The disc also needs the init, as its rim comes from gCircle; the gradient rectangle needs only a
 * current buffer that can be locked.
 */
#include "Graphics/D3dPrimitives.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Graphics/D3dVb.h"
#include "Graphics/I3dDraw.h"
#include "Graphics/I3dIndexBuffer.h"
#include "Graphics/I3dVertexBuffer.h"
#include "platform/d3d9/Dx9Types.h"

namespace {

constexpr uint32_t kMeshFormat = VF_POSITION | VF_NORMAL | VF_DIFFUSE | VF_TEX2;  // 71
constexpr uint32_t kWireFormat = VF_POSITION | VF_DIFFUSE;                        // 5
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kRings = 8, kSegments = 16, kCircle = 32;
constexpr float kTwoPi = 6.283185f;

struct PrimitiveMesh {
  I3DVERTEXBUFFER *vertices;
  I3DINDEXBUFFER *indices;  // null for the cone (drawn as a fan)
};

enum { SPHERE, CONE, CYLINDER, ARROW, BOX, WIREBOX, MESHES };

PrimitiveMesh gMeshes[MESHES];
// One point more than kCircle: the last falls on the first again so that a fan over the points
// closes.
float gCircle[kCircle + 1][3];
int gUseCount;

struct PrimVertex {
  float x, y, z;
  float u0, v0, u1, v1;
  uint32_t color;
};

// A static mesh from vertices and indices (indices may be empty).
bool D3dPrimBuild(PrimitiveMesh *mesh, uint32_t format, const PrimVertex *v, int count, const uint16_t *idx,
                  int indexCount) {
  // Stored in the mesh at once, so that after a failure D3dPrimFreeAll finds and deletes what was
  // already made.
  mesh->vertices = new I3DVERTEXBUFFER();
  if (!mesh->vertices->Create(false, format, count) || !mesh->vertices->LockAll())
    return false;
  for (int i = 0; i < count; ++i) {
    I3DVERTEXBUFFER *vb = mesh->vertices;
    vb->SetPosition(v[i].x, v[i].y, v[i].z);
    vb->SetColor(v[i].color);
    if (uint8_t *at = vb->cursor) {
      // Both texture pairs of the two-pair format.
      if (format & VF_TEX2) {
        // One copy fills both pairs, which relies on the second lying directly behind the first.
        const float pairs[4] = {v[i].u0, v[i].v0, v[i].u1, v[i].v1};
        std::memcpy(at + vb->tex0Offset, pairs, sizeof(pairs));
      }
    }
    vb->NextVertex();
  }
  mesh->vertices->Unlock();
  if (!indexCount)
    return true;
  mesh->indices = new I3DINDEXBUFFER();
  uint16_t *out = mesh->indices->Create(false, indexCount) ? mesh->indices->LockAll() : nullptr;
  if (!out)
    return false;
  std::memcpy(out, idx, static_cast<size_t>(indexCount) * 2);
  mesh->indices->Unlock();
  return true;
}

// Vertex 0 is the top pole, then come seven rings of 17 vertices from top to bottom, then the
// lower pole: 1 + 7 * 17 + 1 = 121. The 17th vertex of a ring lies on the first but has u = 1, so
// the texture does not run backwards across the seam.
bool D3dPrimBuildSphere() {
  std::vector<PrimVertex> v;
  v.push_back({0, 1, 0, 0, 0, 0, 0, kWhite});
  for (int k = 1; k < kRings; ++k) {
    float lat = 1.570796f - static_cast<float>(k) * 3.141592f / kRings;
    for (int j = 0; j <= kSegments; ++j) {
      float a = kTwoPi * static_cast<float>(j) / kSegments;
      v.push_back({std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a), a / kTwoPi,
                   lat / kTwoPi, 0, 0, kWhite});
    }
  }
  v.push_back({0, -1, 0, 0, 0, 0, 0, kWhite});
  std::vector<uint16_t> idx;
  auto tri = [&](int a, int b, int c) {
    idx.push_back(static_cast<uint16_t>(a));
    idx.push_back(static_cast<uint16_t>(b));
    idx.push_back(static_cast<uint16_t>(c));
  };
  auto at = [](int ring, int j) { return 1 + ring * (kSegments + 1) + j; };
  for (int j = 0; j < kSegments; ++j)
    tri(0, j + 1, j + 2);
  // Six bands of 32 triangles join the seven rings; with the 16 of each polar cap that makes 224.
  // The order matters: the top cap and the first three bands, 16 + 96 = 112, end at the equator,
  // and D3dDrawSpherePart2 draws just those.
  for (int r = 0; r <= kRings - 3; ++r)
    for (int j = 0; j < kSegments; ++j) {
      int a = at(r, j), b = at(r + 1, j), c = at(r + 1, j + 1), d = at(r, j + 1);
      tri(a, b, c);
      tri(a, c, d);
    }
  int pole = static_cast<int>(v.size()) - 1, lastRing = at(kRings - 2, 0);
  for (int f = lastRing + 1; f < pole; ++f)
    tri(pole, f, f - 1);
  return D3dPrimBuild(&gMeshes[SPHERE], kMeshFormat, v.data(), static_cast<int>(v.size()), idx.data(),
                      static_cast<int>(idx.size()));
}

bool D3dPrimBuildCone() {
  std::vector<PrimVertex> v = {{0, 0, 0, 0, 0, 0, 0, kWhite}};
  // The apex is at the origin and the open base at z = 1; the 33 rim points after the apex form 32
  // fan triangles.
  for (int j = 0; j <= kCircle; ++j) {
    float a = kTwoPi * static_cast<float>(j) / kCircle;
    v.push_back({std::sin(a), std::cos(a), 1, 0, 0, 0, 0, kWhite});
  }
  return D3dPrimBuild(&gMeshes[CONE], kMeshFormat, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void D3dPrimBuildCircle() {
  for (int k = 0; k <= kCircle; ++k) {
    float a = kTwoPi * static_cast<float>(k) / kCircle;
    gCircle[k][0] = std::cos(a);
    gCircle[k][1] = 0;
    gCircle[k][2] = std::sin(a);
  }
}

bool D3dPrimBuildCylinder() {
  std::vector<PrimVertex> v;
  for (int j = 0; j <= kCircle; ++j) {
    float a = kTwoPi * static_cast<float>(j) / kCircle;
    // Even indices are the z = 0.5 rim and odd ones the z = -0.5 rim; the side mapping goes into
    // the second texture pair.
    v.push_back({std::cos(a), std::sin(a), 0.5f, 0, 0, a / kTwoPi, 0, kWhite});
    v.push_back({std::cos(a), std::sin(a), -0.5f, 0, 0, a / kTwoPi, 1, kWhite});
  }
  std::vector<uint16_t> idx;
  auto tri = [&](int a, int b, int c) {
    idx.push_back(static_cast<uint16_t>(a));
    idx.push_back(static_cast<uint16_t>(b));
    idx.push_back(static_cast<uint16_t>(c));
  };
  // A cap of 32 corners needs 30 triangles, fanned from its first corner; m = 30 ends at vertex
  // 62, the last before the repeated one. Both caps and the 64 side triangles give 124.
  for (int m = 1; m <= 30; ++m)
    tri(0, 2 * m, 2 * m + 2);
  for (int i = 0; i < kCircle; ++i) {
    int j = 2 * i;
    tri(j, j + 2, j + 3);
    tri(j, j + 3, j + 1);
  }
  for (int m = 1; m <= 30; ++m)
    tri(1, 2 * m + 3, 2 * m + 1);
  return D3dPrimBuild(&gMeshes[CYLINDER], kMeshFormat, v.data(), static_cast<int>(v.size()), idx.data(),
                      static_cast<int>(idx.size()));
}

bool D3dPrimBuildArrow() {
  // A flat arrow in the XZ plane: vertices 0 to 2 are the head with its tip at z = 0.5, 3 to 6 the
  // shaft.
  const PrimVertex v[7] = {{0, 0, 0.5f, 0, 0, 0, 0, kWhite},     {0.5f, 0, 0.1f, 0, 0, 0, 0, kWhite},
                           {-0.5f, 0, 0.1f, 0, 0, 0, 0, kWhite}, {-0.3f, 0, 0.1f, 0, 0, 0, 0, kWhite},
                           {0.3f, 0, 0.1f, 0, 0, 0, 0, kWhite},  {0.3f, 0, -0.5f, 0, 0, 0, 0, kWhite},
                           {-0.3f, 0, -0.5f, 0, 0, 0, 0, kWhite}};
  const uint16_t idx[9] = {0, 1, 2, 3, 4, 5, 3, 5, 6};
  return D3dPrimBuild(&gMeshes[ARROW], kMeshFormat, v, 7, idx, 9);
}

bool D3dPrimBuildBox() {
  // The faces share these eight vertices and their texture coordinates: the four upright faces get
  // the whole texture, while the faces at y = 0.5 and y = -0.5 have a constant v of 1 and 0.
  const PrimVertex v[8] = {
      {-0.5f, 0.5f, -0.5f, 0, 1, 0, 0, kWhite},  {0.5f, 0.5f, -0.5f, 1, 1, 0, 0, kWhite},
      {0.5f, -0.5f, -0.5f, 1, 0, 0, 0, kWhite},  {-0.5f, -0.5f, -0.5f, 0, 0, 0, 0, kWhite},
      {0.5f, 0.5f, 0.5f, 0, 1, 0, 0, kWhite},    {-0.5f, 0.5f, 0.5f, 1, 1, 0, 0, kWhite},
      {-0.5f, -0.5f, 0.5f, 1, 0, 0, 0, kWhite},  {0.5f, -0.5f, 0.5f, 0, 0, 0, 0, kWhite}};
  const uint16_t idx[36] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 5, 4, 1, 5, 1, 0,
                            3, 2, 7, 3, 7, 6, 1, 4, 7, 1, 7, 2, 5, 0, 3, 5, 3, 6};
  return D3dPrimBuild(&gMeshes[BOX], kMeshFormat, v, 8, idx, 36);
}

bool D3dPrimBuildWireBox() {
  const uint32_t green = 0xFF00FF00u;
  const PrimVertex v[8] = {
      {0.5f, 0.5f, 0.5f, 0, 0, 0, 0, green},    {-0.5f, 0.5f, 0.5f, 0, 0, 0, 0, green},
      {0.5f, -0.5f, 0.5f, 0, 0, 0, 0, green},   {-0.5f, -0.5f, 0.5f, 0, 0, 0, 0, green},
      {0.5f, -0.5f, -0.5f, 0, 0, 0, 0, green},  {-0.5f, -0.5f, -0.5f, 0, 0, 0, 0, green},
      {0.5f, 0.5f, -0.5f, 0, 0, 0, 0, green},   {-0.5f, 0.5f, -0.5f, 0, 0, 0, 0, green}};
  // The four edges at z = 0.5, the four at z = -0.5, then the four joining them.
  const uint16_t idx[24] = {0, 1, 1, 3, 3, 2, 2, 0, 6, 7, 7, 5, 5, 4, 4, 6, 1, 7, 0, 6, 2, 4, 3, 5};
  return D3dPrimBuild(&gMeshes[WIREBOX], kWireFormat, v, 8, idx, 24);
}

void D3dPrimFreeAll() {
  for (PrimitiveMesh &mesh : gMeshes) {
    delete mesh.vertices;
    delete mesh.indices;
    mesh = {};
  }
}

void D3dPrimDraw(int which, uint32_t type, int count, int numVertices) {
  PrimitiveMesh &mesh = gMeshes[which];
  if (!mesh.vertices)
    return;
  I3dBindBuffers(mesh.vertices, mesh.indices);
  if (mesh.indices)
    I3dDrawIndexedPrimitive(type, count, 0, 0, 0, numVertices);
  else
    I3dDrawPrimitive(type, count, 0);
}

}  // namespace

int D3dPrimitivesInit() {
  if (gUseCount > 0)
    return 0;
  D3dPrimBuildCircle();
  if (!D3dPrimBuildSphere() || !D3dPrimBuildCone() || !D3dPrimBuildCylinder() || !D3dPrimBuildArrow() ||
      !D3dPrimBuildBox() || !D3dPrimBuildWireBox()) {
    D3dPrimFreeAll();
    return -1;
  }
  gUseCount = 1;
  return 0;
}

// D3dPrimitivesInit does not raise the count above 1, so the first call here frees the meshes
// however often the init ran.
int D3dPrimitivesShutdown() {
  if (gUseCount <= 0)
    return 0;
  if (--gUseCount == 0)
    D3dPrimFreeAll();
  return 0;
}

bool D3dPrimitivesReady() { return gUseCount > 0; }

void D3dDrawSphere() { D3dPrimDraw(SPHERE, D3DPT_TRIANGLELIST, 224, 121); }
void D3dDrawSpherePart2() { D3dPrimDraw(SPHERE, D3DPT_TRIANGLELIST, 112, 121); }
void D3dDrawCone() { D3dPrimDraw(CONE, D3DPT_TRIANGLEFAN, 32, 34); }
void D3dDrawCylinder() { D3dPrimDraw(CYLINDER, D3DPT_TRIANGLELIST, 124, 66); }
void D3dDrawArrow() { D3dPrimDraw(ARROW, D3DPT_TRIANGLELIST, 3, 7); }
void D3dDrawBox() { D3dPrimDraw(BOX, D3DPT_TRIANGLELIST, 12, 8); }
void D3dDrawWireBox() { D3dPrimDraw(WIREBOX, D3DPT_LINELIST, 12, 8); }

void D3dDrawDisc(uint32_t centreColour, uint32_t rimColour) {
  if (!D3dPrimitivesReady() || D3dVbLockCurrent(kCircle + 2) != 0)
    return;
  D3dVbPosition(0, 0, 0);
  D3dVbColorArgb(centreColour);
  for (const float *p : gCircle) {
    // The centre was written without moving on, so the step comes before each rim vertex.
    D3dVbNextVertex();
    D3dVbPosition(p[0], p[1], p[2]);
    D3dVbColorArgb(rimColour);
  }
  D3dVbUnlockCurrent();
  D3dVbBindCurrent();
  D3dDrawPrimitive(D3DPT_TRIANGLEFAN, kCircle);
}

void D3dDrawGradientRect(float x0, float y0, float x1, float y1, float z, uint32_t leftColour,
                         uint32_t rightColour) {
  if (D3dVbLockCurrent(4) != 0)
    return;
  // The corners go round the rectangle, so the fan makes triangles 0, 1, 2 and 0, 2, 3.
  const struct {
    float x, y, u, v;
    uint32_t colour;
  } corners[4] = {{x0, y0, 0, 0, leftColour},
                  {x1, y0, 1, 0, rightColour},
                  {x1, y1, 1, 1, rightColour},
                  {x0, y1, 0, 1, leftColour}};
  for (const auto &c : corners) {
    D3dVbPosition(c.x, c.y, z);
    D3dVbTexCoord(c.u, c.v);
    D3dVbColorArgb(c.colour);
    D3dVbNextVertex();
  }
  D3dVbUnlockCurrent();
  D3dVbBindCurrent();
  D3dDrawPrimitive(D3DPT_TRIANGLEFAN, 2);
}
