// Procedural meshes of the drawing layer and the kernel's primitive meshes:
// counts, shapes and what their draws ask of the device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "GfxDeviceFixture.h"
#include "Graphics/D3dPrimitives.h"
#include "Graphics/I3dLetterbox.h"
#include "Graphics/I3dMesh.h"
#include "Graphics/I3dMeshShapes.h"
#include "support/KthRefusal.h"

namespace {

// Builds procedural meshes and kernel primitives on the recording device and checks counts, corner
// positions, index order and recorded draws. Mesh tests read the device buffers directly through
// the two helpers below, while primitive tests look at the last recorded call. The gradient
// rectangle and the disc write into whichever kernel vertex buffer is current, so their tests set
// one first and clear it before freeing. Teardown shuts the primitives down before the base
// fixture's own teardown, even when a test stops early.
class I3dShapeTest : public GfxDeviceTest {
protected:
  void TearDown() override {
    while (D3dPrimitivesReady())
      D3dPrimitivesShutdown();
    GfxDeviceTest::TearDown();
  }
};

VECTOR3 Position(const I3DMESH *mesh, int vertex) {
  VECTOR3 p;
  // The position comes first in each vertex, so only the stride is needed to reach it.
  std::memcpy(&p, mesh->vertexBuffer->buffer->Data() + vertex * mesh->vertexBuffer->stride, sizeof(p));
  return p;
}

std::vector<uint16_t> Indices(const I3DMESH *mesh) {
  const uint16_t *i = reinterpret_cast<const uint16_t *>(mesh->indexBuffer->buffer->Data());
  return std::vector<uint16_t>(i, i + mesh->numTriangles * 3);
}

// Each ring of a sphere repeats its first vertex to close the seam, and the poles are single: 8 x
// 16 has 7 rings of 17 plus 2 vertices, and 14 x 16 triangles. A 3 x 2 grid shares corners, 4 x 3
// = 12 vertices, while tiles do not, 6 x 4 = 24.
TEST_F(I3dShapeTest, ProceduralMeshCounts) {
  struct Case {
    const char *what;
    I3DMESH *mesh;
    int vertices, triangles;
  } cases[] = {
      {"sphere 2x4", I3dCreateSphere(2, 4), 7, 8},
      {"ellipsoid 8x16", I3dCreateEllipsoid(8, 16, 2, 4, 6), 17 * 7 + 2, 14 * 16},
      {"ellipsoid 3x1", I3dCreateEllipsoid(3, 1, 1, 1, 1), 2 * 2 + 2, 4},
      {"quad", I3dCreateQuadMesh(), 4, 2},
      {"grid 3x2", I3dCreateGridMesh(3, 2), 12, 12},
      {"arrow prism", I3dCreateBoxMesh(), 8, 12},
      {"tiles 3x2", I3dCreateTileMesh(3, 2), 24, 12},
  };
  for (const Case &c : cases) {
    ASSERT_NE(c.mesh, nullptr) << c.what;
    EXPECT_EQ(c.mesh->numVertices, c.vertices) << c.what;
    EXPECT_EQ(c.mesh->numTriangles, c.triangles) << c.what;
    EXPECT_EQ(c.mesh->vertexBuffer->format, 0x23u) << c.what;
    for (uint16_t i : Indices(c.mesh))
      EXPECT_LT(i, c.vertices) << c.what;
    I3dMeshDelete(c.mesh);
  }
  // Out of range or beyond 16-bit indices.
  EXPECT_EQ(I3dCreateEllipsoid(1, 4, 1, 1, 1), nullptr);
  EXPECT_EQ(I3dCreateEllipsoid(4, 0, 1, 1, 1), nullptr);
  // Needs 299 x 301 + 2 = 90001 vertices, more than the 65536 that 16-bit indices reach.
  EXPECT_EQ(I3dCreateEllipsoid(300, 300, 1, 1, 1), nullptr);
  EXPECT_EQ(I3dCreateGridMesh(0, 4), nullptr);
  // 257 x 257 = 66049 vertices, just too many.
  EXPECT_EQ(I3dCreateGridMesh(256, 256), nullptr);
  EXPECT_EQ(I3dCreateTileMesh(3, 0), nullptr);
  // 128 x 129 cells of four corners need 66048 vertices.
  EXPECT_EQ(I3dCreateTileMesh(128, 129), nullptr);
  I3DMESH *largest = I3dCreateGridMesh(255, 255);  // 65536 vertices still fit
  EXPECT_NE(largest, nullptr);
  I3dMeshDelete(largest);
}

// Every maker news its mesh and deletes it when Create answers false: a
// refusal inside Create is such a false, not an exception past the maker
// that would leave the mesh behind.
TEST_F(I3dShapeTest, EachAllocationOfAMeshRefusedInTurnAnswersNullAndLeavesNothingCharged) {
  struct Case {
    const char *what;
    I3DMESH *(*make)();
  } cases[] = {
      {"sphere", [] { return I3dCreateSphere(4, 8); }},
      {"quad", I3dCreateQuadMesh},
      {"grid", [] { return I3dCreateGridMesh(3, 2); }},
      {"tiles", [] { return I3dCreateTileMesh(3, 2); }},
      {"arrow prism", I3dCreateBoxMesh},
      {"letterbox", [] { return I3dCreateLetterboxMesh(0.2f); }},
  };
  for (const Case &c : cases) {
    size_t asks = 0;
    {
      // A first run with nothing refused counts the allocations the maker asks for; the loop below
      // then refuses each of them once.
      KTHREFUSAL none(0);
      I3dMeshDelete(c.make());
      asks = KTHREFUSAL::Asks();
    }
    ASSERT_GT(asks, 0u) << c.what;
    // Measured after the counting run, so anything the first call leaves allocated for good is
    // already included.
    const size_t charged = PlatHeapCharged();
    for (size_t k = 1; k <= asks; ++k) {
      I3DMESH *mesh = nullptr;
      {
        // Confined to this block, so that the checks below run outside the refusal.
        KTHREFUSAL refusing(k);
        try {
          mesh = c.make();
        } catch (const std::bad_alloc &) {  // the mesh's own new: nothing held yet
        }
      }
      EXPECT_EQ(mesh, nullptr) << c.what << ": ask " << k << " of " << asks;
      I3dMeshDelete(mesh);
      // An equal charge shows that whatever was allocated before ask k has been given back.
      EXPECT_EQ(PlatHeapCharged(), charged) << c.what << ": ask " << k << " of " << asks;
    }
  }
}

TEST_F(I3dShapeTest, SphereRingAndPoles) {
  I3DMESH *sphere = I3dCreateSphere(2, 4);
  ASSERT_NE(sphere, nullptr);
  EXPECT_FLOAT_EQ(Position(sphere, 0).y, 0.5f);
  EXPECT_FLOAT_EQ(Position(sphere, 6).y, -0.5f);
  // With two stacks the only ring lies on the equator. It holds five vertices for four slices, the
  // fifth closing the seam.
  for (int v = 1; v <= 5; ++v) {
    VECTOR3 p = Position(sphere, v);
    EXPECT_NEAR(p.y, 0.0f, 1e-6f) << v;
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 0.5f, 1e-5f) << v;
  }
  EXPECT_NEAR(Position(sphere, 2).x, 0.5f, 1e-5f);  // a quarter turn from +z toward +x
  std::vector<uint16_t> idx = Indices(sphere);
  EXPECT_EQ((std::vector<uint16_t>(idx.begin(), idx.begin() + 3)), (std::vector<uint16_t>{0, 1, 2}));
  EXPECT_EQ((std::vector<uint16_t>(idx.end() - 3, idx.end())), (std::vector<uint16_t>{6, 5, 4}));
  I3dMeshDelete(sphere);
}

TEST_F(I3dShapeTest, GridOfOneCellIsAQuad) {
  I3DMESH *grid = I3dCreateGridMesh(1, 1);
  ASSERT_NE(grid, nullptr);
  // Grid vertices run row by row, so vertex 3 lies diagonally opposite 0 and both triangles share
  // that diagonal. The quad below numbers its corners around the edge instead, which is why its
  // indices also work as a fan.
  EXPECT_EQ(Indices(grid), (std::vector<uint16_t>{0, 2, 3, 0, 3, 1}));
  EXPECT_FLOAT_EQ(Position(grid, 3).x, 0.5f);
  EXPECT_FLOAT_EQ(Position(grid, 3).z, 0.5f);
  EXPECT_FLOAT_EQ(Position(grid, 0).x, -0.5f);
  I3dMeshDelete(grid);
  I3DMESH *quad = I3dCreateQuadMesh();
  EXPECT_EQ(Indices(quad), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
  I3dMeshDelete(quad);
}

TEST_F(I3dShapeTest, KernelPrimitivesDraw) {
  ASSERT_EQ(D3dPrimitivesInit(), 0);
  ASSERT_EQ(D3dPrimitivesInit(), 0);  // no rebuild, no second count
  struct Case {
    void (*draw)();
    Dx9CallKind kind;
    uint32_t type, count;
  } cases[] = {
      {D3dDrawSphere, DX9CALL_DRAWINDEXEDPRIMITIVE, D3DPT_TRIANGLELIST, 224},
      {D3dDrawSpherePart2, DX9CALL_DRAWINDEXEDPRIMITIVE, D3DPT_TRIANGLELIST, 112},
      {D3dDrawCone, DX9CALL_DRAWPRIMITIVE, D3DPT_TRIANGLEFAN, 32},
      {D3dDrawCylinder, DX9CALL_DRAWINDEXEDPRIMITIVE, D3DPT_TRIANGLELIST, 124},
      {D3dDrawArrow, DX9CALL_DRAWINDEXEDPRIMITIVE, D3DPT_TRIANGLELIST, 3},
      {D3dDrawBox, DX9CALL_DRAWINDEXEDPRIMITIVE, D3DPT_TRIANGLELIST, 12},
      {D3dDrawWireBox, DX9CALL_DRAWINDEXEDPRIMITIVE, D3DPT_LINELIST, 12},
  };
  for (const Case &c : cases) {
    record->Forget();
    c.draw();
    ASSERT_EQ(record->Count(c.kind), 1);
    // The draw has to be the last call recorded, after any state or buffer calls.
    const Dx9Call &call = record->calls.back();
    EXPECT_EQ(call.a, c.type);
    EXPECT_EQ(call.c, c.count);
    uint32_t fvf = 0;
    gDx9.device->GetFVF(&fvf);
    // The wire box has only position and diffuse; the other shapes also carry a normal and two
    // texture pairs.
    EXPECT_EQ(fvf, c.draw == D3dDrawWireBox ? 0x042u : 0x252u);
  }
  // One shutdown is enough after two calls of Init, as the second was not counted. Draws after it
  // must do nothing.
  D3dPrimitivesShutdown();
  EXPECT_FALSE(D3dPrimitivesReady());
  record->Forget();
  D3dDrawSphere();
  EXPECT_TRUE(record->calls.empty());
}

TEST_F(I3dShapeTest, TilesHaveCornersOfTheirOwnAndFansDrawWhatIsBound) {
  I3DMESH *tiles = I3dCreateTileMesh(2, 4);
  ASSERT_NE(tiles, nullptr);
  // Cell (row 1, column 1) begins at vertex 4 x 3 = 12.
  const float expected[4][2] = {{0.0f, -0.25f}, {0.5f, -0.25f}, {0.5f, 0.0f}, {0.0f, 0.0f}};
  for (int k = 0; k < 4; ++k) {
    VECTOR3 p = Position(tiles, 12 + k);
    EXPECT_FLOAT_EQ(p.x, expected[k][0]) << k;
    EXPECT_FLOAT_EQ(p.z, expected[k][1]) << k;
  }
  std::vector<uint16_t> indices = Indices(tiles);
  EXPECT_EQ(std::vector<uint16_t>(indices.begin() + 18, indices.begin() + 24),
            (std::vector<uint16_t>{12, 13, 14, 12, 14, 15}));

  I3DMESH *quad = I3dCreateQuadMesh();
  // DrawFan relies on the buffers already bound, so they must be bound by the caller.
  I3dBindBuffers(quad->vertexBuffer, quad->indexBuffer);
  record->Forget();
  quad->DrawFan();  // binds nothing of its own
  EXPECT_EQ(record->Count(DX9CALL_SETSTREAMSOURCE), 0);
  ASSERT_EQ(record->Count(DX9CALL_DRAWINDEXEDPRIMITIVE, D3DPT_TRIANGLEFAN), 1);
  EXPECT_EQ(record->calls.back().c, 2u);
  I3dMeshDelete(quad);
  I3dMeshDelete(tiles);
}

TEST_F(I3dShapeTest, GradientRectNeedsACurrentBuffer) {
  record->Forget();
  D3dDrawGradientRect(0, 0, 10, 5, 0.5f, 0xFFFF0000, 0xFF0000FF);
  EXPECT_TRUE(record->calls.empty());
  DX9VERTEXBUFFER *vb = D3dVbCreate(1, VF_POSITION | VF_DIFFUSE | VF_TEX1, 8);
  D3dVbSetCurrent(vb);
  D3dDrawGradientRect(0, 0, 10, 5, 0.5f, 0xFFFF0000, 0xFF0000FF);
  ASSERT_EQ(record->Count(DX9CALL_DRAWPRIMITIVE, D3DPT_TRIANGLEFAN), 1);
  EXPECT_EQ(record->calls.back().c, 2u);
  struct Corner {
    float x, y, z, u, v;
    // The first colour belongs to the left edge and the second to the right, so the blend runs
    // along x.
    uint32_t colour;
  } expected[4] = {{0, 0, 0.5f, 0, 0, 0xFFFF0000}, {10, 0, 0.5f, 1, 0, 0xFF0000FF},
                   {10, 5, 0.5f, 1, 1, 0xFF0000FF}, {0, 5, 0.5f, 0, 1, 0xFFFF0000}};
  const uint8_t *bytes = vb->buffer->Data();
  for (int k = 0; k < 4; ++k) {
    float p[3], uv[2];
    uint32_t colour;
    std::memcpy(p, bytes + 24 * k, 12);
    std::memcpy(&colour, bytes + 24 * k + 12, 4);
    std::memcpy(uv, bytes + 24 * k + 16, 8);
    EXPECT_EQ(p[0], expected[k].x) << k;
    EXPECT_EQ(p[1], expected[k].y) << k;
    EXPECT_EQ(p[2], expected[k].z) << k;
    EXPECT_EQ(uv[0], expected[k].u) << k;
    EXPECT_EQ(uv[1], expected[k].v) << k;
    EXPECT_EQ(colour, expected[k].colour) << k;
  }
  // Cleared before the free, so that no later draw finds a freed buffer as the current one.
  D3dVbSetCurrent(nullptr);
  D3dVbFree(vb);
}

TEST_F(I3dShapeTest, DiscNeedsACurrentBufferWithRoom) {
  ASSERT_EQ(D3dPrimitivesInit(), 0);
  record->Forget();
  D3dDrawDisc(0xFFFF0000, 0xFF0000FF);  // no current buffer
  EXPECT_TRUE(record->calls.empty());
  // The disc is a fan of 32 triangles: a centre and 33 rim vertices, the last closing the circle,
  // make 34. A buffer of 20 is too small and nothing is drawn; one of 40 is enough.
  DX9VERTEXBUFFER *small = D3dVbCreate(1, VF_POSITION | VF_DIFFUSE | VF_TEX1, 20);
  D3dVbSetCurrent(small);
  D3dDrawDisc(0xFFFF0000, 0xFF0000FF);
  EXPECT_TRUE(record->calls.empty());

  DX9VERTEXBUFFER *vb = D3dVbCreate(1, VF_POSITION | VF_DIFFUSE | VF_TEX1, 40);
  D3dVbSetCurrent(vb);
  D3dDrawDisc(0xFFFF0000, 0xFF0000FF);
  ASSERT_EQ(record->Count(DX9CALL_DRAWPRIMITIVE, D3DPT_TRIANGLEFAN), 1);
  EXPECT_EQ(record->calls.back().c, 32u);
  const uint8_t *bytes = vb->buffer->Data();
  uint32_t centre, rim;
  float rimPos[3];
  std::memcpy(&centre, bytes + 12, 4);
  // Vertex 33 is the last one of the rim, so the second colour must reach the end of the fan.
  std::memcpy(&rim, bytes + 24 * 33 + 12, 4);
  std::memcpy(rimPos, bytes + 24, 12);
  EXPECT_EQ(centre, 0xFFFF0000u);
  EXPECT_EQ(rim, 0xFF0000FFu);
  EXPECT_FLOAT_EQ(rimPos[0], 1.0f);
  D3dVbSetCurrent(nullptr);
  D3dVbFree(small);
  D3dVbFree(vb);
}

}  // namespace
