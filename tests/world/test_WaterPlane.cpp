// The water plane: its frame cycle and scroll, the terrain-relative height
// it answers, the newest plane as the answer, never picked, and frame sets
// released when the plane reloads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Graphics/I3dTexture2.h"
#include "PlacedTestKit.h"
#include "Src/D3dTex.h"
#include "entity/EntQuery.h"
#include "world/EntWaterPlane1.h"

namespace {

// Runs water planes in a placed-entity scene without drawing them, and reads their fields after
// Start, Update and Refresh. Frames makes numbered textures that the test holds itself, and Water
// sets up a plane whose first layer finds them by base name. Because the test keeps one reference
// to each texture, the counts show exactly what a plane still holds.
class WaterTest : public PlacedTest {
protected:
  void TearDown() override {
    for (I3DTEXTURE2 *t : frames)
      t->Release();
    PlacedTest::TearDown();
  }
  // count frames "<base>000", "<base>001", ... held by the test.
  void Frames(const char *base, int count) {
    for (int i = 0; i < count; ++i) {
      char name[40];
      std::snprintf(name, sizeof name, "%s%03d", base, i);
      frames.push_back(I3DTEXTURE2::Create(1, 1, 1, TEXFMT_A8R8G8B8, name, 0));
      ASSERT_NE(frames.back(), nullptr);
    }
  }
  ENTWATERPLANE1 *Water(const char *layer0 = "", float x = 0) {
    auto *w = Make<ENTWATERPLANE1>("WaterPlane1");
    // The texture name and position are set before Start, which loads the frames and places the
    // plane from them.
    std::snprintf(w->layers[0].texFile, sizeof w->layers[0].texFile, "%s", layer0);
    w->position.Set(x, 3, 0);
    w->Start();
    return w;
  }
  std::vector<I3DTEXTURE2 *> frames;
};

TEST_F(WaterTest, EightFramesOfATenthCycleInEightTenthsWhateverTheStep) {
  Frames("Wave", 8);
  // The steps are one, a quarter and a sixth of a frame time, so a frame change may need one
  // update or several.
  for (float dt : {0.1f, 0.025f, 1 / 60.0f}) {
    ENTWATERPLANE1 *w = Water("Wave");
    ASSERT_EQ(w->layers[0].frames.count, 8);
    EXPECT_EQ(w->layers[0].frame, 0);
    // 1.6 seconds is two full cycles, so the wrap from frame 7 to 0 is crossed. With steps of
    // 1/60, step 55 is at 9.17 frame times and expects frame 1.
    for (int step = 1; step * dt < 1.6f; ++step) {
      w->Update(dt);
      const float elapsed = float(step) * dt / 0.1f;  // in frame times
      if (std::abs(elapsed - std::round(elapsed)) < 0.05f)
        continue;  // too near a change to tell by float sums
      EXPECT_EQ(w->layers[0].frame, int(elapsed) % 8) << "step " << dt << " at " << elapsed << " frames";
    }
    w->Destroy();
  }
}

TEST_F(WaterTest, LayersScrollByRateTimesScaleWithoutWrapping) {
  ENTWATERPLANE1 *w = Water();
  w->layers[1].uRate = 2;
  w->layers[1].uScale = 0.5f;
  w->layers[1].vRate = -4;
  w->layers[1].vScale = 1;
  // Ten updates make 5 seconds: u moves 2 * 0.5 * 5 = 5 and v moves -4 * 1 * 5 = -20.
  for (int i = 0; i < 10; ++i)
    w->Update(0.5f);
  EXPECT_FLOAT_EQ(w->layers[1].uOffset, 5);
  EXPECT_FLOAT_EQ(w->layers[1].vOffset, -20);
  EXPECT_EQ(w->layers[1].frame, 0) << "no frames: stays at the first";
}

TEST_F(WaterTest, HeightIsTheGroundPlusTheOffsetAndTheMatrixFlipsBelow) {
  Make<ENTBASE>("EntNull")->SetName("Terrain");
  ENTWATERPLANE1 *w = Make<ENTWATERPLANE1>("WaterPlane1");
  w->position.Set(8, 0, 0);
  w->aglOffset = 0.5f;
  w->scale.Set(20, 0, 6);
  w->Start();
  EXPECT_FLOAT_EQ(w->GetHeight(), 4.5f);  // ground x / 2 = 4
  EXPECT_FLOAT_EQ(w->matrix.m[0][0], 20);
  // The vertical scale is 0 here, yet the matrix holds 0.1: this entry does not come from scale,
  // and only its sign changes with underwater.
  EXPECT_FLOAT_EQ(w->matrix.m[1][1], 0.1f);
  EXPECT_FLOAT_EQ(w->matrix.m[2][2], 6);
  // The surface is centred on its position, so a width of 20 at x = 8 reaches from -2 to 18.
  EXPECT_FLOAT_EQ(w->worldBox.min.x, -2);
  EXPECT_FLOAT_EQ(w->worldBox.max.x, 18);
  w->underwater = 1;
  // Setting the field alone leaves the old matrix in place; Refresh rebuilds it.
  w->Refresh();
  EXPECT_FLOAT_EQ(w->matrix.m[1][1], -0.1f);
}

TEST_F(WaterTest, TheNewestLivingPlaneAnswersAndNoneIsEverPicked) {
  EXPECT_EQ(WaterPlaneGetEntity(), nullptr);
  ENTWATERPLANE1 *lake = Water("", 0);
  ENTWATERPLANE1 *river = Water("", 1);
  EXPECT_EQ(WaterPlaneGetEntity(), river);
  EntRayQuery q{VECTOR3(0, 50, 0), VECTOR3(0, -1, 0), nullptr, 1000};
  root->PickRayTree(&q);
  EXPECT_EQ(q.hit, nullptr);
  EXPECT_EQ(lake->GetClassFlags() & ECF_SELECTABLE, 0);
  // The newer plane goes first, to show that the answer falls back to the older one and not to
  // null.
  river->Destroy();
  EXPECT_EQ(WaterPlaneGetEntity(), lake);
  lake->Destroy();
  EXPECT_EQ(WaterPlaneGetEntity(), nullptr);
}

TEST_F(WaterTest, ReloadingAShorterSetLetsGoOfEveryOldFrame) {
  Frames("Long", 6);
  Frames("Short", 2);
  ENTWATERPLANE1 *w = Water("Long");
  ASSERT_EQ(w->layers[0].frames.count, 6);
  // Stops on frame 5, an index the two-frame set does not have.
  for (int i = 0; i < 5; ++i)
    w->Update(0.1f);
  EXPECT_EQ(w->layers[0].frame, 5);
  std::snprintf(w->layers[0].texFile, sizeof w->layers[0].texFile, "Short");
  w->Refresh();
  EXPECT_EQ(w->layers[0].frames.count, 2);
  EXPECT_EQ(w->layers[0].frame, 0) << "a frame past the new set starts it again";
  // The first six textures are back to the test's own reference; the two of the new set have the
  // plane's as well.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(frames[size_t(i)]->GetRefCount(), i < 6 ? 1 : 2) << "frame " << i;
  w->Destroy();
  for (I3DTEXTURE2 *t : frames)
    EXPECT_EQ(t->GetRefCount(), 1);
}

}  // namespace
