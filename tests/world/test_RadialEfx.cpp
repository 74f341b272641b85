// The radial effect: a spawned disc shrinks to nothing in a second and
// removes itself; a zero radius or a minimum radius keeps it; only the
// main pass draws nothing.
#include <gtest/gtest.h>

#include "PlacedTestKit.h"
#include "entity/EntClass.h"
#include "world/RadialEfx.h"

namespace {

class RadialEfxTest : public PlacedTest {
protected:
  void SetUp() override {
    PlacedTest::SetUp();
    ASSERT_EQ(EntCreateClass(EcRadialEfx, data.Path().c_str(), 0), 0);
  }
  ENTRADIALEFX *Spawn(float r) {
    const VECTOR3 at(1, 2, 3);
    RadialEfxSpawn(root->GetNode(), &at, r);
    return static_cast<ENTRADIALEFX *>(root->GetLastChild());
  }
};

TEST_F(RadialEfxTest, ShrinksToNothingInOneSecondThenLeaves) {
  ENTRADIALEFX *e = Spawn(4);
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->radius, 4);
  EXPECT_FLOAT_EQ(e->position.z, 3);
  root->UpdateTree(0.5f);
  EXPECT_FLOAT_EQ(e->radius, 2);
  EXPECT_TRUE(e->active);
  EXPECT_EQ(e->DrawDev(), 1);
  EXPECT_EQ(e->Draw(), 1);
  root->UpdateTree(0.5f);
  EXPECT_FALSE(Alive(e));
}

TEST_F(RadialEfxTest, ZeroRadiusOrAMinimumKeepsItActive) {
  ENTRADIALEFX *still = Spawn(0);
  ENTRADIALEFX *floor = Spawn(4);
  floor->SetMinRadius(1);
  for (int i = 0; i < 30; ++i)
    root->UpdateTree(0.1f);
  ASSERT_TRUE(Alive(still));
  EXPECT_TRUE(still->active);
  ASSERT_TRUE(Alive(floor));
  EXPECT_FLOAT_EQ(floor->radius, 1);
  EntRayQuery q{};
  EXPECT_TRUE(floor->PickRay(&q));
}

}  // namespace
