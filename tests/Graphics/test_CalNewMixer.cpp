/*
 * Exercises the animation mixer through a model instance holding two cycles, one lasting 1 second
 * and one 3. Tests blend or clear cycles on the mixer, then step the instance's time, which moves
 * weights and mixer time forward. Results are read from the mixer's duration, time and active
 * cycles, or from the skinned position of one vertex. A step of 0 seconds is used to bring a blend
 * into effect without moving the time.
 */
#include <cal3d/animation_cycle.h>
#include <cal3d/coreanimation.h>
#include <cal3d/corekeyframe.h>
#include <cal3d/coretrack.h>
#include <cal3d/error.h>

#include <cmath>
#include <memory>

#include "Graphics/CalCoreModelEx.h"
#include "Graphics/CalNewMixer.h"
#include "Hyp2TestModel.h"
#include "Src/MathExpect.h"

namespace {

enum { BEND = 0, STILL = 1 };  // durations 1 and 3

class CalNewMixerTest : public Hyp2ModelTest {
protected:
  // The base set-up runs first because the model is created through it. The mixer pointer is
  // borrowed from the instance and is valid only while that lives.
  void SetUp() override {
    Hyp2ModelTest::SetUp();
    HYPMODEL2 *model = Create(Hyp2FixIni());
    ASSERT_NE(model, nullptr);
    instance.reset(model->CreateInstance());
    mixer = instance->GetMixer();
  }
  VECTOR3 TipOfMesh() {  // skinned position of vertex 1, (2, 0, 0) at rest
    float vertices[4 * HYP2_VERTEX_FLOATS];
    EXPECT_EQ(instance->WriteSkinnedVertices(vertices, 4), 4);
    // Floats 8 to 10 are the second vertex's position, which relies on HYP2_VERTEX_FLOATS being 8.
    return VECTOR3(vertices[8], vertices[9], vertices[10]);
  }

  std::unique_ptr<HYPMODEL2INST> instance;
  CALNEWMIXER *mixer = nullptr;
};

}  // namespace

TEST_F(CalNewMixerTest, FirstBlendClosesTheLoopOfAnAnimationThatEndsEarly) {
  struct Case {
    int id;
    int keyframesAfter;
    float lastTime;
  } cases[] = {{BEND, 3, 1.0f}, {STILL, 2, 3.0f}};
  for (const Case &c : cases) {
    CalCoreTrack *track = instance->model->GetCoreModel()->getCoreAnimation(c.id)->getListCoreTrack().front();
    // The first blend changes the core animation's own track, so the keyframes are counted after
    // it.
    ASSERT_TRUE(mixer->blendCycle(c.id, 1.0f, 0.0f));
    ASSERT_EQ(track->getCoreKeyframeCount(), c.keyframesAfter) << c.id;
    CalCoreKeyframe *first = track->getCoreKeyframe(0);
    CalCoreKeyframe *last = track->getCoreKeyframe(c.keyframesAfter - 1);
    EXPECT_EQ(last->getTime(), c.lastTime);
    EXPECT_TRUE(last->getRotation() == first->getRotation());
    EXPECT_EQ(last->getTranslation().x, first->getTranslation().x);
  }
}

TEST_F(CalNewMixerTest, DurationIsTheWeightedMeanOfTheSynchronisedCycles) {
  ASSERT_TRUE(mixer->blendCycle(BEND, 0.5f, 0.0f));
  ASSERT_TRUE(mixer->blendCycle(STILL, 0.5f, 0.0f));
  instance->SetAnimationTime(0.0f);
  // The weighted mean is (0.5 * 1 + 0.5 * 3) / (0.5 + 0.5) = 2.
  EXPECT_FLOAT_EQ(mixer->getAnimationDuration(), 2.0f);
  EXPECT_EQ(mixer->getAnimationTime(), 0.0f);
}

// Mixer time over a duration of 2: steps in order, time after each.
TEST_F(CalNewMixerTest, TimeWrapsIntoTheDuration) {
  ASSERT_TRUE(mixer->blendCycle(BEND, 0.5f, 0.0f));
  ASSERT_TRUE(mixer->blendCycle(STILL, 0.5f, 0.0f));
  instance->SetAnimationTime(0.0f);
  struct Step {
    float seconds;
    float time;
  } steps[] = {{1.9f, 1.9f}, {0.3f, 0.2f}, {-0.5f, 1.7f}, {4.0f, 1.7f}};
  for (const Step &s : steps) {
    instance->SetAnimationTime(s.seconds);
    EXPECT_NEAR(mixer->getAnimationTime(), s.time, 1e-5f) << "after " << s.seconds;
  }
  mixer->setTimeFactor(0.5f);
  instance->SetAnimationTime(0.2f);
  // The factor halves the step: 1.7 + 0.2 * 0.5 = 1.8.
  EXPECT_NEAR(mixer->getAnimationTime(), 1.8f, 1e-5f);
}

// Blending an active synchronised cycle changes only its target: the cycle
// object and its current weight stay, and the weight moves towards the target.
TEST_F(CalNewMixerTest, ReblendOfAnActiveCycleKeepsItAndMovesItsWeight) {
  ASSERT_TRUE(mixer->blendCycle(BEND, 1.0f, 0.0f));
  instance->SetAnimationTime(0.0f);
  CalAnimationCycle *cycle = mixer->getActiveCycle(BEND);
  ASSERT_NE(cycle, nullptr);
  EXPECT_EQ(cycle->getWeight(), 1.0f);
  ASSERT_TRUE(mixer->blendCycle(BEND, 0.5f, 1.0f));
  EXPECT_EQ(mixer->getActiveCycle(BEND), cycle);
  EXPECT_EQ(cycle->getWeight(), 1.0f);
  instance->SetAnimationTime(0.5f);
  // Half of the 1 second delay has passed, so the weight is halfway from 1.0 to 0.5.
  EXPECT_FLOAT_EQ(cycle->getWeight(), 0.75f);
}

TEST_F(CalNewMixerTest, ClearOfANeverBlendedIdSucceedsAndReposes) {
  CalError::setLastError(CalError::OK, "", 0);
  EXPECT_TRUE(mixer->clearCycle(STILL, 0.5f));
  // The instance's call reports success as 0, where the mixer's returns true.
  EXPECT_EQ(instance->ClearCycle(STILL, 0.5f), 0);
  EXPECT_EQ(CalError::getLastErrorCode(), CalError::OK);
  ExpectVec(TipOfMesh(), 2, 0, 0);
}

// A cleared cycle fades out over its delay, then its slot is free again and
// the skeleton is back at rest.
TEST_F(CalNewMixerTest, ClearedCycleFadesOutAndEnds) {
  ASSERT_TRUE(mixer->blendCycle(BEND, 1.0f, 0.0f));
  instance->SetAnimationTime(0.0f);
  // At full weight the bend turns the tip a quarter turn about (1, 0, 0), from (2, 0, 0) to (1,
  // -1, 0).
  ExpectVec(TipOfMesh(), 1, -1, 0);
  ASSERT_TRUE(mixer->clearCycle(BEND, 1.0f));
  // While it fades, the cleared cycle still holds its slot, but as an asynchronous one.
  EXPECT_EQ(mixer->getActiveCycle(BEND)->getState(), CalAnimation::STATE_ASYNC);
  instance->SetAnimationTime(0.5f);
  EXPECT_FLOAT_EQ(mixer->getActiveCycle(BEND)->getWeight(), 0.5f);
  instance->SetAnimationTime(0.5f);
  // The second half second completes the fade; the slot is checked only after this further step of
  // 0.
  instance->SetAnimationTime(0.0f);
  EXPECT_EQ(mixer->getActiveCycle(BEND), nullptr);
  EXPECT_EQ(mixer->getAnimationDuration(), 0.0f);
  ExpectVec(TipOfMesh(), 2, 0, 0);
  // The slot takes a new cycle.
  EXPECT_TRUE(mixer->blendCycle(BEND, 1.0f, 0.0f));
  EXPECT_NE(mixer->getActiveCycle(BEND), nullptr);
}

// The cases share one mixer and run in order. The fourth leaves BEND fading asynchronously, and
// the fifth needs that state to be refused: clearing an id that was never blended succeeds. With
// two animations the valid ids are 0 and 1, so 2 is the first one out of range.
TEST_F(CalNewMixerTest, RefusesIdsOutsideItsSlotsAndAsynchronousReblends) {
  struct Case {
    bool (*call)(CALNEWMIXER *);
    CalError::Code code;
  } cases[] = {
      {[](CALNEWMIXER *m) { return m->blendCycle(-1, 1, 0); }, CalError::INVALID_HANDLE},
      {[](CALNEWMIXER *m) { return m->blendCycle(2, 1, 0); }, CalError::INVALID_HANDLE},
      {[](CALNEWMIXER *m) { return m->clearCycle(2, 0); }, CalError::INVALID_HANDLE},
      {[](CALNEWMIXER *m) { return m->blendCycle(BEND, 1, 0) && m->clearCycle(BEND, 1) && m->blendCycle(BEND, 1, 0); },
       CalError::INVALID_ANIMATION_TYPE},
      {[](CALNEWMIXER *m) { return m->clearCycle(BEND, 1); }, CalError::INVALID_ANIMATION_TYPE},
  };
  for (const Case &c : cases) {
    // Reset for each case, so an error code left by the one before cannot pass for this one's.
    CalError::setLastError(CalError::OK, "", 0);
    EXPECT_FALSE(c.call(mixer));
    EXPECT_EQ(CalError::getLastErrorCode(), c.code);
  }
  // A zero weight for an inactive slot does nothing.
  EXPECT_TRUE(mixer->blendCycle(STILL, 0.0f, 0.0f));
  EXPECT_EQ(mixer->getActiveCycle(STILL), nullptr);
}
