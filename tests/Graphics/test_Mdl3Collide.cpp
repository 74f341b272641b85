// Segment queries against static models: back faces, the nearest of several
// nodes in world distance, scaled and moved nodes.
#include <gtest/gtest.h>

#include "Graphics/Mdl3Collide.h"
#include "Graphics/Mdl3Load.h"
#include "Mdl3TestModel.h"

namespace {

MATRIX4 Scaled(float s, float tz = 0) {
  MATRIX4 m;
  Mat4Identity(&m);
  m.m[0][0] = m.m[1][1] = m.m[2][2] = s;
  m.m[3][2] = tz;
  return m;
}

TEST(RayTriangle, FrontFacesHitBackFacesNever) {
  VECTOR3 a(-1, -1, 5), b(-1, 1, 5), c(1, 1, 5), origin(-0.5f, 0.5f, 0), dir(0, 0, 1);
  float t, u, w;
  ASSERT_EQ(RayTriangleIntersect(&origin, &dir, &a, &b, &c, &t, &u, &w), 1);
  EXPECT_FLOAT_EQ(t, 5);
  EXPECT_EQ(RayTriangleIntersect(&origin, &dir, &a, &c, &b, &t, &u, &w), 0);  // reversed corners
  VECTOR3 outside(3, 3, 0);
  EXPECT_EQ(RayTriangleIntersect(&outside, &dir, &a, &b, &c, &t, &u, &w), 0);
}

// A model with a square at z = 5 facing the segment and one at z = 8
// facing away.
TEST(Mdl3Collide, SegmentMeetsTheFrontOfTheModelOnly) {
  Mdl3TestModel b;
  int root = b.AddNode("Root", -1);
  int front = b.AddNode("Front", root);
  b.AddSquareFacingMinusZ(front, 1, 5);
  int back = b.AddNode("Back", root);
  VECTOR3 p(-1, -1, 8), q(1, 1, 8), r(-1, 1, 8), s(1, -1, 8);
  b.AddTriangle(back, p, q, r);  // counter-clockwise from z < 8
  b.AddTriangle(back, p, s, q);
  MDL3 *model = b.Finish();
  MATRIX4 place;
  Mat4Identity(&place);
  struct {
    VECTOR3 start, end;
    int hits;
    float z;
  } cases[] = {
      {{0.2f, 0.3f, 0}, {0.2f, 0.3f, 10}, 1, 5},   // front square
      {{0.2f, 0.3f, 6}, {0.2f, 0.3f, 10}, 0, 0},   // only the back face ahead
      {{0.2f, 0.3f, 10}, {0.2f, 0.3f, 0}, 1, 8},   // from behind: the back square faces us
      {{0.2f, 0.3f, 0}, {0.2f, 0.3f, 4.9f}, 0, 0}, // stops short
      {{3, 0, 0}, {3, 0, 10}, 0, 0},               // passes beside
  };
  for (auto &c : cases) {
    VECTOR3 out(-7, -7, -7);
    EXPECT_EQ(Mdl3CollideRay(model, &model->nodes[0], &c.start, &c.end, &out, &place), c.hits) << c.start.z;
    if (c.hits)
      ExpectVecEq(out, 0.2f, 0.3f, c.z, 1e-4f);
  }
}

TEST(Mdl3Collide, NearestOfTwoNodesWinsWhicheverIsVisitedFirst) {
  for (bool nearFirst : {true, false}) {
    Mdl3TestModel b;
    int root = b.AddNode("Root", -1);
    int first = b.AddNode("First", root);
    b.AddSquareFacingMinusZ(first, 1, nearFirst ? 3 : 7);
    int second = b.AddNode("Second", root);
    b.AddSquareFacingMinusZ(second, 1, nearFirst ? 7 : 3);
    MDL3 *model = b.Finish();
    MATRIX4 place = Scaled(1);
    VECTOR3 start(0, 0, 0), end(0, 0, 20), out;
    int hits = Mdl3CollideRay(model, &model->nodes[0], &start, &end, &out, &place);
    EXPECT_EQ(hits, nearFirst ? 1 : 2);
    ExpectVecEq(out, 0, 0, 3, 1e-4f);
    EXPECT_EQ(Mdl3GetLastHitNode(), &model->nodes[nearFirst ? first : second]);
    VECTOR3 away(0, 5, 0);
    EXPECT_EQ(Mdl3CollideRay(model, &model->nodes[0], &start, &away, &out, &place), 0);
    EXPECT_EQ(Mdl3GetLastHitNode(), nullptr);
  }
}

// Node "Small" is scaled by 0.1, so its local distances are ten times the
// world ones; it is nearer in the world and must win.
TEST(Mdl3Collide, ScaledNodesCompareWorldDistances) {
  Mdl3TestModel b;
  int root = b.AddNode("Root", -1);
  int far = b.AddNode("Far", root);
  b.AddSquareFacingMinusZ(far, 1, 6);
  int small = b.AddNode("Small", root);
  b.AddSquareFacingMinusZ(small, 10, 40);  // world z = 4
  b.Node(small).matrix = Scaled(0.1f);
  MDL3 *model = b.Finish();
  MATRIX4 place = Scaled(1);
  VECTOR3 start(0.1f, 0.1f, 0), end(0.1f, 0.1f, 20), out;
  EXPECT_EQ(Mdl3CollideRay(model, &model->nodes[0], &start, &end, &out, &place), 2);
  ExpectVecEq(out, 0.1f, 0.1f, 4, 1e-4f);

  // The whole model scaled by 2 and moved 10 along z: the small square is
  // then at world z = 18.
  place = Scaled(2, 10);
  start = VECTOR3(0.1f, 0.1f, 0);
  end = VECTOR3(0.1f, 0.1f, 40);
  EXPECT_GE(Mdl3CollideRay(model, &model->nodes[0], &start, &end, &out, &place), 1);
  ExpectVecEq(out, 0.1f, 0.1f, 18, 1e-3f);
}

TEST(Mdl3Collide, OnlyCollisionNodesWithTrianglesAnswer) {
  Mdl3TestModel b;
  int root = b.AddNode("Root", -1);
  int ghost = b.AddNode("Ghost", root, MDL3_VISIBLE);
  b.AddSquareFacingMinusZ(ghost, 1, 2);
  int wall = b.AddNode("Wall", root);
  b.AddSquareFacingMinusZ(wall, 1, 9);
  MDL3 *model = b.Finish();
  MATRIX4 place = Scaled(1);
  VECTOR3 start(0, 0, 0), end(0, 0, 20), out;
  EXPECT_EQ(Mdl3CollideRay(model, &model->nodes[0], &start, &end, &out, &place), 1);
  ExpectVecEq(out, 0, 0, 9, 1e-4f);
  // A query from the ghost node's subtree finds nothing.
  EXPECT_EQ(Mdl3CollideRay(model, &model->nodes[1], &start, &end, &out, &place), 0);
}

TEST(Mdl3Collide, BoxedQueriesSkipModelsTheyMiss) {
  Mdl3TestModel b;
  int root = b.AddNode("Root", -1);
  b.AddSquareFacingMinusZ(root, 1, 5);
  std::vector<uint8_t> image = b.Image();
  MDL3 *model = Mdl3Parse(image.data(), image.size(), "BOXED", 0);  // boxes stored as written: zero
  ASSERT_NE(model, nullptr);
  Vec3Set(&model->nodes[0].boundMin, -1, -1, 5);
  Vec3Set(&model->nodes[0].boundMax, 1, 1, 5);
  MATRIX4 place = Scaled(2);
  RAY3 hit = {{0.5f, 0.5f, 0}, {0, 0, 1}}, miss = {{5, 5, 0}, {0, 0, 1}};
  VECTOR3 out;
  EXPECT_EQ(Mdl3CollideRayBoxed(model, &model->nodes[0], &hit, &out, &place), 1);
  ExpectVecEq(out, 0.5f, 0.5f, 10, 1e-3f);
  EXPECT_EQ(Mdl3CollideRayBoxed(model, &model->nodes[0], &miss, &out, &place), 0);
  VECTOR3 start(0.5f, 0.5f, 0), end(0.5f, 0.5f, 11), endShort(0.5f, 0.5f, 9);
  EXPECT_EQ(Mdl3CollideSegmentBoxed(model, &model->nodes[0], &start, &end, &out, &place), 1);
  EXPECT_EQ(Mdl3CollideSegmentBoxed(model, &model->nodes[0], &start, &endShort, &out, &place), 0);
  Mdl3Free(model);
}

}  // namespace
