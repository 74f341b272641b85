// The cloud dome: mesh sizes for ring and segment counts (held to what
// 16-bit indices address), vertices on the unit half-ellipsoid with the
// projected texture coordinates, and the draw: scale and turn, the
// scrolling texture matrix, depth writes off, fully clear texels tested
// away, its own fog and the alpha test put back after.
#include <gtest/gtest.h>

#include <cmath>

#include "Graphics/I3dMesh.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "SkyTestKit.h"
#include "Src/Dx9KernelView.h"
#include "world/EntCloudDome2.h"

namespace {

class CloudDome : public SkyTest {
protected:
  void SetUp() override {
    SkyTest::SetUp();
    dome = Make<ENTCLOUDDOME2>("CloudDome2", "clouds");
    ASSERT_NE(dome, nullptr);
  }
  ENTCLOUDDOME2 *dome = nullptr;
};

// Rings and segments below 1 are raised to 1, and large counts are cut so that rings * segments +
// 2 stays below 65536. For 300 rings, 218 segments give 65402 vertices, while 219 would give
// 65702. With one segment, 65533 rings give exactly 65535.
TEST_F(CloudDome, MeshSizesFollowRingsAndSegmentsWithinTheirLimits) {
  struct Case {
    int rings, segments;
    int wantRings, wantSegments;
  } cases[] = {
      {4, 12, 4, 12},     {1, 1, 1, 1},         {0, -5, 1, 1},
      {1, 3, 1, 3},       {300, 300, 300, 218}, {70000, 8, 65533, 1},
  };
  for (const Case &c : cases) {
    dome->mLatSegs = c.rings;
    dome->mLonSegs = c.segments;
    dome->Refresh();
    ASSERT_NE(dome->mesh, nullptr) << c.rings << " x " << c.segments;
    const int l = c.wantRings, n = c.wantSegments;
    EXPECT_EQ(dome->mesh->numVertices, l * n + 2) << c.rings << " x " << c.segments;
    // Each gap between neighbouring rings takes two triangles per segment, and the fan to the top
    // takes one. For 4 by 12 that is 3 * 12 * 2 + 12 = 84.
    EXPECT_EQ(dome->mesh->numTriangles, (l - 1) * n * 2 + n) << c.rings << " x " << c.segments;
    EXPECT_LT(dome->mesh->numVertices, 65536);
  }
}

TEST_F(CloudDome, VerticesLieOnTheUnitDomeWithProjectedCoordinates) {
  dome->mLatSegs = 3;
  dome->mLonSegs = 4;
  dome->Refresh();
  // This must match the mesh's vertex layout float for float, since the buffer is read through a
  // cast.
  struct V {
    float x, y, z, u, v;
  };
  const V *v = reinterpret_cast<const V *>(dome->mesh->vertexBuffer->GetData());
  ASSERT_EQ(v, nullptr) << "unlocked";
  ASSERT_TRUE(dome->mesh->vertexBuffer->LockAll());
  // The pointer has to be fetched again, because the buffer gives out null until it is locked.
  v = reinterpret_cast<const V *>(dome->mesh->vertexBuffer->GetData());
  // Three rings split the quarter circle into steps of 30 degrees, so ring 1 has a radius of 0.866
  // and a height of 0.5. Vertices run ring by ring, which puts ring 1, segment 1 at 4 + 1.
  const float ring = 1.570796f / 3;
  EXPECT_NEAR(v[4 + 1].x, std::cos(ring), 1e-5f) << "ring 1, heading 90 degrees: +x";
  EXPECT_NEAR(v[4 + 1].y, std::sin(ring), 1e-5f);
  EXPECT_NEAR(v[4 + 1].u, v[4 + 1].x, 1e-6f);
  EXPECT_NEAR(v[4 + 1].v, v[4 + 1].z, 1e-6f);
  EXPECT_FLOAT_EQ(v[12].y, 1) << "the top";
  dome->mesh->vertexBuffer->Unlock();
  uint16_t *index = dome->mesh->LockAllIndices();
  ASSERT_NE(index, nullptr);
  // There are 2 * 4 * 2 + 4 = 20 triangles, so the last starts at index 57. It joins the top, 12,
  // to the first and last vertices of the highest ring, 8 and 11.
  const int last = 3 * dome->mesh->numTriangles - 3;
  EXPECT_EQ(index[last], 12);
  EXPECT_EQ(index[last + 1], 8);
  EXPECT_EQ(index[last + 2], 11) << "the top fan closes on the last segment";
  dome->mesh->UnlockIndices();
}

TEST_F(CloudDome, DrawsScrolledUnderItsOwnFogAndPutsTheWorldFogBack) {
  dome->size = 1000;
  dome->height = 200;
  dome->tileFactor = 1;
  dome->xRate = 0.1f;
  dome->fogOverride = true;
  dome->fogStart = 100;
  dome->fogEnd = 900;
  dome->fogColor = 0xFF112233;
  dome->Start();
  dome->Update(10);
  // These stand for the world's own settings. They differ from the dome's, so the checks after the
  // draw can tell a restored value from one left behind.
  I3dSetFogEnable(0);
  I3dSetFogStart(5);
  I3dSetFogEnd(50);
  I3dSetFogColorArgb(0xFF445566);
  I3dSetAlphaTestEnable(1);
  I3dSetAlphaRef(2);
  record->Forget();
  record->draws.clear();
  EXPECT_EQ(dome->Draw(), 0);
  ASSERT_EQ(record->draws.size(), 1u);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_FOGEND), 2) << "its own end, then the world's";
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_FOGCOLOR, 0xFF112233u), 1);
  EXPECT_EQ(gDx9.cache.fogEnable, 0u);
  EXPECT_FLOAT_EQ(gDx9.cache.fogEnd, 50);
  EXPECT_EQ(gDx9.cache.fogColor, 0xFF445566u);
  EXPECT_EQ(gDx9.cache.zWriteEnable, 0u) << "depth writes stay off";
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_ALPHAREF, 0), 1) << "clear sky tested away";
  EXPECT_EQ(gDx9.cache.alphaRef, 2u) << "the reference a later pass may keep";
  EXPECT_EQ(gDx9.cache.alphaTestEnable, 1u);
  EXPECT_EQ(gDx9.cache.stage[0].textureTransformFlags, uint32_t(D3DTTFF_COUNT2));
  MATRIX4 world;
  D3dGetWorldMatrix(&world);
  EXPECT_FLOAT_EQ(world.m[0][0], 1000);
  EXPECT_FLOAT_EQ(world.m[1][1], 200);
  // With two-component texture coordinates the third row acts as the offset, so element [2][0] is
  // the scroll in u: 0.1 * 10 = 1.
  EXPECT_NEAR(I3dGetShaderMatrix(0)->m[2][0], 1, 1e-5f) << "one texture width in ten seconds";

  dome->draw = false;
  record->draws.clear();
  EXPECT_EQ(dome->Draw(), 1);
  EXPECT_TRUE(record->draws.empty());
}

}  // namespace
