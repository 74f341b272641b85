// Models held before the eye drawn ahead of the ground: each early draw is
// taken once by the occluder's own turn, one the walk stops reaching is not
// drawn early again, and only untextured, opaque models without flares
// count as covering what they hide.
#include <gtest/gtest.h>

#include "Graphics/GfxDeviceFixture.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3TestModel.h"
#include "support/TestSupport.h"
#include "world/WorldOccluders.h"

namespace {

class FAKEOCCLUDER final : public WORLDOCCLUDER {
public:
  bool DrawOccluder() override {
    if (!opaque)
      return false;
    ++draws;
    return true;
  }
  bool opaque = true;
  int draws = 0;
};

// One frame of the walk: the ground draws the occluders early, then the
// occluder's own turn comes (or not); whether the turn found it drawn.
bool Frame(FAKEOCCLUDER *occluder, bool turnComes) {
  WorldDrawOccluders();
  return turnComes && WorldTakeOccluderDrawn(occluder);
}

TEST(WorldOccluders, DrawnEarlyOnceItsOwnTurnCameAndTakenOnce) {
  FAKEOCCLUDER gun, glass;
  glass.opaque = false;
  WorldAddOccluder(&gun);
  WorldAddOccluder(&gun);  // a restart adds again: still one slot
  EXPECT_FALSE(Frame(&gun, true));  // no turn yet: its own turn draws it
  EXPECT_EQ(gun.draws, 0);
  EXPECT_TRUE(Frame(&gun, true));
  EXPECT_EQ(gun.draws, 1);
  EXPECT_FALSE(WorldTakeOccluderDrawn(&gun));  // a second turn in the frame draws it
  WorldRemoveOccluder(&gun);
  EXPECT_FALSE(Frame(&gun, true));
  EXPECT_EQ(gun.draws, 1);

  WorldAddOccluder(&glass);
  for (int frame = 0; frame < 3; ++frame)
    EXPECT_FALSE(Frame(&glass, true));  // declines: never drawn early
  WorldRemoveOccluder(&glass);
}

TEST(WorldOccluders, OneTheWalkStopsReachingIsNotDrawnEarlyAgain) {
  FAKEOCCLUDER gun;
  WorldAddOccluder(&gun);
  Frame(&gun, true);
  EXPECT_TRUE(Frame(&gun, true));
  EXPECT_EQ(gun.draws, 1);
  for (int frame = 0; frame < 4; ++frame)  // a hidden parent: its turns stop
    Frame(&gun, false);
  EXPECT_EQ(gun.draws, 2);  // the first of those frames only
  EXPECT_FALSE(Frame(&gun, true));  // back in the walk: its turn draws it
  EXPECT_TRUE(Frame(&gun, true));
  EXPECT_EQ(gun.draws, 3);
  WorldRemoveOccluder(&gun);
}

TEST(WorldOccluders, OneThatGoesLeavesTheList) {
  auto *gun = new FAKEOCCLUDER;
  WorldAddOccluder(gun);
  Frame(gun, true);
  delete gun;  // an entity freed by whatever path
  WorldDrawOccluders();  // a use after free, to the sanitizer, had it stayed
  FAKEOCCLUDER truck;
  WorldAddOccluder(&truck);
  Frame(&truck, true);
  EXPECT_TRUE(Frame(&truck, true));
}

class WorldOccluderModels : public GfxDeviceTest {
protected:
  // A one-triangle model of one material, written as name.md3 and loaded.
  MDL3EX *Load(const char *name, const char *diffuseMap, float alpha) {
    Mdl3TestModel b;
    int root = b.AddNode("Root", -1);
    b.AddSquareFacingMinusZ(root, 1, 0);
    MDL3MTRL paint;
    memset(&paint, 0, sizeof paint);
    snprintf(paint.diffuseMap, sizeof paint.diffuseMap, "%s", diffuseMap);
    paint.diffuse[0] = paint.diffuse[1] = paint.diffuse[2] = 0.5f;
    paint.diffuse[3] = alpha;
    b.Mdl3Builder::AddMaterial(paint);
    EXPECT_EQ(Mdl3Write(b.Finish(), dir_.File(std::string(name) + ".md3").c_str()), 0);
    return MDL3EX::Create(dir_.File(name).c_str());
  }
  TmbTempDir dir_;
};

TEST_F(WorldOccluderModels, OnlyUntexturedOpaqueModelsWithoutFlaresCover) {
  struct Case {
    const char *name, *diffuseMap;
    float alpha;
    int pointLights;
    bool covers;
  } cases[] = {
      {"Paint", "", 1.0f, 0, true},
      {"Picture", "Picture.dds", 1.0f, 0, false},  // texels may be transparent
      {"Tinted", "", 0.5f, 0, false},
      {"Lamp", "", 1.0f, 1, false},  // its flares blend over what is behind
  };
  for (const Case &c : cases) {
    MDL3EX *model = Load(c.name, c.diffuseMap, c.alpha);
    ASSERT_NE(model, nullptr) << c.name;
    if (c.pointLights)
      model->AllocPointLights(c.pointLights);
    EXPECT_EQ(WorldModelIsOpaque(model), c.covers) << c.name;
    model->Release();
  }
  EXPECT_FALSE(WorldModelIsOpaque(nullptr));
}

}  // namespace
