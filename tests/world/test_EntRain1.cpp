// Rain and splashes: drops respawn inside the disc about the (followed)
// centre, the count is held to what 16-bit indices address, every drop is
// drawn in one call; a splash grows, repeats, removes itself at the end of
// its last cycle, and fades without dividing by an empty size range.
#include <gtest/gtest.h>

#include <cmath>

#include "Graphics/I3dState.h"
#include "SkyTestKit.h"
#include "Src/Dx9KernelView.h"
#include "entity/EntNode.h"
#include "world/EntRain1.h"
#include "world/SplashRipple.h"

namespace {

class Rain : public SkyTest {
protected:
  void SetUp() override {
    SkyTest::SetUp();
    rain = Make<ENTRAIN1>("Rain1", "rain");
    ASSERT_NE(rain, nullptr);
    rain->radius = 10;
    rain->altMin = 0;
    rain->altMax = 20;
    rain->speedMin = 50;
    rain->speedMax = 60;
    rain->numDrops = 300;
  }
  // Every drop's x and z within the radius of (cx, cz).
  void ExpectInsideDisc(float cx, float cz) {
    for (int i = 0; i < rain->DropCount(); ++i) {
      const RAINDROP &d = rain->Drops()[i];
      ASSERT_LE(std::hypot(d.x - cx, d.z - cz), rain->radius + 1e-3f) << i;
    }
  }
  ENTRAIN1 *rain = nullptr;
};

TEST_F(Rain, DropsRespawnInsideTheDiscAboutTheCentreTheyFollow) {
  ENTTYPICAL *mover = Make<ENTTYPICAL>("SplashRipple", "Boat");  // any placed entity
  rain->SetString("entFollowName", "Boat");
  rain->Start();
  ASSERT_EQ(rain->DropCount(), 300);
  ExpectInsideDisc(0, 0);
  for (int i = 0; i < rain->DropCount(); ++i)
    ASSERT_TRUE(rain->Drops()[i].y >= 0 && rain->Drops()[i].y < 20);
  mover->position.Set(100, 0, -50);
  // Long enough for every drop to fall out and start again about the new centre.
  for (int frame = 0; frame < 60; ++frame)
    rain->Update(1.0f / 30);
  EXPECT_FLOAT_EQ(rain->position.x, 100);
  ExpectInsideDisc(100, -50);
  const RAINDROP &d = rain->Drops()[0];
  float y = d.y;
  rain->Update(0.01f);
  if (y >= 0) {
    EXPECT_NEAR(rain->Drops()[0].y, y - 0.01f * d.speed, 1e-4f) << "falls by its speed";
  }
  mover->DestroyTree();
  rain->Update(0.01f);  // the followed entity gone: stays where it is
  EXPECT_FLOAT_EQ(rain->position.x, 100);
}

TEST_F(Rain, AllDropsInOneDrawWithinTheIndexLimit) {
  rain->dropScaleMin.Set(0.2f, 2, 0);
  struct Case {
    int asked, kept;
  } cases[] = {{300, 300}, {0, 0}, {-4, 0}, {100000, RAIN_MAX_DROPS}, {50, 50}};
  for (const Case &c : cases) {
    rain->numDrops = c.asked;
    rain->Refresh();
    EXPECT_EQ(rain->DropCount(), c.kept) << c.asked;
    record->draws.clear();
    EXPECT_EQ(rain->Draw(), 1);
    if (c.kept == 0) {
      EXPECT_TRUE(record->draws.empty());
      continue;
    }
    ASSERT_EQ(record->draws.size(), 1u) << c.asked;
    EXPECT_EQ(record->draws[0].primCount, uint32_t(2 * c.kept));
    EXPECT_LE(record->draws[0].numVertices, 65536u);
    // The first drop's quad: upright in x-y about the drop, width x height.
    struct V {
      float x, y, z, u, v;
    };
    const V *v = reinterpret_cast<const V *>(record->draws[0].vertices);
    const RAINDROP &d = rain->Drops()[0];
    EXPECT_FLOAT_EQ(v[0].x, d.x - 0.1f);
    EXPECT_FLOAT_EQ(v[2].y, d.y + 1);
    EXPECT_FLOAT_EQ(v[3].z, d.z);
    EXPECT_FLOAT_EQ(v[0].v, 1);
  }
}

class Splash : public SkyTest {
protected:
  void SetUp() override {
    SkyTest::SetUp();
    splash = Make<SPLASHRIPPLE>("SplashRipple", "splash");
    ASSERT_NE(splash, nullptr);
    splash->scaleMin = 1;
    splash->scaleMax = 3;
    splash->rate = 2;
  }
  // Frames of dt until the splash removed itself (its Update gave 0); -1 if never.
  int FramesToRemoval(float dt, int most) {
    for (int i = 1; i <= most; ++i)
      if (splash->Update(dt) == 0)
        return i;
    return -1;
  }
  SPLASHRIPPLE *splash = nullptr;
};

TEST_F(Splash, CyclesThenRemovesItselfAtTheEndOfTheLast) {
  splash->repeatCount = 3;
  splash->Start();
  EXPECT_FLOAT_EQ(splash->Fade(), 1) << "opaque at the start of a cycle";
  splash->Update(0.5f);
  EXPECT_FLOAT_EQ(splash->halfSize, 2);
  EXPECT_FLOAT_EQ(splash->Fade(), 0.5f);
  // A cycle ends once the half-size passes 3 (strictly): five half-unit
  // steps from 1; the first cycle is two steps along.
  EXPECT_EQ(FramesToRemoval(0.25f, 100), 3 + 5 + 5);
  EXPECT_EQ(world->GetChild(), nullptr) << "gone from the tree";
  EntNodeReleaseDead(root->GetNode());
}

TEST_F(Splash, EndlessWithCountZeroAndNoDivisionByAnEmptyRange) {
  splash->repeatCount = 0;
  splash->scaleMax = 1;  // no size range at all
  splash->Start();
  EXPECT_EQ(FramesToRemoval(0.25f, 200), -1);
  float fade = splash->Fade();
  EXPECT_FALSE(std::isnan(fade));
  EXPECT_FLOAT_EQ(fade, 1);
}

TEST_F(Splash, DrawsTheTextureOfItsTypeTurnedOnlyForType1) {
  splash->Start();
  splash->yaw = 1.5707963f;
  VECTOR3 eye(0, 10, -10), target(0, 0, 0);
  LookAt(eye, target);
  struct Case {
    int type;
    bool turned;
  } cases[] = {{0, false}, {1, true}, {2, false}};
  for (const Case &c : cases) {
    splash->type = c.type;
    record->draws.clear();
    EXPECT_EQ(splash->Draw(), 1);
    ASSERT_EQ(record->draws.size(), 1u);
    EXPECT_EQ(record->draws[0].primitive, uint32_t(D3DPT_TRIANGLEFAN));
    EXPECT_EQ(gDx9.cache.stageTexture[0], c.type == 0 ? SPLASHRIPPLE::ripple : SPLASHRIPPLE::wake);
    MATRIX4 world;
    D3dGetWorldMatrix(&world);
    EXPECT_EQ(std::fabs(world.m[0][0]) < 1e-4f, c.turned) << c.type;
    EXPECT_EQ(gDx9.cache.zWriteEnable, 0u);
  }
  splash->position.Set(0, 0, -1000);  // behind the eye
  splash->Refresh();
  record->draws.clear();
  EXPECT_EQ(splash->Draw(), 0);
  EXPECT_TRUE(record->draws.empty());
}

}  // namespace
