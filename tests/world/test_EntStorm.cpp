// The storm against the real environment entity and the sound layer (null
// output): flash counts per cluster, thunder on the first flash of a
// cluster and never on the last of two, the fog taken over during a flash
// and given back after it, Disable inside a cluster, and an environment
// destroyed mid-storm (or missing) that neither crashes nor stalls it.
#include <gtest/gtest.h>

#include "SoundTestKit.h"
#include "Src/Ds2Sample.h"
#include "Src/SlSys.h"
#include "world/EntEnvironment.h"
#include "world/EntStorm.h"

namespace {

const float kFrame = 1.0f / 60;

// Equal minimum and maximum delays take the chance out of the timing: a cluster follows after 3 s,
// and the 1000 s rumble delay keeps separate rumbles out of the voice counts.
class Storm : public SoundEntityTest {
protected:
  void SetUp() override {
    SoundEntityTest::SetUp();
    // A fixed seed makes the random flash counts and thunder the same on each run. TearDown sets
    // the state again, so later tests do not depend on how many numbers were drawn here.
    SlRandSetState(777);
    for (const char *file : {"rumble.wav", "clap.wav", "crash.wav"})
      WriteWav(file, 44100);
    env = static_cast<ENTENVIRONMENT *>(Make("Environment", "Environment"));
    ASSERT_NE(env, nullptr);
    const float fog[3] = {0.2f, 0.3f, 0.4f};
    memcpy(env->fogClr, fog, sizeof(fog));
    env->fogEnd = 300;
    storm = static_cast<ENTSTORM *>(Make("Storm", "Storm"));
    ASSERT_NE(storm, nullptr);
    storm->SetString("smpThunderRumbleFile", "rumble.wav");
    storm->SetString("smpThunderClapFile", "clap.wav");
    storm->SetString("smpThunderCrashFile", "crash.wav");
    storm->SetFloat("clusterDelayMin", 3);
    storm->SetFloat("clusterDelayMax", 3);
    storm->SetFloat("rumbleDelayMin", 1000);
    storm->SetFloat("rumbleDelayMax", 1000);
  }
  void TearDown() override {
    SlRandSetState(1);
    SoundEntityTest::TearDown();
  }
  // Steps until a cluster has run from its start to its end; the flashes it
  // started, or -1 when none ended within the time.
  int RunCluster() {
    // 600 frames are 10 s, ample for the 3 s wait. The bound keeps a storm that never starts from
    // hanging the test.
    for (int i = 0; i < 600 && !storm->inCluster; ++i)
      storm->Update(kFrame);
    for (int i = 0; i < 600; ++i) {
      // Read before the step, so the count holds even if the step that ends the cluster resets it.
      int started = storm->flashesStarted;
      storm->Update(kFrame);
      if (!storm->inCluster)
        return started;
    }
    return -1;
  }
  int Voices(DS2SAMPLE *s) const { return s ? s->voiceCount : -1; }

  ENTENVIRONMENT *env = nullptr;
  ENTSTORM *storm = nullptr;
};

TEST_F(Storm, ClustersHoldMinUpToButNotIncludingMaxFlashes) {
  struct Range {
    int min, max;
    bool seen[5];
  } ranges[] = {{1, 1, {false, true, false, false, false}}, {2, 4, {false, false, true, true, false}}};
  // With equal limits the count is that number; with 2 and 4 it is 2 or 3, never 4. Start is
  // called again so that each range begins with a fresh storm.
  for (Range &r : ranges) {
    storm->numFlashesMin = r.min;
    storm->numFlashesMax = r.max;
    storm->Start();
    bool seen[5] = {};
    for (int cluster = 0; cluster < 12; ++cluster) {
      int flashes = RunCluster();
      ASSERT_GE(flashes, 0) << "the cluster never ended";
      // Also guards the index into seen, which has five places.
      ASSERT_LT(flashes, 5);
      seen[flashes] = true;
    }
    for (int n = 0; n < 5; ++n)
      EXPECT_EQ(seen[n], r.seen[n]) << r.min << ".." << r.max << ": " << n << " flashes";
  }
}

TEST_F(Storm, TheFirstFlashThundersAndTheLastOfTwoNever) {
  storm->numFlashesMin = 2;
  storm->numFlashesMax = 2;
  storm->Start();
  ASSERT_NE(storm->rumble, nullptr);
  for (int cluster = 1; cluster <= 4; ++cluster) {
    ASSERT_EQ(RunCluster(), 2);
    // The count grows by one per cluster, so voices of earlier clusters are still included. A
    // rumble from the second flash would make it grow by two.
    EXPECT_EQ(Voices(storm->rumble), cluster) << "one rumble per cluster, from its first flash";
  }
  EXPECT_GE(Voices(storm->clap) + Voices(storm->crash), 4) << "each with a clap, a crash or both";
}

TEST_F(Storm, AFlashTakesTheFogAndGivesItBack) {
  storm->numFlashesMin = storm->numFlashesMax = 3;
  storm->Start();
  storm->TriggerFlash();
  int flashFrames = 0;
  for (int i = 0; i < 200; ++i) {
    storm->Update(kFrame);
    if (storm->flashActive) {
      ++flashFrames;
      // A flash can still be marked active in the frame where its timer has run out, so the colour
      // is checked only before that.
      if (storm->flashTimer < storm->flashDuration) {
        EXPECT_FLOAT_EQ(env->fogClr[0], 1) << "the flash colour while it lasts";
        EXPECT_LT(env->fogEnd, 300);
      }
    } else {
      // This also covers the gaps between the three flashes. If a later flash saved the fog while
      // it still held the flash colour, the old values would not come back here.
      EXPECT_FLOAT_EQ(env->fogClr[0], 0.2f) << "given back after the flash, frame " << i;
      EXPECT_FLOAT_EQ(env->fogClr[2], 0.4f);
      EXPECT_FLOAT_EQ(env->fogEnd, 300);
    }
  }
  EXPECT_GT(flashFrames, 6) << "three flashes of at least 0.1 s";
}

TEST_F(Storm, DisableInsideAClusterWaitsForItsEnd) {
  storm->numFlashesMin = storm->numFlashesMax = 2;
  storm->Start();
  storm->TriggerFlash();
  storm->Update(kFrame);
  ASSERT_TRUE(storm->inCluster);
  storm->Disable();
  // Within a cluster Disable only notes the stop; enabled drops when the cluster ends, so the last
  // flash can still give the fog back.
  EXPECT_TRUE(storm->enabled);
  while (storm->inCluster)
    storm->Update(kFrame);
  EXPECT_FALSE(storm->enabled);
  storm->TriggerFlash();
  // One second would start the cluster if the storm were running, since the trigger has set its
  // timer to zero. While disabled the storm does not advance.
  storm->Update(1);
  EXPECT_FALSE(storm->inCluster) << "a switched-off storm stands still";
  EXPECT_FLOAT_EQ(storm->clusterTimer, 0) << "the trigger's zeroed timer waits";
  storm->Enable();
  EXPECT_TRUE(storm->enabled);
  EXPECT_FLOAT_EQ(storm->clusterTimer, 3) << "Enable draws new delays";

  // Disable and Enable again inside a cluster: it keeps running.
  storm->TriggerFlash();
  storm->Update(kFrame);
  ASSERT_TRUE(storm->inCluster);
  storm->Disable();
  storm->Enable();
  while (storm->inCluster)
    storm->Update(kFrame);
  EXPECT_TRUE(storm->enabled) << "the pending stop was called off";
}

TEST_F(Storm, AnEnvironmentDestroyedMidStormOrMissingStallsNothing) {
  storm->numFlashesMin = storm->numFlashesMax = 3;
  storm->Start();
  storm->TriggerFlash();
  storm->Update(kFrame);
  ASSERT_TRUE(storm->flashActive);
  // Destroyed in mid-flash, while the storm has fog values to give back. GetEnvironment must then
  // return null and not the old pointer.
  env->DestroyTree();
  env = nullptr;
  EXPECT_EQ(storm->GetEnvironment(), nullptr);
  // 120 frames give the three flashes 2 s to finish. The full cluster that follows shows that the
  // storm goes on counting flashes without an environment.
  for (int i = 0; i < 120 && storm->inCluster; ++i)
    storm->Update(kFrame);
  EXPECT_FALSE(storm->inCluster) << "flashes end without an environment to restore";
  EXPECT_EQ(RunCluster(), 3);
}

}  // namespace
