// Placed entities: defaults, terrain-relative heights, boxes and collision
// queries, ray picks, orientation and camera view, and the property section
// round trip with the height above the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EntPlacedTestKit.h"
#include "Src/MathMat4Inverse.h"
#include "Src/SlCfg.h"
#include "support/TestSupport.h"

namespace {

using PlacedEntity = EntEngineTest;

void ExpectVec(const VECTOR3 &v, float x, float y, float z) {
  // Each component is compared on its own, so a failure shows which axis is off, and with a small
  // float tolerance because many of the expected values come from sums and products.
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
}

TEST_F(PlacedEntity, NewPlacedEntityDefaultsAndStart) {
  ENTTESTTYPICAL *a = Placed("a");
  ENTTESTTYPICAL *b = Placed("b");
  ExpectVec(*a->GetPos(), 0, 0, 0);
  EXPECT_TRUE(Mat4IsIdentity(&a->matrix));
  float box[6];
  // A new entity already has a world box, a small one from 0 to 0.1 on each axis. The local box
  // read after Start below is a different one, from -0.5 to 0.5.
  ASSERT_EQ(a->GetWorldBox(box), 1);
  const float tenth[6] = {0, 0, 0, 0.1f, 0.1f, 0.1f};
  for (int i = 0; i < 6; ++i)
    EXPECT_FLOAT_EQ(box[i], tenth[i]);
  EXPECT_EQ(a->GetUserValue(), -1);
  EXPECT_EQ(a->GetUserValue2(), 0);
  EXPECT_EQ(a->GetCollisionCats(), 0u);
  EXPECT_FALSE(a->CanCollide(b));
  // One entity's categories are tested against the other's mask: 2 and 6 share the bit 2, so the
  // pair collides. Before this a had no category, so no mask could match it.
  a->collisionCats = 2;
  b->collideMask = 6;
  EXPECT_TRUE(a->CanCollide(b));

  EXPECT_EQ(a->Start(), 0);
  ASSERT_EQ(a->GetLocalBox(box), 1);
  for (int i = 0; i < 6; ++i)
    EXPECT_FLOAT_EQ(box[i], i < 3 ? -0.5f : 0.5f);
  EXPECT_EQ(ENTTYPICAL::GetTerrain(), nullptr) << "no entity named Terrain";
}

TEST_F(PlacedEntity, PadPlayerControlAndDistance) {
  ENTTESTTYPICAL *a = Placed("a");
  ENTTESTTYPICAL *b = Placed("b");
  EXPECT_EQ(a->GetPad(), -1);
  EXPECT_FALSE(a->IsPlayerControlled());
  a->SetPad(2);
  a->EnablePlayerControl(true);
  EXPECT_EQ(a->GetPad(), 2);
  EXPECT_TRUE(a->IsPlayerControlled());
  a->EnablePlayerControl(false);
  EXPECT_FALSE(a->IsPlayerControlled());
  a->SetPosXYZ(1, 2, 3);
  b->SetPosXYZ(4, 6, 3);
  // The offsets are 3, 4 and 0, which makes 5 in either direction.
  EXPECT_FLOAT_EQ(a->DistanceToEntity(b), 5);
  EXPECT_FLOAT_EQ(b->DistanceToEntity(a), 5);
  EXPECT_FLOAT_EQ(a->DistanceToEntity(root), std::sqrt(14.0f)) << "no position: the origin";
}

TEST_F(PlacedEntity, HeightsAboveTheTerrain) {
  ENTTESTTYPICAL *e = Placed("e");
  e->SetPosAglXYZ(10, 2, 20);  // no terrain found yet: y stays the height
  ExpectVec(e->position, 10, 2, 20);

  Placed("Terrain");  // ground height 5 at x = 10; the cache is asked whatever agl says
  // Start finds the entity named Terrain and keeps it for the whole class, so height calls can use
  // the ground from here on.
  e->Start();
  ASSERT_NE(ENTTYPICAL::GetTerrain(), nullptr);
  e->SetPosAglXYZ(10, 2, 20);
  // Ground 5 plus height 2 gives y = 7, and the height itself is kept in aglOffset.
  ExpectVec(e->position, 10, 7, 20);
  EXPECT_FLOAT_EQ(e->aglOffset, 2);
  VECTOR3 out;
  // The copy carries the height above the ground in y, so the same 2 comes back and not the
  // absolute 7.
  e->CopyPosAgl(&out);
  ExpectVec(out, 10, 2, 20);
  VECTOR3 withHeight(4, 3, 1);
  e->SetPosAgl(&withHeight);
  // The ground at x = 4 is 2, and the height of 3 on top of it gives 5.
  ExpectVec(e->position, 4, 5, 1);

  e->agl = 0;
  e->position.Set(10, 1, 0);
  e->SnapToTerrain();
  EXPECT_FLOAT_EQ(e->position.y, 1) << "only agl entities snap";
  e->agl = 1;
  e->aglOffset = 3;
  e->SnapToTerrain();
  // Snapping ignores the old y of 1 and works it out anew: ground 5 plus offset 3.
  EXPECT_FLOAT_EQ(e->position.y, 8);

  ENTTYPICAL::ResetClass();
  EXPECT_EQ(ENTTYPICAL::GetTerrain(), nullptr) << "a class reset forgets the terrain";
  // The lookup is asked for by hand because the reset dropped the pointer while the entity itself
  // is still in the tree.
  e->FindTerrain();
  ENTBASE *terrain = ENTTYPICAL::GetTerrain();
  ASSERT_NE(terrain, nullptr);
  // The class got its pointer by lookup and does not own the terrain, so height calls must cope
  // with the entity going away. They then take y as it is given, as they did before a terrain was
  // found.
  terrain->DestroyTree();
  e->SetPosAglXYZ(10, 2, 20);
  EXPECT_FLOAT_EQ(e->position.y, 2) << "a destroyed terrain is not asked";
}

TEST_F(PlacedEntity, SectionKeepsTheHeightAboveTheGround) {
  TmbTempDir dir;
  std::string file = dir.File("World.ini");
  Placed("Terrain");
  ENTTESTTYPICAL *e = Placed("Rock");
  e->Start();
  e->agl = 1;
  e->SetPosAglXYZ(10, 2, 20);
  ASSERT_FLOAT_EQ(e->position.y, 7);
  // The section is written with the height above the ground, 2, in place of the absolute y; the
  // entity has its 7 back when the call returns.
  EXPECT_EQ(e->SaveIni(file.c_str()), 1);
  EXPECT_FLOAT_EQ(e->position.y, 7) << "the absolute height comes back after the write";

  ENTTESTTYPICAL *copy = Placed("Rock");
  // A starting value that is neither 0 nor -1 shows that LoadIni writes the status itself.
  int status = 5;
  EXPECT_EQ(copy->LoadIni(file.c_str(), &status), 1);
  EXPECT_EQ(status, 0);
  // The loaded y is still the bare height of 2. The ground is added only by SnapToTerrain, which
  // turns it into 7 below.
  ExpectVec(copy->position, 10, 2, 20);
  EXPECT_EQ(copy->agl, 1);
  EXPECT_FLOAT_EQ(copy->aglOffset, 2);
  copy->SnapToTerrain();
  EXPECT_FLOAT_EQ(copy->position.y, 7);

  ENTTESTTYPICAL *locked = Placed("Rock");
  // A read-only entity takes nothing from the section: LoadIni still returns 1, but the status
  // becomes -1 and the position stays.
  locked->readOnly = 1;
  locked->position.Set(1, 1, 1);
  EXPECT_EQ(locked->LoadIni(file.c_str(), &status), 1);
  EXPECT_EQ(status, -1);
  ExpectVec(locked->position, 1, 1, 1);
  EXPECT_FALSE(locked->SetVector3("pos", 3, 3, 3));
  EXPECT_FALSE(locked->SetBool("agl", true));
  ExpectVec(locked->position, 1, 1, 1);
}

TEST_F(PlacedEntity, CollisionQueriesAgainstTheWorldBox) {
  ENTTESTTYPICAL *e = Placed("box");
  ENTTESTTYPICAL *other = Placed("other");
  const float box[6] = {0, 0, 0, 1, 1, 1};
  e->SetWorldBox(box);
  // The box touching case shares only the face x = 1 and still counts as a hit. The querier case
  // repeats the segment that hits, so only the identity of the querier can make it miss.
  struct Case {
    const char *what;
    int kind;
    VECTOR3 a, b;  // segment start and end, or box corners
    bool selfAsks;
    int hit;
  } cases[] = {
      {"segment through", ENT_QUERY_SEGMENT, {-1, 0.5f, 0.5f}, {2, 0.5f, 0.5f}, false, 1},
      {"segment beside", ENT_QUERY_SEGMENT, {-1, 3, 0.5f}, {2, 3, 0.5f}, false, 0},
      {"segment short of it", ENT_QUERY_SEGMENT, {-3, 0.5f, 0.5f}, {-1, 0.5f, 0.5f}, false, 0},
      {"box touching", ENT_QUERY_BOX, {1, 0, 0}, {2, 1, 1}, false, 1},
      {"box apart", ENT_QUERY_BOX, {1.5f, 0, 0}, {2, 1, 1}, false, 0},
      {"the querier itself", ENT_QUERY_SEGMENT, {-1, 0.5f, 0.5f}, {2, 0.5f, 0.5f}, true, 0},
      {"another kind", 3, {-1, 0.5f, 0.5f}, {2, 0.5f, 0.5f}, false, 0},
  };
  for (const Case &c : cases) {
    // Zeroing the query matters: on a miss, hit must still be the null it started with.
    EntCollisionQuery q{};
    q.querier = c.selfAsks ? e : other;
    q.kind = c.kind;
    // Both readings of the two points are filled in, and the kind decides which one the test uses.
    q.start = q.boxMin = c.a;
    q.end = q.boxMax = c.b;
    EXPECT_EQ(e->TestCollision(&q), c.hit) << c.what;
    EXPECT_EQ(q.hit, c.hit ? e : nullptr) << c.what;
  }
  EntCollisionQuery q{};
  // A hit left over from an earlier query must be cleared by GetContact, although it returns 1.
  q.hit = e;
  EXPECT_EQ(e->GetContact(&q), 1);
  EXPECT_EQ(q.hit, nullptr);
}

TEST_F(PlacedEntity, RayPicksNeedASelectableClassAndKeepTheNearest) {
  ENTTESTTYPICAL *e = Placed("box");
  const float box[6] = {-1, -1, 9, 1, 1, 11};
  e->SetWorldBox(box);
  e->SetPosXYZ(0, 0, 10);
  EntRayQuery q{{0, 0, 0}, {0, 0, 1}, nullptr, 1000};
  float d = 0;
  ASSERT_TRUE(e->RayTest(&q.origin, &q.direction, &d));
  // The ray enters the box at z = 9, but the entity stands at z = 10, and that is the distance
  // returned.
  EXPECT_FLOAT_EQ(d, 10) << "measured to the position, not the hit point";

  // The flags belong to the class, so this affects every entity of it and has to be put back for
  // later tests.
  ENTTESTTYPICAL::statics.classFlags = ECF_DEFAULT & ~ECF_SELECTABLE;
  EXPECT_FALSE(e->PickRay(&q));
  EXPECT_EQ(q.hit, nullptr);
  ENTTESTTYPICAL::statics.classFlags = ECF_DEFAULT;
  // With a nearest distance of 5 the hit at 10 is too far to be stored, so PickRay reports true
  // and leaves the query as it was. With 50 it replaces both the hit and the distance.
  q.distance = 5;
  EXPECT_TRUE(e->PickRay(&q)) << "a hit farther than the nearest still counts";
  EXPECT_EQ(q.hit, nullptr);
  q.distance = 50;
  EXPECT_TRUE(e->PickRay(&q));
  EXPECT_EQ(q.hit, e);
  EXPECT_FLOAT_EQ(q.distance, 10);
  EntRayQuery away{{0, 0, 0}, {0, 0, -1}, nullptr, 1000};
  EXPECT_FALSE(e->PickRay(&away));
}

TEST_F(PlacedEntity, OrientationDropsTranslationAndCameraViewInvertsTheMatrix) {
  ENTTESTTYPICAL *e = Placed("cam");
  MATRIX4 m;
  Mat4Identity(&m);
  Mat4RotateY(&m, 0.5f);
  // The translation is in the last row; in a flat array of 16 its first element is index 12, which
  // is read below.
  m.m[3][0] = 4;
  m.m[3][1] = 5;
  m.m[3][2] = 6;
  e->SetOrientation(&m.m[0][0]);
  EXPECT_FLOAT_EQ(e->matrix.m[3][0], 0);
  EXPECT_FLOAT_EQ(e->matrix.m[3][3], 1);
  EXPECT_FLOAT_EQ(e->matrix.m[0][0], m.m[0][0]);
  e->SetMatrix(&m.m[0][0]);
  float out[16];
  EXPECT_EQ(e->GetOrientation(out), out);
  EXPECT_FLOAT_EQ(out[12], 0);
  EXPECT_FLOAT_EQ(e->matrix.m[3][0], 4) << "the copy drops it, the entity keeps it";

  // The position is made equal to the matrix's translation, so the eye and the view describe the
  // same place.
  e->SetPosXYZ(4, 5, 6);
  EntView view{};
  EXPECT_EQ(e->GetCameraView(&view), 1);
  EXPECT_EQ(view.perspective, 1);
  EXPECT_FLOAT_EQ(view.fov, 1.0471799f);
  ExpectVec(view.eye, 4, 5, 6);
  MATRIX4 product;
  // Multiplying the entity's matrix by the view gives the identity only if the view is its
  // inverse.
  Mat4Multiply(&m, &view.view, &product);
  EXPECT_TRUE(Mat4IsNearIdentity(&product));

  VECTOR3 factors(2, 3, 0.5f);
  e->ScalePos(&factors);
  // Each axis is scaled on its own: 4 by 2, 5 by 3 and 6 by 0.5.
  ExpectVec(e->position, 8, 15, 3);
}

}  // namespace
