// The model-load queue and its worker thread, and the deferred static object
// that asks it for models: capacity, results, shared references, releasing
// the whole queue while the worker runs, waking a sleeping worker, the fade
// and a restarted object's request.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "Graphics/GfxDeviceFixture.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3TestModel.h"
#include "Src/ManagedRes.h"
#include "Src/SlDataPath.h"
#include "Src/SlThread.h"
#include "entity/EntClass.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "game/GameModelQueue.h"
#include "support/TestSupport.h"
#include "world/StaticObjectDefer.h"

namespace {

int CountModels() {
  int n = 0;
  for (MANAGEDRES *r = g_modelList; r; r = r->next)
    ++n;
  return n;
}

class ModelQueueTest : public GfxDeviceTest {
protected:
  void SetUp() override {
    GfxDeviceTest::SetUp();
    for (const char *name : {"Rock", "Tree"}) {
      Mdl3TestModel b;
      int root = b.AddNode("Root", -1);
      b.AddMaterial("Bark");
      b.Node(root).materialId = 0;
      b.AddSquareFacingMinusZ(root, 1, 0);
      b.Node(root).boundMin.Set(-1, -1, 0);
      b.Node(root).boundMax.Set(1, 1, 0);
      ASSERT_EQ(Mdl3Write(b.Finish(), data_.File(std::string(name) + ".md3").c_str()), 0);
    }
    gDp.SetPath(data_.File("x").c_str());
  }
  void TearDown() override {
    GameModelQueueShutdown();
    EXPECT_EQ(CountModels(), 0);  // every reference went back
    GfxDeviceTest::TearDown();
  }
  // Waits (at most 10 s) for the worker to have served every request.
  static bool Served() {
    for (int i = 0; i < 10000 && GameModelQueueFindRequested(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !GameModelQueueFindRequested();
  }

  TmbTempDir data_;
};

TEST_F(ModelQueueTest, HoldsTwoHundredFiftyRequestsAndRefusesPathsThatDoNotFit) {
  // No worker: the requests stay outstanding.
  for (int i = 0; i < GAME_MODEL_QUEUE_SLOTS; ++i)
    ASSERT_EQ(GameModelQueueRequest("Rock"), GameModelQueueSlot(i)) << i;
  EXPECT_EQ(GameModelQueueRequest("Rock"), nullptr);
  GameModelQueueReleaseAll();  // requested slots wait for a worker that never comes
  EXPECT_EQ(GameModelQueueCountFree(), 0);
  GameModelQueueShutdown();
  EXPECT_EQ(GameModelQueueCountFree(), GAME_MODEL_QUEUE_SLOTS);
  const std::string longest(GAME_MODEL_PATH_MAX - 1, 'a'), tooLong(GAME_MODEL_PATH_MAX, 'a');
  EXPECT_NE(GameModelQueueRequest(longest.c_str()), nullptr);
  EXPECT_EQ(GameModelQueueRequest(tooLong.c_str()), nullptr);
  EXPECT_EQ(GameModelQueueRequest(nullptr), nullptr);
}

TEST_F(ModelQueueTest, LoadsSharesFailsAndReleasesWhatNobodyTook) {
  ASSERT_EQ(GameModelQueueStart(), 0);
  GAMEMODELREQUEST *a = GameModelQueueRequest("Rock");
  GAMEMODELREQUEST *b = GameModelQueueRequest("Rock");
  GAMEMODELREQUEST *missing = GameModelQueueRequest("Nothing");
  GAMEMODELREQUEST *c = GameModelQueueRequest("Tree");
  GAMEMODELREQUEST *d = GameModelQueueRequest("Tree");
  ASSERT_TRUE(Served());
  EXPECT_EQ(missing->state.load(), GMQ_FAILED);
  EXPECT_EQ(missing->model, nullptr);
  MDL3EX *first = nullptr, *second = nullptr;
  EXPECT_EQ(GameModelQueueTake(a, &first), GMQ_LOADED);
  EXPECT_EQ(GameModelQueueTake(b, &second), GMQ_LOADED);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);  // one shared model, a reference each
  EXPECT_EQ(first->GetRefCount(), 2);
  EXPECT_EQ(a->state.load(), GMQ_FREE);
  first->Release();
  second->Release();
  // Three results never taken (the failed one among them): released with the queue.
  EXPECT_EQ(c->model->GetRefCount(), 2);
  GameModelQueueReleaseAll();
  EXPECT_EQ(CountModels(), 0);
  EXPECT_EQ(GameModelQueueCountFree(), GAME_MODEL_QUEUE_SLOTS);
  (void)d;
  // With nothing left to do the worker sleeps.
  for (int i = 0; i < 5000 && GameModelQueueGetWorker()->GetState() != SLTHREAD_SUSPENDED; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(GameModelQueueGetWorker()->GetState(), SLTHREAD_SUSPENDED);
}

// Thousands of requests against a running worker, results taken, abandoned
// and released with the whole queue in the middle of its work: every
// request is served and no model reference outlives the queue.
TEST_F(ModelQueueTest, StressWithReleaseAllInTheMiddle) {
  ASSERT_EQ(GameModelQueueStart(), 0);
  static const char *const kNames[] = {"Rock", "Tree", "Nothing"};
  int granted = 0, taken = 0;
  std::vector<GAMEMODELREQUEST *> mine;
  for (long pass = 0; granted < 3000 && pass < 50000000; ++pass) {
    if (GAMEMODELREQUEST *slot = GameModelQueueRequest(kNames[granted % 3])) {
      ++granted;
      mine.push_back(slot);
      if (granted % 7 == 0) {  // a requester gives up
        GameModelQueueCancel(mine.back());
        mine.pop_back();
      }
      if (granted % 500 == 250) {  // the stage is left while loads are under way
        GameModelQueueReleaseAll();
        mine.clear();
      }
    } else {
      std::this_thread::yield();  // full: let the worker catch up
    }
    for (size_t k = 0; k < mine.size();) {
      MDL3EX *model = nullptr;
      const int state = GameModelQueueTake(mine[k], &model);
      if (state != GMQ_LOADED && state != GMQ_FAILED) {
        ++k;
        continue;
      }
      if (model)
        model->Release();
      ++taken;
      mine.erase(mine.begin() + long(k));
    }
  }
  EXPECT_EQ(granted, 3000);
  EXPECT_GT(taken, 0);
  ASSERT_TRUE(Served());  // no request left asleep
  GameModelQueueReleaseAll();
  EXPECT_EQ(GameModelQueueCountFree(), GAME_MODEL_QUEUE_SLOTS);
  EXPECT_EQ(CountModels(), 0);
}

class DeferTest : public ModelQueueTest {
protected:
  void SetUp() override {
    ModelQueueTest::SetUp();
    ASSERT_EQ(EntClassRegistryStart(), 0);
    for (int i = 0; i < gEntEngineClassCount; ++i)
      ASSERT_EQ(EntCreateClass(gEntEngineClasses[i].proc, nullptr, 0), 0);
    ASSERT_EQ(EntCreateClass(EcStaticObjectDefer, data_.File("x").c_str(), 0), 0);
    root_ = EntCreate("EntNull", nullptr);
    ASSERT_EQ(GameModelQueueStart(), 0);
  }
  void TearDown() override {
    if (root_)
      root_->DestroyTree();
    EntClassRegistryStop();
    STATICOBJECT::ResetClass();
    ModelQueueTest::TearDown();
  }
  STATICOBJECTDEFER *Make(const char *model) {
    auto *o = static_cast<STATICOBJECTDEFER *>(EntCreate("StaticObjectDefer", root_));
    EXPECT_NE(o, nullptr);
    snprintf(o->modelFile, sizeof o->modelFile, "%s", model);
    return o;
  }
  // Updates of dt until the object holds its model.
  static void Arrive(STATICOBJECTDEFER *o) {
    ASSERT_TRUE(Served());
    o->Update(0);
  }
  static float Alpha(STATICOBJECTDEFER *o) {
    o->Draw();
    return o->model->GetMaterial(0)->diffuse[3];
  }

  ENTBASE *root_ = nullptr;
};

TEST_F(DeferTest, FadesInOverHalfASecondWhateverTheWorldFileSays) {
  STATICOBJECTDEFER *o = Make("Rock");
  o->fadePeriod = 2;  // as a world file might give it
  o->Start();
  EXPECT_EQ(o->model, nullptr);
  Arrive(o);
  ASSERT_NE(o->model, nullptr);
  EXPECT_EQ(o->request, nullptr);
  EXPECT_FLOAT_EQ(o->fadePeriod, 0.5f);
  EXPECT_FLOAT_EQ(o->localBox.max.x, 1);
  EXPECT_NEAR(Alpha(o), 0, 1e-6f);
  o->Update(0.25f);
  EXPECT_NEAR(Alpha(o), 0.5f, 1e-5f);
  o->Update(1.0f);  // longer than what is left: ends at 1, never past it
  EXPECT_EQ(o->fadeTimer, 0);
  EXPECT_FLOAT_EQ(Alpha(o), 1);
  EXPECT_FLOAT_EQ(o->model->GetMaterial(0)->ambient[3], 1);
}

TEST_F(DeferTest, ObjectsTakeTheirOwnSlotsAndAMissingModelStaysAway) {
  STATICOBJECTDEFER *a = Make("Tree"), *b = Make("Tree"), *gone = Make("Nothing");
  a->Start();
  b->Start();
  gone->Start();
  EXPECT_NE(a->request, b->request);
  ASSERT_TRUE(Served());
  for (STATICOBJECTDEFER *o : {a, b, gone})
    o->Update(0.1f);
  EXPECT_EQ(a->model, b->model);
  EXPECT_NE(a->model, nullptr);
  EXPECT_EQ(a->model->GetRefCount(), 2);
  EXPECT_EQ(gone->model, nullptr);
  EXPECT_EQ(gone->request, nullptr);
  EXPECT_EQ(GameModelQueueCountFree(), GAME_MODEL_QUEUE_SLOTS);
}

TEST_F(DeferTest, ARestartGivesTheEarlierRequestBack) {
  STATICOBJECTDEFER *o = Make("Rock");
  for (int round = 0; round < 20; ++round) {  // the first result in or still on its way
    o->Start();
    o->Start();
    Arrive(o);
    ASSERT_NE(o->model, nullptr);
    EXPECT_EQ(GameModelQueueCountFree(), GAME_MODEL_QUEUE_SLOTS) << round;
    EXPECT_EQ(o->model->GetRefCount(), 1) << round;  // only its own reference
  }
  o->Start();  // destroyed while its request is out: nothing is kept for it
  o->DestroyTree();
  ASSERT_TRUE(Served());
  EXPECT_EQ(GameModelQueueCountFree(), GAME_MODEL_QUEUE_SLOTS);
  EXPECT_EQ(CountModels(), 0);
}

}  // namespace
