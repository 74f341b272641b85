// The time of day: key-frame interpolation across the day and over
// midnight, the clock's wrap, what it writes into the environment, and
// the static objects' lights following it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "Graphics/GfxDeviceFixture.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3TestModel.h"

#include "entity/EntClass.h"
#include "entity/EntClassTestKit.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "support/TestSupport.h"
#include "world/EntEnvironment.h"
#include "world/EntSkyDome.h"
#include "world/EntSun.h"
#include "world/EntTimeOfDay.h"
#include "world/StaticObject.h"
#include "world/WorldClasses.h"

// An entity of another class the size of a time of day, whose every float
// reads as a night-time clock: freed and allocated again, it takes the old
// clock's address, which a cache checked by address alone would accept.
class ENTFAKECLOCK : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }
  ENTFAKECLOCK() {
    for (float &f : fill)
      f = 0.9f;
  }
  float fill[(sizeof(ENTTIMEOFDAY) - sizeof(ENTTYPICAL)) / sizeof(float)];
};
const EntClassInfo ENTFAKECLOCK::classInfo("ENTFAKECLOCK", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTFAKECLOCK::statics("FakeClock");
static_assert(sizeof(ENTFAKECLOCK) == sizeof(ENTTIMEOFDAY), "one allocation size");

intptr_t EcFakeClock(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTFAKECLOCK::statics, EntMake<ENTFAKECLOCK>, node, kind, a, p, b);
}

// A tree of EntNull root, the time of day under it, and a one-square model
// "Box" in the data path for static objects.
class TimeOfDayTest : public GfxDeviceTest {
protected:
  void SetUp() override {
    GfxDeviceTest::SetUp();
    Mdl3TestModel b;
    int node = b.AddNode("Root", -1);
    b.AddSquareFacingMinusZ(node, 1, -1);
    b.Node(node).boundMin.Set(-1, -1, -1);
    b.Node(node).boundMax.Set(1, 1, 1);
    ASSERT_EQ(Mdl3Write(b.Finish(), dir.File("Box.md3").c_str()), 0);
    ASSERT_NO_FATAL_FAILURE(EntTestStartClasses());
    ASSERT_NO_FATAL_FAILURE(EntTestAddClasses(gWorldClasses, gWorldClassCount, dir.File("x").c_str()));
    ASSERT_EQ(EntCreateClass(EcFakeClock, nullptr, 0), 0);
    root = EntCreate("EntNull", nullptr);
    ASSERT_NE(root, nullptr);
    clock = static_cast<ENTTIMEOFDAY *>(EntCreate("TimeOfDay", root));
    ASSERT_NE(clock, nullptr);
  }
  void TearDown() override {
    if (root)
      root->DestroyTree();
    EntClassRegistryStop();
    STATICOBJECT::ResetClass();
    StaticObjectSetTimeFn(nullptr);
    GfxDeviceTest::TearDown();
  }
  TmbTempDir dir;
  ENTBASE *root = nullptr;
  ENTTIMEOFDAY *clock = nullptr;
};

TEST_F(TimeOfDayTest, KeyFramesInterpolateThroughTheDayAndOverMidnight) {
  EXPECT_FLOAT_EQ(clock->timeScale, 1);
  EXPECT_FLOAT_EQ(clock->time, 0.5f);
  struct Case {
    float time, ambient, lightB, fog, sunScale;
  } cases[] = {
      {0.2f, 0.1f, 0, 0, 0.06f},          // exactly key frame 0
      {0.25f, 0.15f, 0, 0.25f, 0.045f},   // halfway 0 -> 1
      {0.3f, 0.2f, 0, 0.5f, 0.03f},       // exactly key frame 1
      {0.5f, 0.3f, 1, 1, 0.02f},          // noon plateau
      {0.65f, 0.25f, 1, 0.75f, 0.025f},   // halfway 3 -> 4
      {0.9f, 0.1f, 0, 0, 0.06f},          // night after key frame 5
      {0.05f, 0.1f, 0, 0, 0.06f},         // night before key frame 0
  };
  for (const Case &c : cases) {
    clock->time = c.time;
    TODKEY v;
    clock->Evaluate(&v);
    EXPECT_NEAR(v.ambient[0], c.ambient, 1e-5f) << c.time;
    EXPECT_NEAR(v.light[2], c.lightB, 1e-5f) << c.time;
    EXPECT_NEAR(v.fog[1], c.fog, 1e-5f) << c.time;
    EXPECT_NEAR(v.sunScale, c.sunScale, 1e-5f) << c.time;
  }
  // A night that differs at both ends: the midnight segment spans the wrap.
  clock->keys[0].ambient[0] = 0.5f;
  clock->keys[5].ambient[0] = 0.1f;
  struct Night {
    float time, ambient;
  } nights[] = {{0.8f, 0.1f}, {0.9f, 0.2f}, {0.0f, 0.3f}, {0.1f, 0.4f}, {0.2f, 0.5f},
                 {1.5f, 0.5f}};  // left above 1 by a long step
  for (const Night &n : nights) {
    clock->time = n.time;
    TODKEY v;
    clock->Evaluate(&v);
    EXPECT_NEAR(v.ambient[0], n.ambient, 1e-5f) << n.time;
  }
}

TEST_F(TimeOfDayTest, EqualKeyTimesNeverDivideByZero) {
  for (TODKEY &k : clock->keys)
    k.time = 0;
  clock->keys[0].ambient[0] = 0.4f;
  for (float t : {0.0f, 0.5f, 1.0f}) {
    clock->time = t;
    TODKEY v;
    clock->Evaluate(&v);
    EXPECT_FALSE(std::isnan(v.ambient[0])) << t;
  }
}

TEST_F(TimeOfDayTest, AKeyFramesOwnTimeGivesThatKeyFrameAtBothEndsOfTheDay) {
  clock->keys[0].time = 0;
  clock->keys[0].ambient[0] = 0.7f;
  clock->keys[5].time = 1;
  clock->keys[5].ambient[0] = 0.2f;
  struct Case {
    float time, ambient;
  } cases[] = {{0, 0.7f}, {1, 0.2f}, {0.3f, 0.2f}, {0.15f, 0.45f}};
  for (const Case &c : cases) {
    clock->time = c.time;
    TODKEY v;
    clock->Evaluate(&v);
    EXPECT_NEAR(v.ambient[0], c.ambient, 1e-5f) << c.time;
  }
}

TEST_F(TimeOfDayTest, DamagedValuesNeverPoisonTheClockOrTheEnvironment) {
  auto *env = static_cast<ENTENVIRONMENT *>(EntCreate("Environment", root));
  ASSERT_NE(env, nullptr);
  env->SetName("Environment");
  const float nan = std::nanf(""), inf = INFINITY;
  struct Case {
    float time, timeScale, keyValue;
  } cases[] = {{nan, 1, 0.3f}, {0.5f, nan, 0.3f}, {inf, -inf, 0.3f}, {0.5f, 1, nan}, {-4, 1e30f, inf}};
  for (const Case &c : cases) {
    clock->time = c.time;
    clock->timeScale = c.timeScale;
    clock->keys[2].ambient[1] = c.keyValue;
    clock->Start();
    clock->Update(0.1f);
    EXPECT_TRUE(std::isfinite(clock->time) && clock->time >= 0 && clock->time <= 1) << c.time;
    EXPECT_TRUE(std::isfinite(clock->timeScale)) << c.timeScale;
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(std::isfinite(env->ambient[i]) && std::isfinite(env->fogClr[i])) << c.time;
  }
}

TEST_F(TimeOfDayTest, ClockWrapsOnceAndPausedStopsEverything) {
  const float day = 1 / 9.6450617e-7f;  // seconds of one day at scale 1
  clock->time = 0.999f;
  clock->Update(0.002f * day);
  EXPECT_NEAR(clock->time, 0.001f, 1e-3f);
  clock->time = 0.5f;
  clock->Update(1.0f * day);  // more than is left of the day: one 1 off
  EXPECT_NEAR(clock->time, 0.5f, 1e-3f);
  clock->Update(0.7f * day);
  EXPECT_NEAR(clock->time, 0.2f, 1e-3f);
  clock->paused = true;
  float held = clock->time;
  clock->Update(0.3f * day);
  EXPECT_EQ(clock->time, held);
}

TEST_F(TimeOfDayTest, DrivesTheEnvironmentFoundAtStartUntilItGoes) {
  auto *env = static_cast<ENTENVIRONMENT *>(EntCreate("Environment", root));
  ASSERT_NE(env, nullptr);
  env->SetName("Environment");
  clock->Start();
  clock->time = 0.25f;
  EXPECT_EQ(clock->Refresh(), 1);
  EXPECT_NEAR(env->ambient[0], 0.15f, 1e-5f);
  EXPECT_NEAR(env->fogClr[2], 0.25f, 1e-5f);
  // Paused: the environment keeps the last values.
  clock->paused = true;
  clock->time = 0.5f;
  clock->Update(1);
  EXPECT_NEAR(env->ambient[0], 0.15f, 1e-5f);
  // Gone: the next refresh must not write through the old pointer.
  env->DestroyTree();
  EXPECT_EQ(clock->Refresh(), 1);
}

TEST_F(TimeOfDayTest, MovesTheSunAndColoursTheSkyDome) {
  auto *sun = static_cast<ENTSUN *>(EntCreate("Sun", root));
  auto *dome = static_cast<ENTSKYDOME *>(EntCreate("SkyDome", root));
  ASSERT_NE(sun, nullptr);
  ASSERT_NE(dome, nullptr);
  sun->SetName("Sun");
  dome->SetName("SkyDome");
  // Key frame 2 bright enough to pass a byte: blue ambient 1 x 2 x 255.
  clock->keys[2].ambient[2] = 1;
  clock->keys[3].ambient[2] = 1;
  clock->Start();
  struct Case {
    float time;
    float sunScale;
    uint32_t sky, fog, light;
  } cases[] = {
      {0.5f, 0.02f, 0xFF7272FFu, 0xFFFFFFFFu, 0xFFFFFFFFu},  // blue 510 held at 255
      {0.3f, 0.03f, 0xFF4C4C66u, 0xFF7F7F7Fu, 0xFFFFFF00u},
      {0.9f, 0.06f, 0xFF262633u, 0xFF000000u, 0xFF000000u},
  };
  for (const Case &c : cases) {
    clock->time = c.time;
    clock->Refresh();
    float elevation = c.time * 6.283185f - 1.570796f;
    EXPECT_NEAR(sun->elevation, elevation, 1e-5f) << c.time;
    EXPECT_NEAR(sun->scale, c.sunScale, 1e-5f) << c.time;
    EXPECT_NEAR(sun->position.y, 2000 * std::sin(elevation), 0.05f) << "the sun refreshed";
    EXPECT_NEAR(dome->sunElevation, elevation, 1e-5f) << c.time;
    EXPECT_EQ(dome->skyColor, c.sky) << std::hex << c.time;
    EXPECT_EQ(dome->fogColor, c.fog) << std::hex << c.time;
    EXPECT_EQ(dome->sunColor, c.light) << std::hex << c.time;
    ASSERT_NE(dome->mesh, nullptr) << "the dome rebuilt its mesh";
  }
  // Either may go while the clock lives on: it is forgotten, never written.
  sun->DestroyTree();
  dome->DestroyTree();
  clock->time = 0.5f;
  EXPECT_EQ(clock->Refresh(), 1);
}

TEST_F(TimeOfDayTest, StaticObjectLightsFollowTheClock) {
  auto *o = static_cast<STATICOBJECT *>(EntCreate("StaticObject", root));
  ASSERT_NE(o, nullptr);
  snprintf(o->modelFile, sizeof o->modelFile, "%s", "Box");
  o->position.Set(0, 0, 5);
  o->Start();
  ASSERT_NE(o->model, nullptr);
  for (float t : {0.5f, 0.9f, 0.1f, 0.3f}) {
    clock->time = t;
    o->Draw();
    int night = t > 0.8f || t < 0.25f;
    EXPECT_EQ(o->model->drawLights, night) << t;
    EXPECT_EQ(o->model->emissive, night) << t;
  }
}

TEST_F(TimeOfDayTest, StaticObjectsNeverReadAnotherKindAtTheClocksAddress) {
  auto *o = static_cast<STATICOBJECT *>(EntCreate("StaticObject", root));
  ASSERT_NE(o, nullptr);
  snprintf(o->modelFile, sizeof o->modelFile, "%s", "Box");
  o->Start();
  ASSERT_NE(o->model, nullptr);
  clock->time = 0.5f;
  o->Draw();  // finds and keeps the clock
  ASSERT_EQ(o->model->drawLights, 0);
  clock->DestroyTree();
  clock = nullptr;
  ENTBASE *other = EntCreate("FakeClock", root);  // most often at the freed clock's address
  ASSERT_NE(other, nullptr);
  o->Draw();
  EXPECT_EQ(o->model->drawLights, 0) << "no clock: the lights stay off";
}
