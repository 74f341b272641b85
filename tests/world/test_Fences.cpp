// Fences: posts and panels per segment, post sides held to what a prism
// needs, a long fence split into meshes 16-bit indices can address, points
// on the ground, the segments' collision boxes and the contact normal.
#include <gtest/gtest.h>

#include <vector>

#include "Graphics/I3dMesh.h"
#include "PlacedTestKit.h"
#include "entity/EntQuery.h"
#include "world/FenceGroup.h"
#include "world/FenceLine.h"
#include "Src/SlLog.h"

namespace {

// Each test builds a FENCEGROUP whose FENCELINE children are its points. Vertices and Triangles
// add up over g->meshes, so expected totals hold however the fence is split.
class FenceTest : public PlacedTest {
protected:
  // A fence through the points (x, z) with the given look; not started.
  FENCEGROUP *Fence(const std::vector<std::pair<float, float>> &points, float postDistance, int postPoly,
                    bool autoComplete = false) {
    auto *g = Make<FENCEGROUP>("FenceGroup");
    g->postDistance = postDistance;
    g->postPoly = postPoly;
    g->autoComplete = autoComplete;
    for (const auto &p : points) {
      auto *line = Make<FENCELINE>("FenceLine", g);
      line->position.Set(p.first, 0, p.second);
      line->Start();
    }
    // The group starts last: by then its look is set and its points are placed and started.
    g->Start();
    return g;
  }
  static FENCELINE *Point(FENCEGROUP *g, int i) {
    ENTBASE *c = g->GetChild();
    // Children come in the order the points were given. There is no end check, so i has to stay
    // below the number of points.
    while (i-- > 0)
      c = c->GetNext();
    return static_cast<FENCELINE *>(c);
  }
  static int Vertices(const FENCEGROUP *g) {
    int n = 0;
    for (const I3DMESH *m : g->meshes)
      n += m->numVertices;
    return n;
  }
  static int Triangles(const FENCEGROUP *g) {
    int n = 0;
    for (const I3DMESH *m : g->meshes)
      n += m->numTriangles;
    return n;
  }
};

// With n sides a post takes 3n - 2 triangles of three unshared vertices: n = 3 gives 7 and 21, n =
// 4 gives 10 and 30, and the counts below 2 act as 2, giving 4 and 12. A panel is 4 vertices and 4
// triangles. The open square's three segments hold 10 / 5 = 2 panels each, so 6 panels and 7
// posts; closing it adds 2 panels that end on the first post, so 8 and 8.
TEST_F(FenceTest, PostsAndPanelsPerSegment) {
  const struct {
    const char *what;
    std::vector<std::pair<float, float>> points;
    float postDistance;
    int postPoly;
    bool autoComplete;
    int posts, panels, postVertices, postTriangles;
  } cases[] = {
      {"10 at 3 apart", {{0, 0}, {10, 0}}, 3, 3, false, 4, 3, 21, 7},
      {"four sides", {{0, 0}, {10, 0}}, 3, 4, false, 4, 3, 30, 10},
      {"one point", {{5, 5}}, 3, 3, false, 1, 0, 21, 7},
      {"shorter than half the distance", {{0, 0}, {1.4f, 0}}, 3, 3, false, 1, 0, 21, 7},
      {"one side is two", {{0, 0}, {10, 0}}, 3, 1, false, 4, 3, 12, 4},
      {"no sides are two", {{0, 0}, {10, 0}}, 3, -5, false, 4, 3, 12, 4},
      {"open square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 5, 3, false, 7, 6, 21, 7},
      {"closed square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 5, 3, true, 8, 8, 21, 7},
      {"no distance", {{0, 0}, {10, 0}}, 0, 3, false, 1, 0, 21, 7},
  };
  for (const auto &c : cases) {
    FENCEGROUP *g = Fence(c.points, c.postDistance, c.postPoly, c.autoComplete);
    EXPECT_EQ(Vertices(g), c.posts * c.postVertices + c.panels * 4) << c.what;
    EXPECT_EQ(Triangles(g), c.posts * c.postTriangles + c.panels * 4) << c.what;
    EXPECT_EQ(g->meshes.size(), 1u) << c.what;
    g->DestroyTree();
  }
}

// A post and a panel take 66 + 4 = 70 vertices, so 936 pairs (65520) fit in one mesh. The whole
// fence needs 210066 vertices, more than three such meshes and less than four.
TEST_F(FenceTest, ALongFenceIsSplitIntoMeshesOfWholePieces) {
  FENCEGROUP *g = Fence({{0, 0}, {3000, 0}}, 1, 8);  // 3001 posts of 66 vertices
  ASSERT_EQ(g->meshes.size(), 4u);
  for (const I3DMESH *m : g->meshes)
    EXPECT_LE(m->numVertices, 65535);
  EXPECT_GT(g->meshes[0]->numVertices, 65535 - 66) << "a mesh is filled before the next begins";
  EXPECT_EQ(Vertices(g), 3001 * 66 + 3000 * 4);
  EXPECT_EQ(Triangles(g), 3001 * 22 + 3000 * 4);
}

TEST_F(FenceTest, PointsStandOnTheGroundAndTheGroupTakesTheFirst) {
  Make<ENTBASE>("EntNull")->SetName("Terrain");
  FENCEGROUP *g = Fence({{4, 0}, {10, 0}}, 3, 3);
  EXPECT_FLOAT_EQ(Point(g, 0)->position.y, 2);  // ground x / 2
  EXPECT_FLOAT_EQ(Point(g, 1)->position.y, 5);
  EXPECT_FLOAT_EQ(g->position.x, 4);
  EXPECT_FLOAT_EQ(g->position.y, 2);
}

// The second case lies inside the square from (0, 0) to (10, 10) but stays about 5 units from the
// diagonal, so a box along the world axes would report a false hit.
TEST_F(FenceTest, SegmentsCollideAlongTheFenceAndNotBeyondIt) {
  FENCEGROUP *g = Fence({{0, 0}, {10, 10}, {20, 10}}, 2, 3, true);
  const struct {
    const char *what;
    VECTOR3 start, end;
    bool first, second, last;
  } cases[] = {
      {"across the diagonal", {0, 0.5f, 6}, {6, 0.5f, 0}, true, false, false},
      {"inside the diagonal's world box only", {8, 0.5f, 1}, {9, 0.5f, 2}, false, false, false},
      {"across the straight part", {15, 0.5f, 5}, {15, 0.5f, 15}, false, true, false},
      {"across the closing segment", {10, 0.5f, 7}, {12, 0.5f, 3}, false, false, false},
      {"over the top", {15, 4, 5}, {15, 4, 15}, false, false, false},
  };
  for (const auto &c : cases) {
    const bool expected[3] = {c.first, c.second, c.last};
    // Each point is asked on its own with a zeroed query, so a hit can only come from the segment
    // that starts there.
    for (int i = 0; i < 3; ++i) {
      EntCollisionQuery q{};
      q.kind = ENT_QUERY_SEGMENT;
      q.start = c.start;
      q.end = c.end;
      EXPECT_EQ(Point(g, i)->TestCollisionExact(&q), expected[i] ? 1 : 0) << c.what << ", point " << i;
      EXPECT_EQ(q.hit, expected[i] ? Point(g, i) : nullptr) << c.what << ", point " << i;
    }
  }
  EXPECT_FALSE(Point(g, 2)->HasSegment()) << "the closing segment has no box";
}

// At z = 0 the walker is exactly on the plane, where its offset gives no side: the normal must
// still have unit length, and -z is taken.
TEST_F(FenceTest, ContactPushesAwayFromTheSegmentsPlane) {
  FENCEGROUP *g = Fence({{0, 0}, {10, 0}}, 3, 3);
  auto *walker = Make<FENCELINE>("FenceLine");  // any placed entity
  const struct {
    float z;
    VECTOR3 normal;
    float distance;
  } cases[] = {{2, {0, 0, 1}, 2}, {-3, {0, 0, -1}, 3}, {0, {0, 0, -1}, 0}};
  for (const auto &c : cases) {
    walker->position.Set(5, 0, c.z);
    EntCollisionQuery q{};
    q.querier = walker;
    EXPECT_EQ(Point(g, 0)->GetContact(&q), 1);
    EXPECT_FLOAT_EQ(q.normal.x, c.normal.x) << c.z;
    EXPECT_FLOAT_EQ(q.normal.z, c.normal.z) << c.z;
    EXPECT_FLOAT_EQ(q.distance, c.distance) << c.z;
  }
}

// A fence is built a segment at a time, reporting progress between them:
// told to stop at any, it stops there and is left without meshes.
int gFenceReports = 0, gFenceStopAt = 0;
int FenceStopFrom(int, const char *) { return ++gFenceReports >= gFenceStopAt ? SL_PROGRESS_STOP : 0; }

// The callback is set after Fence, so the first build is not counted. Round 1 must also drop the
// meshes that build left, and round 4 lies beyond the last report, so its rebuild finishes.
TEST_F(FenceTest, ABuildToldToStopLeavesTheFenceWithoutMeshes) {
  FENCEGROUP *g = Fence({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, 4);
  SlSetProgressCallback(FenceStopFrom);
  for (gFenceStopAt = 1; gFenceStopAt <= 4; ++gFenceStopAt) {
    SCOPED_TRACE(gFenceStopAt);
    gFenceReports = 0;
    g->Refresh();
    const bool stopped = gFenceStopAt <= 3;  // three segments
    EXPECT_EQ(gFenceReports, stopped ? gFenceStopAt : 3);
    EXPECT_EQ(g->meshes.empty(), stopped);
  }
  SlSetProgressCallback(nullptr);
}

}  // namespace
