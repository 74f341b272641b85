#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "Graphics/TerrainIndex.h"
#include "Graphics/TerrainLod.h"
#include "Graphics/TerrainQuery.h"
#include "TerrainFixture.h"

namespace {

std::vector<uint16_t> Table(int kind, int n) {
  std::vector<uint16_t> indices(3 * TerIbTriangles(kind, n) + 16, 0xffff);
  indices.resize(TerIbFill(kind, n, indices.data()));
  return indices;
}

// Every triangle a patch of n cells draws with the given stitch flags.
std::vector<uint16_t> PatchTriangles(int n, int flags) {
  int kinds[5];
  std::vector<uint16_t> all;
  for (int k = 0, count = TerPatchDrawKinds(flags, kinds); k < count; k++) {
    std::vector<uint16_t> part = Table(kinds[k], n);
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

std::pair<int, int> Xz(int v, int n) { return {v % (n + 1), v / (n + 1)}; }

// Twice the signed area of a triangle in the x-z plane.
int Area2(int a, int b, int c, int n) {
  auto [ax, az] = Xz(a, n);
  auto [bx, bz] = Xz(b, n);
  auto [cx, cz] = Xz(c, n);
  return (bx - ax) * (cz - az) - (bz - az) * (cx - ax);
}

}  // namespace

// Strict comparisons at 2, 3 and 4 threshold steps from the patch centre.
TEST(TerrainLod, LevelFollowsTheDistanceOfThePatchCentre) {
  struct Case {
    float scale, distance;
    int level;
  } cases[] = {{1, 0, 0},   {1, 96, 0},      {1, 100, 1},       {1, 144, 1},
               {1, 144.5f, 2}, {1, 192, 2},  {1, 192.5f, 3},     {1, 5000, 3},
               {2, 192, 0}, {2, 200, 1},     {2, 384.5f, 3}};
  for (const Case &c : cases) {
    TerrainPtr terrain(TerCreate(64, 64, 32));
    TerSetScale(terrain.get(), c.scale);
    TERPATCH *patch = TerGetPatch(terrain.get(), 1, 0);  // centre (48, 0, 16) x s
    Vec3Set(&terrain->eye, 48 * c.scale, 0, 16 * c.scale + c.distance);
    TerPatchLod(terrain.get(), patch);
    EXPECT_EQ(patch->level, c.level) << c.scale << " " << c.distance;
    EXPECT_FLOAT_EQ(patch->distance, c.distance);
  }
}

TEST(TerrainLod, TriangleAndVertexCountsPerLevel) {
  const int vertices[] = {1089, 289, 81, 25};
  const int fullTriangles[] = {2048, 512, 128, 32};
  for (int level = 0; level < TER_LEVELS; level++) {
    int n = TerLevelCells(level);
    EXPECT_EQ(TerLevelVertices(level), vertices[level]);
    EXPECT_EQ(TerIbTriangles(TER_IB_FULL, n), fullTriangles[level]);
    EXPECT_EQ(TerIbTriangles(TER_IB_INTERIOR, n), 2 * (n - 2) * (n - 2));
    EXPECT_EQ(TerIbTriangles(TER_IB_PLAIN, n), 2 * n - 2);
    EXPECT_EQ(TerIbTriangles(TER_IB_STITCHED + 3, n), n / 2 * 3 - 2);
    for (int kind = 0; kind < TER_IB_KINDS; kind++) {
      std::vector<uint16_t> indices = Table(kind, n);
      EXPECT_EQ(indices.size(), 3u * TerIbTriangles(kind, n)) << level << " " << kind;
      for (uint16_t v : indices) ASSERT_LT(v, vertices[level]);
    }
  }
}

// For every level and every mix of stitched sides, the patch is covered once,
// wound one way, with no crack inside, and its border runs over every vertex
// of a plain side and over the even vertices of a stitched one.
TEST(TerrainLod, PatchesAreWatertightForEveryStitchMix) {
  for (int level = 0; level < TER_LEVELS; level++) {
    int n = TerLevelCells(level);
    for (int flags = 0; flags < 16; flags++) {
      std::vector<uint16_t> tris = PatchTriangles(n, flags);
      int area2 = 0;
      std::map<std::pair<int, int>, int> directed;
      for (size_t t = 0; t < tris.size(); t += 3) {
        int a = Area2(tris[t], tris[t + 1], tris[t + 2], n);
        ASSERT_LT(a, 0) << "winding or empty triangle, level " << level << " flags " << flags;
        area2 -= a;
        for (int e = 0; e < 3; e++) directed[{tris[t + e], tris[t + (e + 1) % 3]}]++;
      }
      EXPECT_EQ(area2, 2 * n * n) << level << " " << flags;
      std::map<int, std::set<std::pair<int, int>>> border;  // side -> edges (along-side coords)
      for (const auto &[edge, uses] : directed) {
        ASSERT_EQ(uses, 1);
        if (directed.count({edge.second, edge.first})) continue;  // shared inside
        auto [ax, az] = Xz(edge.first, n);
        auto [bx, bz] = Xz(edge.second, n);
        int side = az == n && bz == n ? TER_SIDE_ZMAX : az == 0 && bz == 0 ? TER_SIDE_ZMIN
                 : ax == n && bx == n ? TER_SIDE_XMAX : ax == 0 && bx == 0 ? TER_SIDE_XMIN : -1;
        ASSERT_GE(side, 0) << "crack inside the patch, level " << level << " flags " << flags;
        bool alongX = side == TER_SIDE_ZMAX || side == TER_SIDE_ZMIN;
        int p = alongX ? ax : az, q = alongX ? bx : bz;
        border[side].insert({std::min(p, q), std::max(p, q)});
      }
      for (int side = 0; side < TER_SIDES; side++) {
        int stepLength = flags & (1 << side) ? 2 : 1;
        std::set<std::pair<int, int>> expected;
        for (int a = 0; a < n; a += stepLength) expected.insert({a, a + stepLength});
        EXPECT_EQ(border[side], expected) << level << " flags " << flags << " side " << side;
      }
    }
  }
}

// A level-0 patch stitched towards a level-1 neighbour meets it on the same
// vertex positions, so no gap opens between them.
TEST(TerrainLod, StitchedBorderSharesTheCoarserNeighboursVertices) {
  TerrainPtr terrain = MakeTerrain(64, 1.0f, HillHeight);
  TERPATCH *fine = TerGetPatch(terrain.get(), 0, 0);
  TERPATCH *coarse = fine->neighbours[TER_NB_ZPLUS];
  fine->level = 0;
  coarse->level = 1;
  int flags = TerStitchFlags(fine);
  ASSERT_EQ(flags, 1 << TER_SIDE_ZMAX);
  auto borderSegments = [&](TERPATCH *patch, int level, int patchFlags, int row) {
    int n = TerLevelCells(level);
    std::vector<TERVERTEX> verts(TerLevelVertices(level));
    TerFillPatchVertices(terrain.get(), patch, level, verts.data());
    std::vector<uint16_t> tris = PatchTriangles(n, patchFlags);
    std::set<std::tuple<float, float, float, float>> segments;  // x0, y0, x1, y1 on that row
    for (size_t t = 0; t < tris.size(); t += 3)
      for (int e = 0; e < 3; e++) {
        const TERVERTEX &a = verts[tris[t + e]], &b = verts[tris[t + (e + 1) % 3]];
        if (a.z != row || b.z != row) continue;
        const TERVERTEX &l = a.x < b.x ? a : b, &r = a.x < b.x ? b : a;
        segments.insert({l.x, l.y, r.x, r.y});
      }
    return segments;
  };
  auto fineEdges = borderSegments(fine, 0, flags, 32);
  auto coarseEdges = borderSegments(coarse, 1, TerStitchFlags(coarse), 32);
  EXPECT_EQ(fineEdges.size(), 16u);
  EXPECT_EQ(fineEdges, coarseEdges);
}

// Level 0 draws the very triangles the height queries use.
TEST(TerrainLod, FullDetailMatchesTheQueryTriangles) {
  TerrainPtr terrain = MakeTerrain(64, 1.0f, HillHeight);
  TERPATCH *patch = TerGetPatch(terrain.get(), 1, 1);
  std::vector<TERVERTEX> verts(TerLevelVertices(0));
  TerFillPatchVertices(terrain.get(), patch, 0, verts.data());
  std::vector<uint16_t> tris = Table(TER_IB_FULL, 32);
  for (size_t t = 0; t < tris.size(); t += 3) {
    const TERVERTEX &a = verts[tris[t]], &b = verts[tris[t + 1]], &c = verts[tris[t + 2]];
    float x = (a.x + b.x + c.x) / 3, z = (a.z + b.z + c.z) / 3, y = (a.y + b.y + c.y) / 3;
    ASSERT_NEAR(TerGetHeight(terrain.get(), x, z), y, 1e-3f) << x << "," << z;
  }
}

TEST(TerrainLod, PatchVerticesAtALevel) {
  TerrainPtr terrain = MakeTerrain(64, 1.0f, HillHeight);
  TERPATCH *patch = TerGetPatch(terrain.get(), 1, 0);
  std::vector<TERVERTEX> verts(TerLevelVertices(2));
  TerFillPatchVertices(terrain.get(), patch, 2, verts.data());
  const TERVERTEX &v = verts[3 * 9 + 2];  // column 2, row 3; step 4 cells
  EXPECT_EQ(v.x, 40.0f);
  EXPECT_EQ(v.z, 12.0f);
  EXPECT_EQ(v.y, HillHeight(40, 12));
  EXPECT_FLOAT_EQ(v.u, 0.25f);
  EXPECT_FLOAT_EQ(v.v, 0.375f);
  VECTOR3 n;
  TerVertexNormal(terrain.get(), &n, 40, 12);
  EXPECT_EQ(v.nx, n.x);
  EXPECT_EQ(v.ny, n.y);
  EXPECT_EQ(verts.back().u, 1.0f);
  EXPECT_EQ(verts.back().x, 64.0f);
}

// A side is stitched towards any coarser neighbour, however much coarser.
TEST(TerrainLod, DrawsFollowTheNeighboursLevels) {
  TerrainPtr terrain(TerCreate(96, 96, 32));
  TERPATCH *middle = TerGetPatch(terrain.get(), 1, 1);
  middle->neighbours[TER_NB_ZPLUS]->level = 1;
  middle->neighbours[TER_NB_XMINUS]->level = 3;
  int kinds[5];
  ASSERT_EQ(TerStitchFlags(middle), 1 | 8);
  ASSERT_EQ(TerPatchDrawKinds(TerStitchFlags(middle), kinds), 5);
  const int expected[] = {TER_IB_INTERIOR, TER_IB_STITCHED + TER_SIDE_ZMAX, TER_IB_PLAIN + TER_SIDE_ZMIN,
                          TER_IB_PLAIN + TER_SIDE_XMAX, TER_IB_STITCHED + TER_SIDE_XMIN};
  for (int k = 0; k < 5; k++) EXPECT_EQ(kinds[k], expected[k]);
  middle->level = 3;  // nothing coarser left: one full draw
  ASSERT_EQ(TerPatchDrawKinds(TerStitchFlags(middle), kinds), 1);
  EXPECT_EQ(kinds[0], TER_IB_FULL);
}

// The one-strip patch: every cell's two triangles once, each wound like the
// lists, cut on the odd cells' diagonal; the row joins add only empty ones.
TEST(TerrainLod, StripCoversThePatchRowByRow) {
  for (int n : {4, 8, 32}) {
    std::vector<uint16_t> strip(TerIbStripIndices(n) + 8, 0xffff);
    strip.resize(TerIbStripFill(n, strip.data()));
    ASSERT_EQ((int)strip.size(), TerIbStripIndices(n));
    std::set<std::set<int>> drawn;
    for (size_t k = 0; k + 2 < strip.size(); k++) {
      int a = strip[k], b = strip[k + 1], c = strip[k + 2];
      if (k & 1) std::swap(a, b);  // odd triangles of a strip are read turned
      if (a == b || b == c || a == c) continue;
      ASSERT_LT(Area2(a, b, c, n), 0) << "n " << n << " triangle " << k;
      int x = n, z = n;  // the cell: the triangle's lowest x and z
      for (int vertex : {a, b, c}) {
        x = std::min(x, Xz(vertex, n).first);
        z = std::min(z, Xz(vertex, n).second);
      }
      auto v = [n](int vx, int vz) { return vz * (n + 1) + vx; };
      const std::set<int> tri = {a, b, c}, lower = {v(x, z), v(x + 1, z), v(x, z + 1)},
                          upper = {v(x + 1, z), v(x, z + 1), v(x + 1, z + 1)};
      EXPECT_TRUE(tri == lower || tri == upper) << "n " << n << " triangle " << k;
      drawn.insert(tri);
    }
    EXPECT_EQ((int)drawn.size(), 2 * n * n) << n;
  }
}
