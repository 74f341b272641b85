// The engine's hit tests and effect helpers: spheres against collision
// queries by kind, boxes under a matrix and models against rays, the
// deepest box holder, force records, effect creation by fixed class names
// and the camera-facing transform.
#include <gtest/gtest.h>

#include <cmath>

#include "EntTestKit.h"
#include "Graphics/I3dScene.h"
#include "Graphics/Mdl3TestModel.h"
#include "Src/Dx9KernelView.h"
#include "entity/EntCreateFixed.h"
#include "entity/EntForceField.h"
#include "entity/EntHitTests.h"

namespace {

// "BoxProbe": a test entity with a world box a test sets.
class ENTBOXPROBE : public ENTTEST {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  int GetWorldBox(float *out) const override {
    // The box is filled in even when hasBox is 0, so a caller has to heed the result and not the
    // numbers.
    for (int i = 0; i < 6; i++)
      out[i] = box[i];
    return hasBox;
  }
  // The smallest x, y, z, then the largest x, y, z.
  float box[6] = {};
  int hasBox = 1;
};
const EntClassInfo ENTBOXPROBE::classInfo("ENTBOXPROBE", &ENTTEST::classInfo);
ENTCLASSSTATICS ENTBOXPROBE::statics("BoxProbe");
intptr_t EcBoxProbe(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTBOXPROBE::statics, EntMake<ENTBOXPROBE>, node, kind, a, p, b);
}

class EntHitTest : public EntTreeTest {
protected:
  void SetUp() override {
    EntTreeTest::SetUp();
    // Registered after the base SetUp and before any call of Box, which creates entities by this
    // class name.
    ASSERT_EQ(EntCreateClass(EcBoxProbe, nullptr, 0), 0);
  }
  // A cube of the given half size, moved along x alone: half 10 at x 50 spans 40 to 60 in x and
  // -10 to 10 in y and z.
  ENTBOXPROBE *Box(const char *name, ENTBASE *parent, float half, float x = 0) {
    // The cast holds because "BoxProbe" entities are made as ENTBOXPROBE.
    auto *e = static_cast<ENTBOXPROBE *>(Make(name, parent, "BoxProbe"));
    const float box[6] = {x - half, -half, -half, x + half, half, half};
    for (int i = 0; i < 6; i++)
      e->box[i] = box[i];
    return e;
  }
};

TEST_F(EntHitTest, SphereAnswersEachQueryKind) {
  ENTBASE *target = Make("target", root);
  const VECTOR3 centre(0, 0, 0);
  // The sphere has radius 2 at the origin. Against a query sphere 3 away, 2 + 1.5 = 3.5 reaches it
  // and 2 + 0.5 = 2.5 does not. The near kinds reach beyond the radius: a point at 9 hits and one
  // at 11 misses. In several cases the point that should not count is placed where it would give
  // the opposite answer.
  struct Case {
    int kind;
    VECTOR3 start, end;
    float queryRadius;
    bool hit;
  } cases[] = {
      {ENT_SPHERE_HOLDS_START, {1, 0, 0}, {50, 0, 0}, 0, true},
      {ENT_SPHERE_HOLDS_START, {3, 0, 0}, {0, 0, 0}, 0, false},
      {ENT_SPHERE_MEETS_SPHERE, {3, 0, 0}, {50, 0, 0}, 1.5f, true},
      {ENT_SPHERE_MEETS_SPHERE, {3, 0, 0}, {50, 0, 0}, 0.5f, false},
      {ENT_SPHERE_MEETS_SEGMENT, {-5, 1, 0}, {5, 1, 0}, 0, true},
      {ENT_SPHERE_MEETS_SEGMENT, {-5, 3, 0}, {5, 3, 0}, 0, false},
      {ENT_SPHERE_MEETS_SEGMENT_LOGGED, {-5, 1, 0}, {5, 1, 0}, 0, true},
      {ENT_SPHERE_NEVER, {0, 0, 0}, {0, 0, 0}, 9, false},
      {ENT_SPHERE_NEAR_END, {50, 0, 0}, {9, 0, 0}, 0, true},
      {ENT_SPHERE_NEAR_END, {0, 0, 0}, {11, 0, 0}, 0, false},
      {3, {9, 0, 0}, {50, 0, 0}, 0, true},  // any other kind: the start is near
      {3, {11, 0, 0}, {0, 0, 0}, 0, false},
  };
  for (const Case &c : cases) {
    // Zeroed for each case, so a hit left by the one before cannot pass for a new one.
    EntCollisionQuery q{};
    q.kind = c.kind;
    q.start = c.start;
    q.end = c.end;
    q.radius = c.queryRadius;
    // The return value is 0 for a hit and a miss alike; the answer is in q.hit.
    EXPECT_EQ(EntSphereHitTest(target, &centre, 2.0f, &q), 0);
    EXPECT_EQ(q.hit, c.hit ? target : nullptr) << "kind " << c.kind << " start x " << c.start.x;
  }
}

// A box from -1 to 1 turned a quarter about y and moved to x = 10.
TEST_F(EntHitTest, RayMeetsANodeBoxInTheSpaceOfItsMatrix) {
  ENTBASE *target = Make("target", root);
  MATRIX4 m;
  Mat4Identity(&m);
  Mat4RotateY(&m, 1.5707964f);
  // The translation stands in the last row, so the box is turned about its own centre first and
  // moved afterwards.
  m.m[3][0] = 10;
  const VECTOR3 min(-1, -1, -3), max(1, 1, 3);  // long along local z, which is world x
  // Turned, the box spans x 7 to 13 and z -1 to 1. The ray at x 12.5 tells whether the turn is
  // applied: without it the box would reach only from 9 to 11 in x and the ray would miss.
  struct Case {
    VECTOR3 origin, direction;
    int hit;
  } cases[] = {
      {{0, 0, 0}, {1, 0, 0}, 1},
      {{0, 0, 2}, {1, 0, 0}, 0},     // passes beside the turned box
      {{10, 0, -5}, {0, 0, 1}, 1},   // across its narrow side
      {{12.5f, 0, -5}, {0, 0, 1}, 1}, // within its length, which now runs along x
      {{20, 0, 0}, {1, 0, 0}, 0},    // the box lies behind the ray
  };
  for (const Case &c : cases) {
    // A new query for each ray, with no entity hit yet.
    EntRayQuery q{c.origin, c.direction, nullptr, 1e30f};
    EXPECT_EQ(EntRayHitNodeBox(target->node, &q, &min, &max, &m.m[0][0]), c.hit) << c.origin.x << "," << c.origin.z;
    EXPECT_EQ(q.hit, c.hit ? target : nullptr);
  }
}

TEST(EntRayHitModel, BoxFirstThenTheModelsTriangles) {
  Mdl3TestModel b;
  int rootNode = b.AddNode("Root", -1);
  b.AddSquareFacingMinusZ(rootNode, 1, 5);
  MDL3 *model = b.Finish();
  MATRIX4 place;
  Mat4Identity(&place);
  // The box runs from z 4 to 6 around the square at z 5. A hit point at 5 therefore comes from the
  // triangles, as the box alone would be entered at 4.
  const BOX3 box = {{-1, -1, 4}, {1, 1, 6}};
  struct Case {
    VECTOR3 origin, direction;
    bool withModel;
    int hit;
  } cases[] = {
      {{0.5f, 0.5f, 0}, {0, 0, 1}, true, 1},
      {{3, 0, 0}, {0, 0, 1}, true, 0},      // misses the box
      {{0.5f, 0.5f, 10}, {0, 0, -1}, true, 0},  // the box is met, the square's back is not
      {{0.5f, 0.5f, 10}, {0, 0, -1}, false, 1}, // no triangles: the box decides
  };
  for (const Case &c : cases) {
    // A value no hit here can give, so a point that was never written fails the checks below.
    VECTOR3 point(-7, -7, -7);
    EXPECT_EQ(EntRayHitModel(&c.origin, &c.direction, &box, c.withModel ? model : nullptr, &place, &point), c.hit);
    if (c.hit && c.withModel) {
      EXPECT_NEAR(point.z, 5.0f, 1e-4f);
      EXPECT_NEAR(point.x, 0.5f, 1e-4f);
    }
  }
}

// The nesting is big (-100 to 100), in it mid (-10 to 10) and side (x 40 to 60), and small (-2 to
// 2) in mid. "boxless" lies deeper than side and its numbers would hold every box sought inside
// side, but its GetWorldBox answers 0, so it must not win.
TEST_F(EntHitTest, DeepestEntityWhoseBoxHoldsTheBoxIsFound) {
  ENTBASE *big = Box("big", root, 100);
  ENTBASE *mid = Box("mid", big, 10);
  ENTBASE *side = Box("side", big, 10, 50);
  ENTBASE *small = Box("small", mid, 2);
  ENTBOXPROBE *boxless = Box("boxless", side, 100);
  boxless->hasBox = 0;
  Make("plain", mid);  // no box at all
  // "straddling" runs from x 9 to 11 and pokes out of mid at 10, so touching is not enough and the
  // answer falls back to big. "inMid" starts at x 4, outside small, which ends at 2.
  const float inSmall[6] = {-1, -1, -1, 1, 1, 1}, inMid[6] = {4, 0, 0, 5, 1, 1}, inSide[6] = {45, 0, 0, 46, 1, 1},
              nowhere[6] = {500, 0, 0, 501, 1, 1}, straddling[6] = {9, 0, 0, 11, 1, 1};
  EXPECT_EQ(EntFindBoxContainer(root->node, inSmall), small->node);
  EXPECT_EQ(EntFindBoxContainer(root->node, inMid), mid->node);
  EXPECT_EQ(EntFindBoxContainer(root->node, inSide), side->node);
  EXPECT_EQ(EntFindBoxContainer(root->node, straddling), big->node);
  EXPECT_EQ(EntFindBoxContainer(root->node, nowhere), nullptr);
  // mid itself holds this box, but the start node is no candidate, and small below it is too
  // small.
  EXPECT_EQ(EntFindBoxContainer(mid->node, inMid), nullptr) << "only nodes below the start";
  small->Destroy();
  EXPECT_EQ(EntFindBoxContainer(root->node, inSmall), mid->node) << "dead nodes are passed by";
}

TEST(EntForceVector, ForceByKindAndPlace) {
  struct Case {
    int kind;
    VECTOR3 point;
    int result;
    VECTOR3 force;
  } cases[] = {
      {ENT_FORCE_CONSTANT, {500, 0, 0}, 1, {0, 6, 0}},
      {ENT_FORCE_SPHERE, {0, 0, 9}, 1, {0, 6, 0}},
      {ENT_FORCE_SPHERE, {0, 11, 0}, 1, {0, 0, 0}},
      {ENT_FORCE_RECT, {1, 99, 3}, 1, {0, 6, 0}},  // height does not count
      {ENT_FORCE_RECT, {1, 0, 5}, 1, {0, 0, 0}},
      {ENT_FORCE_WHIRL, {6, 30, 0}, 1, {0, 0, 3}},   // offset x, up y: x cross y is z
      {ENT_FORCE_WHIRL, {0, 0, 3}, 1, {0, 0, 0}},    // the still middle
      {ENT_FORCE_WHIRL, {0, 0, 11}, 1, {0, 0, 0}},   // beyond the radius
      {ENT_FORCE_NONE6, {0, 0, 0}, 1, {0, 0, 0}},
      {ENT_FORCE_NONE11, {0, 0, 0}, 1, {0, 0, 0}},
      {5, {0, 0, 0}, 0, {7, 7, 7}},                  // unknown: untouched
  };
  for (const Case &c : cases) {
    // Strength 3 times the direction (0, 2, 0) gives the 6 in the table, so the direction's length
    // counts. The whirl gives 3 instead: there the direction is taken at unit length. The
    // rectangle covers x -2 to 2 and z -4 to 4, so z 3 is inside and z 5 outside.
    ENTFORCE record = {c.kind, {0, 0, 0}, {0, 2, 0}, 3, 10, {-2, -4}, {2, 4}};
    // Tells a force set to zero from one not written: outside its reach a known kind writes zeros
    // and returns 1, while an unknown kind returns 0 and leaves the 7s.
    VECTOR3 out(7, 7, 7);
    EXPECT_EQ(EntForceVector(&out, &record, &c.point), c.result) << "kind " << c.kind;
    EXPECT_NEAR(out.x, c.force.x, 1e-5f) << "kind " << c.kind;
    EXPECT_NEAR(out.y, c.force.y, 1e-5f) << "kind " << c.kind;
    EXPECT_NEAR(out.z, c.force.z, 1e-5f) << "kind " << c.kind;
  }
}

TEST_F(EntHitTest, EffectsOfUnregisteredClassesAreNotMade) {
  EntNode *(*const creators[])(EntNode *) = {EntCreateBillboardAnim, EntCreateModelExplode, EntCreateModelExplode2,
                                            EntCreateForceWave, EntCreateForceMine};
  for (auto create : creators)
    EXPECT_EQ(create(root->node), nullptr);
  // A failed creation must not leave a half-made child under the root.
  EXPECT_EQ(root->node->firstChild, nullptr);
}

TEST(EntSetBillboardTransform, FacesTheCameraAtThePoint) {
  MATRIX4 savedWorld, savedView, view, world;
  // The transforms are state shared with other tests, so both are saved here and put back at the
  // end.
  D3dGetWorldMatrix(&savedWorld);
  D3dGetViewMatrix(&savedView);
  Mat4Identity(&view);
  // A real turn is needed: with an identity view the matrix equals its transpose and the check
  // below could not tell them apart.
  Mat4RotateY(&view, 0.5f);
  I3dSetViewTransform(&view);
  const VECTOR3 point(1, 2, 3);
  EntSetBillboardTransform(nullptr, &point);
  D3dGetWorldMatrix(&world);
  // The inverse of a pure rotation is its transpose, so the world matrix has the view's rows as
  // columns. World times view then cancels the turn, and the billboard stays parallel to the
  // screen.
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++)
      EXPECT_FLOAT_EQ(world.m[r][c], view.m[c][r]);
  // The point goes unchanged into the last row, and small whole numbers are exact in a float, so
  // plain equality will do.
  EXPECT_EQ(world.m[3][0], 1);
  EXPECT_EQ(world.m[3][1], 2);
  EXPECT_EQ(world.m[3][2], 3);
  EXPECT_EQ(world.m[3][3], 1);
  I3dSetViewTransform(&savedView);
  I3dSetWorldTransform(&savedWorld);
}

}  // namespace
