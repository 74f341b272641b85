/*
 * Checks the terrain's point queries (height, surface kind, normals, cell planes, cell flags) and
 * its packed light direction against values worked out in the test. ReferenceHeight redoes the
 * interpolation from HillHeight alone, so a wrong triangle choice shows up as a height difference.
 * Grid units and world units differ by the terrain's scale, and the tests convert between them by
 * hand. Later tests use TerGetHeight and TerTriangleAt as tools, so a failure in the height tests
 * can drag the normal test down with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Graphics/TerrainQuery.h"
#include "TerrainFixture.h"

namespace {

// Height of grid point (gx, gz) on its triangle, interpolated from the corners.
float ReferenceHeight(float gx, float gz) {
  // The cast truncates towards zero, which is the cell index only for coordinates that are not
  // negative. The neighbours at i + 1 and j + 1 are read too: for 63.9 on a 64-cell grid that is
  // vertex 64, the last one.
  int i = (int)gx, j = (int)gz;
  float fx = gx - i, fz = gz - j;
  float h00 = HillHeight(i, j), h10 = HillHeight(i + 1, j);
  float h01 = HillHeight(i, j + 1), h11 = HillHeight(i + 1, j + 1);
  // The split alternates like a checkerboard. Where i + j is even the diagonal runs from (0, 0) to
  // (1, 1), otherwise from (1, 0) to (0, 1). For (10.2, 12.7), 10 + 12 is even and 0.2 <= 0.7, so
  // the corners are h00, h01 and h11.
  if ((i + j) % 2 == 0) {
    if (fx <= fz) return h00 + fz * (h01 - h00) + fx * (h11 - h01);
    return h00 + fx * (h10 - h00) + fz * (h11 - h10);
  }
  if (fx + fz < 1.0f) return h00 + fx * (h10 - h00) + fz * (h01 - h00);
  // The far triangle does not contain h00, so the offsets are measured back from h11.
  return h11 + (1.0f - fx) * (h01 - h11) + (1.0f - fz) * (h10 - h11);
}

}  // namespace

// Both diagonal parities, both triangles of each, and points on the edges.
TEST(TerrainQuery, HeightsLieOnTheTrianglePlanes) {
  const float s = 2.0f;
  TerrainPtr terrain = MakeTerrain(64, s, HillHeight);
  const float points[][2] = {
      {10.2f, 12.7f}, {10.7f, 12.2f},  // even cell: triangle 0, then 1
      {11.2f, 12.3f}, {11.8f, 12.6f},  // odd cell: triangle 0, then 1
      {20.5f, 20.5f}, {21.5f, 20.5f},  // on the diagonals
      {0.0f, 0.0f},   {63.9f, 63.9f},  {30.0f, 7.25f}, {5.75f, 40.0f}};
  for (const auto &p : points) {
    // The query takes and returns world units while the reference works in grid units, so both the
    // position and the expected height are multiplied by s.
    EXPECT_NEAR(TerGetHeight(terrain.get(), p[0] * s, p[1] * s), ReferenceHeight(p[0], p[1]) * s,
                2e-3f)
        << p[0] << "," << p[1];
  }
}

TEST(TerrainQuery, HeightIsZeroOutsideTheGrid) {
  TerrainPtr terrain = MakeTerrain(64, 1.5f, [](int, int) { return 28.0f; });
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The far edge is exclusive: 64 * 1.5 = 96 is already outside, while 63.9 * 1.5 = 95.85 below
  // still lies in the last cell. 1e30 and NaN have no int value, so they must be turned away
  // before a cell index is formed.
  const float points[][2] = {{-0.001f, 5.0f}, {5.0f, -0.001f}, {64 * 1.5f, 5.0f},
                             {5.0f, 64 * 1.5f}, {70 * 1.5f, 5.0f}, {1e30f, 5.0f},
                             {5.0f, 1e30f},     {nan, 5.0f}};
  for (const auto &p : points) EXPECT_EQ(TerGetHeight(terrain.get(), p[0], p[1]), 0.0f) << p[0];
  EXPECT_FLOAT_EQ(TerGetHeight(terrain.get(), 63.9f * 1.5f, 5.0f), 28.0f * 1.5f);
}

TEST(TerrainQuery, SurfaceOfAFlatFieldAndOfWater) {
  TerrainPtr terrain = MakeTerrain(64, 1.0f, [](int, int) { return 28.0f; });
  TERSURFACE surface;
  // A value no unit normal can have, so the checks below show that the call wrote the normal.
  surface.normal = VECTOR3(9, 9, 9);
  TerGetSurfaceNormal(terrain.get(), 12.3f, 40.9f, &surface);
  EXPECT_NEAR(surface.normal.x, 0.0f, 1e-6f);
  EXPECT_NEAR(surface.normal.y, 1.0f, 5e-3f);  // fast normalisation
  int kind = 0;
  EXPECT_FLOAT_EQ(TerGetSurfaceHeight(terrain.get(), 5, 5, &kind), 28.0f);
  EXPECT_EQ(kind, TER_KIND_GROUND);
  // With water at 30 over ground at 28 the surface height becomes the water's, and the kind
  // changes with it.
  terrain->waterLevel = 30.0f;
  EXPECT_FLOAT_EQ(TerGetSurfaceHeight(terrain.get(), 5, 5, &kind), 30.0f);
  EXPECT_EQ(kind, TER_KIND_WATER);
  // The surface point keeps the ground height in point.y even under water; the water shows only in
  // kind and waterLevel.
  TerGetSurfacePoint(terrain.get(), 5, 6, &surface);
  EXPECT_FLOAT_EQ(surface.point.y, 28.0f);
  EXPECT_EQ(surface.point.z, 6.0f);
  EXPECT_EQ(surface.kind, TER_KIND_WATER);
  EXPECT_EQ(surface.waterLevel, 30.0f);
  // outside the grid the normal is left alone
  surface.normal = VECTOR3(9, 9, 9);
  TerGetSurfaceNormal(terrain.get(), -1.0f, 5.0f, &surface);
  EXPECT_EQ(surface.normal.x, 9.0f);
}

// The surface normal is perpendicular to the edges of the triangle under the point.
TEST(TerrainQuery, SurfaceNormalIsThatOfTheTriangle) {
  TerrainPtr terrain = MakeTerrain(64, 1.0f, HillHeight);
  const float points[][2] = {{10.2f, 12.7f}, {10.7f, 12.2f}, {11.2f, 12.3f}, {11.8f, 12.6f}};
  for (const auto &p : points) {
    int i, j;
    int t = TerTriangleAt(terrain.get(), p[0], p[1], &i, &j);
    ASSERT_GE(t, 0);
    TERSURFACE surface;
    TerGetSurfaceNormal(terrain.get(), p[0], p[1], &surface);
    // two directions inside the triangle's half of the cell, from the point itself
    for (const auto &step : {std::pair<float, float>{0.05f, 0.0f}, {0.0f, 0.05f}}) {
      float x = p[0] + step.first, z = p[1] + step.second;
      // A step over the diagonal would measure the other triangle's plane, so it is taken
      // backwards instead. In an even cell at fx 0.68, fz 0.70, a step to 0.73 crosses and 0.63 is
      // used.
      if (TerTriangleAt(terrain.get(), x, z, &i, &j) != t) {
        x = p[0] - step.first;
        z = p[1] - step.second;
      }
      VECTOR3 edge(x - p[0], TerGetHeight(terrain.get(), x, z) - TerGetHeight(terrain.get(), p[0], p[1]),
                   z - p[1]);
      // The edge is at least 0.05 long, so a tolerance of 1e-3 lets the normal lean by about 0.02
      // radians at most.
      EXPECT_NEAR(Vec3Dot(&edge, &surface.normal), 0.0f, 1e-3f) << p[0] << "," << p[1];
    }
    EXPECT_NEAR(Vec3Length(&surface.normal), 1.0f, 1e-2f);
  }
}

TEST(TerrainQuery, VertexNormalsAreUpOnTheBorder) {
  TerrainPtr terrain = MakeTerrain(64, 1.0f, HillHeight);
  // Vertices 0 and 64 lack a neighbour on one side, and -3 and 70 are off the grid. These get
  // exactly (0, 1, 0), hence the exact comparisons; the inner vertex (10, 10) is only held to a
  // rough unit length.
  const int border[][2] = {{0, 0}, {0, 30}, {64, 30}, {30, 64}, {30, 0}, {64, 64}, {-3, 5}, {70, 5}};
  for (const auto &v : border) {
    VECTOR3 n;
    TerVertexNormal(terrain.get(), &n, v[0], v[1]);
    EXPECT_EQ(n.x, 0.0f);
    EXPECT_EQ(n.y, 1.0f);
    EXPECT_EQ(n.z, 0.0f);
  }
  VECTOR3 n;
  TerVertexNormal(terrain.get(), &n, 10, 10);
  EXPECT_GT(n.y, 0.0f);
  EXPECT_NEAR(Vec3Length(&n), 1.0f, 1e-2f);
}

// The world-unit plane of a cell's first triangle holds that triangle's
// corners in world units at any scale, on cells of both parities; outside
// the grid, the flat plane.
TEST(TerrainQuery, WorldCellPlaneHoldsTheWorldCorners) {
  for (float s : {1.0f, 2.5f}) {
    TerrainPtr terrain = MakeTerrain(64, s, HillHeight);
    struct Case {
      int i, j;
      // The parities differ, 10 + 12 even and 11 + 12 odd, so the first triangle has different
      // corners in each case.
      int corners[3][2];  // (di, dj) of the first triangle's corners
    } cases[] = {{10, 12, {{0, 0}, {0, 1}, {1, 1}}}, {11, 12, {{0, 0}, {1, 0}, {0, 1}}}};
    for (const Case &c : cases) {
      VECTOR3 n0, n1;
      float d;
      TerCellPlanesWorld(terrain.get(), c.i, c.j, &n0, &n1, &d);
      EXPECT_NEAR(Vec3Length(&n0), 1.0f, 5e-3f);
      for (const auto &k : c.corners) {
        const int x = c.i + k[0], z = c.j + k[1];
        VECTOR3 corner((float)x * s, HillHeight(x, z) * s, (float)z * s);
        // A corner lies on the plane when n0 . corner + d is 0. Uniform scaling leaves the normal
        // alone but stretches d, so the tolerance grows with s.
        EXPECT_NEAR(Vec3Dot(&n0, &corner) + d, 0.0f, 2e-3f * s) << c.i << " " << s;
      }
    }
    VECTOR3 n0, n1;
    // Preset to a value other than 0, so the check on d proves that the call writes it for cell
    // 64, the first one past the grid.
    float d = 7;
    TerCellPlanesWorld(terrain.get(), 64, 0, &n0, &n1, &d);
    EXPECT_EQ(n0.y, 1.0f);
    EXPECT_EQ(d, 0.0f);
  }
}

TEST(TerrainQuery, FlagMaskAndPackedLightDirection) {
  TerrainPtr terrain = MakeTerrain(64, 1, [](int, int) { return 0.0f; });
  TERRAIN *t = terrain.get();
  // Reading flags before one is set gives 0 and must not allocate the mask.
  EXPECT_EQ(TerGetCellFlags(t, 3, 4), 0);
  EXPECT_EQ(t->mask, nullptr);
  EXPECT_EQ(TerFlagCell(t, 3, 4, 1), 0);
  // Flags accumulate in the cell: 1 and then 4 read back as 5.
  EXPECT_EQ(TerFlagCell(t, 3, 4, 4), 0);
  EXPECT_EQ(TerFlagCell(t, 64, 64, 2), 0);  // the last vertex
  EXPECT_EQ(TerFlagCell(t, 65, 0, 2), -1);
  EXPECT_EQ(TerFlagCell(t, 0, -1, 2), -1);
  EXPECT_EQ(TerGetCellFlags(t, 3, 4), 5);
  EXPECT_EQ(TerGetCellFlags(t, 64, 64), 2);
  // The swapped coordinates stay clear, which catches x and z being exchanged in the index.
  EXPECT_EQ(TerGetCellFlags(t, 4, 3), 0);

  struct Case {
    VECTOR3 v;
    float alpha;
    uint32_t packed;
  } cases[] = {{VECTOR3(0, 0, 1), 1, 0xFF8080FFu}, {VECTOR3(1, 0, 0), 0.5f, 0x7FFF8080u},
               {VECTOR3(0, -1, 0), 0, 0x00800180u}};
  for (const Case &c : cases)
    EXPECT_EQ(TerPackNormal(&c.v, c.alpha), c.packed) << std::hex << c.packed;
  VECTOR3 down(0, -1, 0);
  TerSetLightDir(t, &down);
  EXPECT_EQ(t->lightDirArgb, 0xFF800180u);
  EXPECT_EQ(TerSetLayer(t, 4, "a", "b"), -1);
  EXPECT_EQ(TerSetLayer(t, 1, "", nullptr), 0);
  EXPECT_EQ(t->layers[1].texture, nullptr);
}
