// The placed static model: its flash counter, its matrix and boxes from a
// model written by the project's own writer, the segment, box and ray
// queries, terrain-following, and a model that cannot be found.
#include <gtest/gtest.h>

#include <cmath>

#include "Graphics/GfxDeviceFixture.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3TestModel.h"
#include "Src/MathBox3.h"
#include "entity/EntClass.h"
#include "entity/EntClassTestKit.h"
#include "entity/EntClasses.h"
#include "entity/EntQuery.h"
#include "entity/EntTree.h"
#include "support/TestSupport.h"
#include "world/StaticObject.h"

namespace {

TEST(StaticObjectFlash, CounterStepsOncePerPeriodAtMostOncePerCallAndWraps) {
  StaticObjectResetFlash();
  StaticObjectFlashTick(0);  // paused: the expired timer still needs time to pass
  for (int i = 0; i < 100; ++i)
    StaticObjectFlashTick(0);
  EXPECT_EQ(StaticObjectGetFlashCounter(), 0);
  StaticObjectFlashTick(1.0f);  // a long frame is one step only
  EXPECT_EQ(StaticObjectGetFlashCounter(), 1);
  for (int i = 0; i < 120; ++i)  // two seconds at 60 frames: the 32 steps, back near 1
    StaticObjectFlashTick(1.0f / 60);
  int counter = StaticObjectGetFlashCounter();
  EXPECT_TRUE(counter == 0 || counter == 1 || counter == 31) << counter;
  StaticObjectResetFlash();
  for (int i = 0; i < 32; ++i)
    StaticObjectFlashTick(1.0f);
  EXPECT_EQ(StaticObjectGetFlashCounter(), 0);
  StaticObjectResetFlash();
}

// The time-of-day entity as the static objects find it: by class name.
class ENTTESTCLOCK : public ENTBASE {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  float time = 0;
};
const EntClassInfo ENTTESTCLOCK::classInfo("ENTTESTCLOCK", &ENTBASE::classInfo);
ENTCLASSSTATICS ENTTESTCLOCK::statics("TimeOfDay");

intptr_t EcTestClock(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTTESTCLOCK::statics, EntMake<ENTTESTCLOCK>, node, kind, a, p, b);
}

float TestClockTime(ENTBASE *clock) { return static_cast<ENTTESTCLOCK *>(clock)->time; }

// Ground height under a "Terrain" entity: x / 2.
int GroundHalfX(ENTBASE *, const VECTOR3 *pos, float *out) {
  *out = pos->x / 2;
  return 0;
}

class StaticObjectTest : public GfxDeviceTest {
protected:
  void SetUp() override {
    GfxDeviceTest::SetUp();
    // A cube of side 2 about the origin, with triangles only on its front
    // (z = -1) and back (z = 1) faces, both facing -z.
    Mdl3TestModel b;
    int root = b.AddNode("Root", -1);
    b.AddSquareFacingMinusZ(root, 1, -1);
    int back = b.AddNode("Back", root);
    b.AddSquareFacingMinusZ(back, 1, 1);
    b.Node(root).boundMin.Set(-1, -1, -1);
    b.Node(root).boundMax.Set(1, 1, 1);
    ASSERT_EQ(Mdl3Write(b.Finish(), dir_.File("Box.md3").c_str()), 0);
    ASSERT_NO_FATAL_FAILURE(EntTestStartClasses({EcStaticObject}, dir_.File("x").c_str()));
    ASSERT_EQ(EntCreateClass(EcTestClock, nullptr, 0), 0);
    EntSetTerrainHeightFn(GroundHalfX);
    root_ = EntCreate("EntNull", nullptr);
    ASSERT_NE(root_, nullptr);
  }
  void TearDown() override {
    if (root_)
      root_->DestroyTree();
    EntClassRegistryStop();
    EntSetTerrainHeightFn(nullptr);
    STATICOBJECT::ResetClass();
    StaticObjectSetTimeFn(nullptr);
    StaticObjectResetFlash();
    GfxDeviceTest::TearDown();
  }
  STATICOBJECT *Make(const char *model, float x, float y, float z) {
    auto *o = static_cast<STATICOBJECT *>(EntCreate("StaticObject", root_));
    EXPECT_NE(o, nullptr);
    snprintf(o->modelFile, sizeof o->modelFile, "%s", model);
    o->position.Set(x, y, z);
    o->Start();
    return o;
  }
  static EntCollisionQuery Segment(float x0, float y0, float z0, float x1, float y1, float z1) {
    EntCollisionQuery q{};
    q.kind = ENT_QUERY_SEGMENT;
    q.start.Set(x0, y0, z0);
    q.end.Set(x1, y1, z1);
    return q;
  }

  TmbTempDir dir_;
  ENTBASE *root_ = nullptr;
};

TEST_F(StaticObjectTest, CodeMadeObjectsTakeInitValuesWorldFilesTheTable) {
  auto *o = static_cast<STATICOBJECT *>(EntCreate("StaticObject", root_));
  ASSERT_NE(o, nullptr);
  EXPECT_FALSE(o->agl);
  EXPECT_FALSE(o->clsnBox);
  EXPECT_FLOAT_EQ(o->lightsOn, 0.7916667f);
  EXPECT_FLOAT_EQ(o->lightsOff, 0.25f);
  EXPECT_EQ(o->mapIcon, -1);
  EXPECT_TRUE(o->flags & EF_VISIBLE);
  EXPECT_GE(o->flashPhase, 0);
  EXPECT_LT(o->flashPhase, 32);
  std::string ini = dir_.File("obj.ini");
  ASSERT_TRUE(TmbWriteFile(ini, std::string("[Rock]\nmodelFile=Box\nmapIcon=7\n")));
  o->SetName("Rock");
  int status = 0;
  o->LoadIni(ini.c_str(), &status);
  EXPECT_TRUE(o->agl);
  EXPECT_TRUE(o->clsnBox);
  EXPECT_FLOAT_EQ(o->visFactor, 1.0f);
  EXPECT_EQ(o->mapIcon, 7);
  EXPECT_STREQ(o->modelFile, "Box");
}

TEST_F(StaticObjectTest, MatrixScalesThenTurnsThenMovesAndBoxesFollow) {
  STATICOBJECT *o = Make("Box", 10, 0, 0);
  ASSERT_NE(o->model, nullptr);
  ExpectVecEq(o->localBox.min, -1, -1, -1);
  ExpectVecEq(o->localBox.max, 1, 1, 1);
  o->scale.Set(3, 1, 1);
  o->SetYaw(1.5707964f);  // the long x axis turns onto z
  ExpectVecEq(o->worldBox.min, 9, -1, -3, 1e-4f);
  ExpectVecEq(o->worldBox.max, 11, 1, 3, 1e-4f);
  VECTOR3 local(1, 0, 0), world;
  Mat4TransformPoint(&local, &o->matrix, &world);
  EXPECT_NEAR(std::fabs(world.z), 3, 1e-4f);
  EXPECT_NEAR(world.x, 10, 1e-4f);
}

TEST_F(StaticObjectTest, SegmentsMeetTheMeshUnlessTheBoxIsAsked) {
  STATICOBJECT *o = Make("Box", 0, 5, 0);
  // Through the front face: the mesh answers with the contact point.
  EntCollisionQuery q = Segment(0, 5, -10, 0, 5, 10);
  EXPECT_EQ(o->TestCollision(&q), 1);
  EXPECT_EQ(q.hit, o);
  ExpectVecEq(q.contact, 0, 5, -1, 1e-4f);
  // Through the box along x, between the two faces: misses the mesh.
  struct Case {
    bool clsnBox, exact;
    bool hit;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
  for (const Case &c : cases) {
    o->clsnBox = c.clsnBox;
    q = Segment(-10, 5, 0, 10, 5, 0);
    EXPECT_EQ(c.exact ? o->TestCollisionExact(&q) : o->TestCollision(&q), 1);
    EXPECT_EQ(q.hit == o, c.hit) << c.clsnBox << c.exact;
  }
  // The querier itself is never its own hit.
  q = Segment(0, 5, -10, 0, 5, 10);
  q.querier = o;
  o->TestCollision(&q);
  o->TestCollisionExact(&q);
  EXPECT_EQ(q.hit, nullptr);
  // Outside the world box: untouched.
  q = Segment(-10, 50, 0, 10, 50, 0);
  o->TestCollision(&q);
  EXPECT_EQ(q.hit, nullptr);
  // Box queries against the world box.
  q = EntCollisionQuery{};
  q.kind = ENT_QUERY_BOX;
  q.boxMin.Set(0.5f, 5.5f, 0.5f);
  q.boxMax.Set(3, 7, 3);
  o->TestCollision(&q);
  EXPECT_EQ(q.hit, o);
}

TEST_F(StaticObjectTest, RayDistanceIsToTheMeshHit) {
  STATICOBJECT *o = Make("Box", 0, 0, 20);
  VECTOR3 origin(0, 0, 0), forward(0, 0, 1), up(0, 1, 0), sideways(1, 0, 0);
  float d = 0;
  ASSERT_TRUE(o->RayTest(&origin, &forward, &d));
  EXPECT_NEAR(d, 19, 1e-3f);
  EXPECT_FALSE(o->RayTest(&origin, &up, &d));
  // From inside the box sideways: no triangle faces that way.
  VECTOR3 inside(-0.5f, 0, 20);
  EXPECT_FALSE(o->RayTest(&inside, &sideways, &d));
}

TEST_F(StaticObjectTest, MissingModelWarnsAndUsesTheUnitBoxMeasuredToPosition) {
  Mdl3LogCapture log;
  STATICOBJECT *o = Make("Nowhere", 0, 0, 20);
  EXPECT_EQ(o->model, nullptr);
  EXPECT_NE(log.Text().find("** WARNING ** could not find "), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("Nowhere"), std::string::npos);
  ExpectVecEq(o->worldBox.min, -0.5f, -0.5f, 19.5f);
  ExpectVecEq(o->worldBox.max, 0.5f, 0.5f, 20.5f);
  VECTOR3 origin(0, 0, 0), forward(0, 0, 1), inside(0.25f, 0, 20), sideways(1, 0, 0);
  float d = 0;
  ASSERT_TRUE(o->RayTest(&origin, &forward, &d));
  EXPECT_FLOAT_EQ(d, 20);
  ASSERT_TRUE(o->RayTest(&inside, &sideways, &d));
  EXPECT_FLOAT_EQ(d, 0.25f);
  EntCollisionQuery q = Segment(-10, 0, 20, 10, 0, 20);
  o->TestCollision(&q);
  EXPECT_EQ(q.hit, o);
  o->Destroy();
}

TEST_F(StaticObjectTest, AboveGroundObjectsReturnToTheirHeight) {
  ENTBASE *terrain = EntCreate("EntNull", root_);
  terrain->SetName("Terrain");
  STATICOBJECT *o = Make("Box", 4, 0, 0);
  o->agl = 1;
  o->aglOffset = 1.5f;
  o->Refresh();
  EXPECT_FLOAT_EQ(o->position.y, 2 + 1.5f);
  o->position.y = 40;
  o->Refresh();
  EXPECT_FLOAT_EQ(o->position.y, 3.5f);
  VECTOR3 factors(2, 10, 3);
  o->ScalePos(&factors);
  ExpectVecEq(o->position, 8, 3.5f, 0);
  o->agl = 0;
  o->ScalePos(&factors);
  ExpectVecEq(o->position, 16, 35, 0);
}

TEST_F(StaticObjectTest, RestartAndDestroyHoldOneReferenceAtMost) {
  STATICOBJECT *o = Make("Box", 0, 0, 0);
  ASSERT_NE(o->model, nullptr);
  MDL3EX *held = MDL3EX::Create(dir_.File("Box").c_str());
  ASSERT_EQ(held, o->model);
  EXPECT_EQ(held->GetRefCount(), 2);
  o->Start();
  EXPECT_EQ(o->model, held);
  EXPECT_EQ(held->GetRefCount(), 2);
  o->Destroy();
  EXPECT_EQ(held->GetRefCount(), 1);
  held->Release();
}

TEST_F(StaticObjectTest, LightsBurnStrictlyOutsideTheDayAndBlinkByPhase) {
  auto *clock = static_cast<ENTTESTCLOCK *>(EntCreate("TimeOfDay", root_));
  ASSERT_NE(clock, nullptr);
  StaticObjectSetTimeFn(TestClockTime);
  STATICOBJECT *o = Make("Box", 0, 0, 5);
  ASSERT_NE(o->model, nullptr);
  struct Case {
    float time;
    int on;
  } cases[] = {{0.5f, 0}, {0.7916667f, 0}, {0.8f, 1}, {0.1f, 1}, {0.25f, 0}};
  for (const Case &c : cases) {
    clock->time = c.time;
    o->Draw();
    EXPECT_EQ(o->model->drawLights, c.on) << c.time;
    EXPECT_EQ(o->model->emissive, c.on) << c.time;
  }
  // Phase 30 with the counter at 3 shows bit 1.
  o->flashPhase = 30;
  StaticObjectResetFlash();
  for (int i = 0; i < 3; ++i)
    StaticObjectFlashTick(1);
  o->Draw();
  EXPECT_EQ(o->model->flashBits, 2);
  // Once the time-of-day entity is gone the lights stay off, never reading it.
  clock->time = 0.9f;
  clock->Destroy();
  o->Draw();
  EXPECT_EQ(o->model->drawLights, 0);
}

}  // namespace
