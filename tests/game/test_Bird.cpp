// The bird flock and its birds. The flock's scheduling is watched through a
// probe "Bird" class: at most ten flock steps a frame with the step scaled
// to the flock's size, every bird in turn. The real birds, with a fixed
// seed over a flat ground: roll held to 0.6, horizontal speed to the
// flock's limits, nothing NaN through paused frames, the perch cycle that
// never settles over water, the water level it reads; the pose choice; and a
// bird without a flock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "Graphics/GfxDeviceFixture.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3TestModel.h"
#include "Src/SlSys.h"
#include "entity/EntClass.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "game/Bird.h"
#include "game/GameClasses.h"
#include "world/EntEnvironment.h"
#include "world/EntWaterPlane1.h"
#include "world/WorldClasses.h"
#include "Src/SlLog.h"

namespace {

const float kFrame = 1.0f / 60;

// Records the flock steps it is given.
class PROBEBIRD : public FLOCKBIRD {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  void FlockUpdate(float dt) override { steps.push_back(dt); }
  void SetModel(MDL3EX *m, const char *) override { model = m; }
  void SetPoseTable(MDL3EX *const *table) override { poses = table; }
  void SetVelocityXyz(float, float, float) override {}
  void SetVisFactor(float) override {}
  int GetPerchState() const override { return 0; }

  std::vector<float> steps;
  MDL3EX *model = nullptr;
  MDL3EX *const *poses = nullptr;
};
const EntClassInfo PROBEBIRD::classInfo("PROBEBIRD", &FLOCKBIRD::classInfo);
ENTCLASSSTATICS PROBEBIRD::statics("Bird");

intptr_t EcProbeBird(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&PROBEBIRD::statics, EntMake<PROBEBIRD>, node, kind, a, p, b);
}

float gGround = 0;
int FlatGround(ENTBASE *, const VECTOR3 *, float *out) {
  *out = gGround;
  return 0;
}

// The world classes and a "Bird" class (the probe or the real one) over a
// tree "Root" > "World" with a flat "Terrain" at height gGround.
class BirdTest : public GfxDeviceTest {
protected:
  void Register(EntClassProc birdClass) {
    ASSERT_EQ(EntClassRegistryStart(), 0);
    for (int i = 0; i < gEntEngineClassCount; ++i)
      ASSERT_EQ(EntCreateClass(gEntEngineClasses[i].proc, nullptr, 0), 0);
    for (int i = 0; i < gWorldClassCount; ++i)
      ASSERT_EQ(EntCreateClass(gWorldClasses[i].proc, dir.File("x").c_str(), 0), 0);
    ASSERT_EQ(EntCreateClass(birdClass, dir.File("x").c_str(), 0), 0);
    EntSetTerrainHeightFn(FlatGround);
    ENTTYPICAL::ResetClass();
    root = EntCreate("EntNull", nullptr);
    ASSERT_NE(root, nullptr);
    root->SetName("Root");
    ENTBASE *terrain = EntCreate("EntNull", root);
    terrain->SetName("Terrain");
    env = static_cast<ENTENVIRONMENT *>(EntCreate("Environment", root));
    env->SetName("Environment");
    env->uwFogElv = -100;
    world = EntCreate("EntNull", root);
    world->SetName("World");
  }
  void SetUp() override {
    GfxDeviceTest::SetUp();
    SlRandSetState(4242);
    gGround = 0;
  }
  void TearDown() override {
    if (root)
      root->DestroyTree();
    EntClassRegistryStop();
    EntSetTerrainHeightFn(nullptr);
    ENTTYPICAL::ResetClass();
    SlRandSetState(1);
    GfxDeviceTest::TearDown();
  }
  BIRDFLOCK *MakeFlock(int birds) {
    auto *flock = static_cast<BIRDFLOCK *>(EntCreate("BirdFlock", world));
    EXPECT_NE(flock, nullptr);
    flock->SetName("flock");
    flock->numBirds = birds;
    flock->range.min.Set(-50, 5, -50);
    flock->range.max.Set(50, 30, 50);
    flock->position.Set(0, 15, 0);
    flock->agl = 1;
    return flock;
  }
  void WriteModel(const char *file) {
    Mdl3TestModel b;
    int node = b.AddNode("Root", -1);
    b.AddSquareFacingMinusZ(node, 0.5f, 0);
    b.Node(node).boundMin.Set(-0.5f, -0.5f, -0.5f);
    b.Node(node).boundMax.Set(0.5f, 0.5f, 0.5f);
    ASSERT_EQ(Mdl3Write(b.Finish(), dir.File(file).c_str()), 0);
  }

  TmbTempDir dir;
  ENTBASE *root = nullptr;
  ENTBASE *world = nullptr;
  ENTENVIRONMENT *env = nullptr;
};

TEST_F(BirdTest, TheFlockStepsAtMostTenBirdsAFrameWithTheStepScaled) {
  Register(EcProbeBird);
  struct Case {
    int birds;
    float factor;
  } cases[] = {{25, 2.5f}, {10, 1}, {4, 1}, {0, 1}};
  for (const Case &c : cases) {
    BIRDFLOCK *flock = MakeFlock(c.birds);
    flock->Start();
    ASSERT_EQ(flock->CountChildren(), c.birds);
    const int frames = 10;
    for (int i = 0; i < frames; ++i)
      flock->Update(kFrame);
    int steps = 0;
    for (ENTBASE *b = flock->GetChild(); b; b = b->GetNext()) {
      auto *probe = static_cast<PROBEBIRD *>(b);
      for (float dt : probe->steps)
        ASSERT_FLOAT_EQ(dt, kFrame * c.factor) << c.birds;
      // Every bird in turn: the counts differ by at most one.
      EXPECT_NEAR(static_cast<float>(probe->steps.size()), frames * std::min(c.birds, 10) / float(c.birds), 1)
          << c.birds;
      steps += static_cast<int>(probe->steps.size());
    }
    EXPECT_EQ(steps, frames * std::min(c.birds, 10)) << c.birds;
    if (c.birds == 0) {
      EXPECT_FLOAT_EQ(flock->GetExtentBox().min.x, flock->GetExtentBox().max.x) << "an empty extent box";
    }
    flock->DestroyTree();
  }
}

TEST_F(BirdTest, BirdsAreNumberedAcrossFlocksAndShareThePoseModels) {
  Register(EcProbeBird);
  const char *poses[] = {"Flap00", "Flap01", "Flap02", "Flap03", "Flap04", "Dive", "Perched"};
  for (const char *pose : poses)
    WriteModel((std::string("Gull") + pose + ".md3").c_str());
  WriteModel("Gull.md3");
  BIRDFLOCK *first = MakeFlock(10);
  first->SetString("modelFile", "Gull");
  first->SetString("animModelName", "Gull");
  first->Start();
  BIRDFLOCK *second = MakeFlock(10);
  second->Start();
  int number = -1;
  ASSERT_EQ(sscanf(first->GetChild()->GetName(), "Bird %d", &number), 1);
  int expected = number;
  for (BIRDFLOCK *flock : {first, second})
    for (ENTBASE *b = flock->GetChild(); b; b = b->GetNext())
      EXPECT_EQ(std::string(b->GetName()), "Bird " + std::to_string(expected++));
  auto *probe = static_cast<PROBEBIRD *>(first->GetChild());
  ASSERT_NE(probe->poses, nullptr);
  for (int i = 0; i < BIRDFLOCK_POSES; ++i) {
    ASSERT_NE(probe->poses[i], nullptr) << i;
    EXPECT_STRCASEEQ(probe->poses[i]->GetName(), (std::string("Gull") + poses[i]).c_str()) << i;
  }
  EXPECT_EQ(static_cast<PROBEBIRD *>(second->GetChild())->poses, nullptr) << "no pose name: the one model";
  GameLogCapture log;
  first->SetString("animModelName", "Crow");
  first->Start();
  EXPECT_NE(log.Text().find("could not find model for pose #6 of"), std::string::npos) << log.Text();
}

// Every frame of a long run, with pauses: finite, banked at most 0.6, and,
// once stepped, flying at a horizontal speed within the flock's limits.
TEST_F(BirdTest, FlightStaysWithinItsLimitsThroughPauses) {
  Register(EcBird);
  BIRDFLOCK *flock = MakeFlock(12);
  flock->perchFrequency = 8;
  flock->perchDuration = 3;
  flock->Start();
  std::map<ENTBASE *, bool> stepped;
  float mostRoll = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    float dt = frame % 97 < 5 ? 0 : kFrame;  // paused now and then
    root->UpdateTree(dt);
    for (ENTBASE *b = flock->GetChild(); b; b = b->GetNext()) {
      auto *bird = static_cast<BIRD *>(b);
      ASSERT_FALSE(std::isnan(bird->roll + bird->yaw + bird->pitch + bird->velocity.Length() +
                              bird->position.Length()))
          << b->GetName() << " at frame " << frame;
      ASSERT_LE(std::fabs(bird->roll), 0.6f);
      mostRoll = std::max(mostRoll, std::fabs(bird->roll));
      float ground = std::hypot(bird->velocity.x, bird->velocity.z);
      if (stepped[b] && bird->GetPerchState() != BIRD_PERCHED && dt > 0) {
        ASSERT_LE(std::fabs(bird->velocity.y), 1 + 1e-5f);
        if (ground > 0) {  // a bird just off its perch has none until rules give it some
          ASSERT_GE(ground, flock->minSpeed - 1e-4f) << b->GetName() << " at frame " << frame;
        }
        ASSERT_LE(ground, flock->maxSpeed + 1e-4f) << b->GetName() << " at frame " << frame;
      }
      stepped[b] = stepped[b] || (frame > 2 && dt > 0);
    }
  }
  EXPECT_GT(mostRoll, 0.1f) << "the birds do bank into their turns";
}

// Perching: flying, landing, perched (0.17 below its ground, the Perched
// pose), taking off, flying again; over water it never settles.
TEST_F(BirdTest, ThePerchCycleNeverSettlesOverWater) {
  Register(EcBird);
  struct Case {
    float water;
    bool perches;
  } cases[] = {{-100, true}, {5, false}};
  for (const Case &c : cases) {
    env->uwFogElv = c.water;
    BIRDFLOCK *flock = MakeFlock(6);
    flock->perchFrequency = 4;
    flock->perchDuration = 2;
    flock->Start();
    std::map<int, int> seen;
    bool sawSeated = false;
    for (int frame = 0; frame < 4000; ++frame) {
      root->UpdateTree(kFrame);
      for (ENTBASE *b = flock->GetChild(); b; b = b->GetNext()) {
        auto *bird = static_cast<BIRD *>(b);
        seen[bird->GetPerchState()]++;
        if (bird->GetPerchState() == BIRD_PERCHED) {
          EXPECT_EQ(bird->ChoosePose(), BIRD_POSE_PERCHED);
          sawSeated = sawSeated ||
                      std::fabs(bird->matrix.m[3][1] - (bird->position.y + gGround - 0.17f)) < 1e-4f;
        }
      }
    }
    EXPECT_EQ(seen[BIRD_PERCHED] > 0, c.perches) << "water at " << c.water;
    EXPECT_EQ(seen[BIRD_TAKINGOFF] > 0, c.perches) << "water at " << c.water;
    EXPECT_GT(seen[BIRD_LANDING], 0) << "water at " << c.water;
    EXPECT_EQ(sawSeated, c.perches);
    flock->DestroyTree();
  }
}

// The water level: the newest living water plane's height, else the
// environment's water elevation, else 0.
TEST_F(BirdTest, TheWaterLevelIsTheNewestPlaneElseTheEnvironment) {
  Register(EcBird);
  auto plane = [&](float height) {
    auto *w = static_cast<ENTWATERPLANE1 *>(EntCreate("WaterPlane1", world));
    EXPECT_NE(w, nullptr);
    w->position.Set(0, height, 0);
    return w;
  };
  EXPECT_FLOAT_EQ(WaterGetLevel(), -100);
  ENTWATERPLANE1 *lake = plane(3);
  ENTWATERPLANE1 *river = plane(7);
  EXPECT_FLOAT_EQ(WaterGetLevel(), 7);
  river->Destroy();
  EXPECT_FLOAT_EQ(WaterGetLevel(), 3);
  lake->Destroy();
  EXPECT_FLOAT_EQ(WaterGetLevel(), -100);
  env->Destroy();
  env = nullptr;
  EXPECT_FLOAT_EQ(WaterGetLevel(), 0);
}

TEST_F(BirdTest, PoseFollowsTheFlight) {
  Register(EcBird);
  BIRDFLOCK *flock = MakeFlock(1);
  flock->Start();
  auto *bird = static_cast<BIRD *>(flock->GetChild());
  ASSERT_NE(bird, nullptr);
  struct Case {
    int perch;
    float pitch, roll, drift, phase;
    int pose;
  } cases[] = {
      {BIRD_PERCHED, 1, 1, -1, -1, BIRD_POSE_PERCHED},
      {BIRD_FLYING, 0.5f, 0, 1, 1, BIRD_POSE_DIVE},
      {BIRD_FLYING, 0, 0.4f, 1, 1, BIRD_POSE_FLAP02},
      {BIRD_FLYING, 0, 0, -1, 1, BIRD_POSE_FLAP02},
      {BIRD_FLYING, 0, 0, 1, -0.5f, BIRD_POSE_FLAP02},
      {BIRD_FLYING, 0, 0, 1, 0.157f, 4},  // sin 1.57 = 1: (1.99) x 2.2
      {BIRD_FLYING, 0, 0, 1, 0.471f, 0},  // sin 4.71 = -1
  };
  for (const Case &c : cases) {
    bird->perchState = c.perch;
    bird->pitch = c.pitch;
    bird->roll = c.roll;
    bird->driftTimer = c.drift;
    bird->flapPhase = c.phase;
    EXPECT_EQ(bird->ChoosePose(), c.pose) << c.pitch << " " << c.roll << " " << c.phase;
  }
}

TEST_F(BirdTest, ABirdOutsideAFlockStaysStill) {
  Register(EcBird);
  auto *bird = static_cast<BIRD *>(EntCreate("Bird", world));
  ASSERT_NE(bird, nullptr);
  bird->position.Set(1, 2, 3);
  bird->velocity.Set(5, 0, 0);
  bird->Start();
  for (int i = 0; i < 10; ++i) {
    bird->Update(kFrame);
    bird->FlockUpdate(kFrame);
  }
  EXPECT_FLOAT_EQ(bird->position.x, 1);
  EXPECT_FLOAT_EQ(bird->velocity.x, 5);
  EXPECT_EQ(bird->GetFlock(), nullptr);
}

// A flock makes its birds one at a time, reporting progress between them:
// told to stop at any, it stops there and is left without birds.
int gBirdReports = 0, gBirdStopAt = 0;
int BirdStopFrom(int, const char *) { return ++gBirdReports >= gBirdStopAt ? SL_PROGRESS_STOP : 0; }

TEST_F(BirdTest, AFlockToldToStopIsLeftWithoutBirds) {
  Register(EcProbeBird);
  SlSetProgressCallback(BirdStopFrom);
  for (gBirdStopAt = 1; gBirdStopAt <= 6; ++gBirdStopAt) {
    SCOPED_TRACE(gBirdStopAt);
    gBirdReports = 0;
    BIRDFLOCK *flock = MakeFlock(5);
    flock->Start();
    const bool stopped = gBirdStopAt <= 5;
    EXPECT_EQ(gBirdReports, stopped ? gBirdStopAt : 5);
    EXPECT_EQ(flock->CountChildren(), stopped ? 0 : 5);
    flock->DestroyTree();
  }
  SlSetProgressCallback(nullptr);
}

}  // namespace
