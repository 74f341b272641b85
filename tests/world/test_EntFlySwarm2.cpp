// The fly swarm: targets are offered at the rate updatePerSec (one step's
// worth per target, not one frame's), and every target a fly heads for
// lies inside the swarm's cylinder.
#include <gtest/gtest.h>

#include <cmath>

#include "SkyTestKit.h"
#include "world/EntFlySwarm2.h"

namespace {

class FlySwarm : public SkyTest {
protected:
  void SetUp() override {
    SkyTest::SetUp();
    swarm = Make<ENTFLYSWARM2>("FlySwarm2", "flies");
    ASSERT_NE(swarm, nullptr);
    swarm->num = 20;
    swarm->radius = 5;
    swarm->mMinY = 1;
    swarm->mMaxY = 4;
    swarm->speed = 3;
  }
  ENTFLYSWARM2 *swarm = nullptr;
};

TEST_F(FlySwarm, TargetsComeAtTheirRate) {
  struct Case {
    float rate, dt, seconds;
    int want;
  } cases[] = {
      {10, 1.0f / 60, 10, 100},  // not one a frame
      {10, 1.0f / 30, 10, 100},
      {2, 1.0f / 60, 5, 10},
      {0, 1.0f / 60, 5, 0},
      {1e9f, 1.0f / 60, 1, 20 * 60},  // at most one round of the swarm a frame
  };
  for (const Case &c : cases) {
    swarm->updatePerSec = c.rate;
    swarm->Start();
    int offered = 0;
    int frames = static_cast<int>(c.seconds / c.dt + 0.5f);
    for (int i = 0; i < frames; ++i)
      offered += swarm->PaceTargets(c.dt);
    EXPECT_NEAR(offered, c.want, c.want / 50 + 1) << c.rate << " at " << c.dt;
  }
}

TEST_F(FlySwarm, FliesHeadForPointsOfTheCylinder) {
  swarm->updatePerSec = 40;
  swarm->Start();
  ASSERT_EQ(swarm->FlyCount(), 20);
  float clock = 0;
  int onTheirWay = 0;
  for (int i = 0; i < 300; ++i) {
    swarm->Update(1.0f / 60);
    clock += 1.0f / 60;
    for (int f = 0; f < swarm->FlyCount(); ++f) {
      const FLYSWARMFLY &fly = swarm->Flies()[f];
      if (fly.arrival <= clock)
        continue;
      ++onTheirWay;
      float left = fly.arrival - clock;
      VECTOR3 target(fly.pos.x + fly.velocity.x * left, fly.pos.y + fly.velocity.y * left,
                     fly.pos.z + fly.velocity.z * left);
      ASSERT_TRUE(target.y >= 1 - 1e-2f && target.y <= 4 + 1e-2f) << f << " at frame " << i;
      ASSERT_LE(std::hypot(target.x, target.z), 5 + 1e-2f) << f << " at frame " << i;
      ASSERT_NEAR(fly.velocity.Length(), 3, 1e-3f);
    }
  }
  EXPECT_GT(onTheirWay, 1000);
}

}  // namespace
