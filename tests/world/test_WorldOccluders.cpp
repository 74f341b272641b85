// Models held before the eye drawn ahead of the ground: each early draw is
// taken once by the occluder's own turn, an occluder whose turn did not
// come is left to its turn, and only untextured, opaque models without
// flares count as covering what they hide.
#include <gtest/gtest.h>

#include "Graphics/GfxDeviceFixture.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3TestModel.h"
#include "support/TestSupport.h"
#include "world/WorldOccluders.h"

namespace {

class FAKEOCCLUDER : public WORLDOCCLUDER {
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

TEST(WorldOccluders, EachEarlyDrawIsTakenOnceByTheOwnTurn) {
  FAKEOCCLUDER gun, glass;
  glass.opaque = false;
  WorldAddOccluder(&gun);
  WorldAddOccluder(&gun);  // a restart adds again: still one slot
  WorldAddOccluder(&glass);
  WorldDrawOccluders();
  EXPECT_EQ(gun.draws, 1);
  EXPECT_TRUE(WorldTakeOccluderDrawn(&gun));
  EXPECT_FALSE(WorldTakeOccluderDrawn(&gun));  // a second turn in the frame draws it
  EXPECT_FALSE(WorldTakeOccluderDrawn(&glass));
  WorldRemoveOccluder(&gun);
  WorldRemoveOccluder(&glass);
  WorldDrawOccluders();
  EXPECT_EQ(gun.draws, 1);
  EXPECT_FALSE(WorldTakeOccluderDrawn(&gun));
}

TEST(WorldOccluders, AnOccluderWhoseTurnDidNotComeIsLeftToItsTurnOnce) {
  FAKEOCCLUDER gun;
  WorldAddOccluder(&gun);
  WorldDrawOccluders();  // drawn early, but the walk never reaches it
  WorldDrawOccluders();  // next frame: not drawn ahead of a turn that may not come
  EXPECT_EQ(gun.draws, 1);
  EXPECT_FALSE(WorldTakeOccluderDrawn(&gun));
  WorldDrawOccluders();  // its turn came: early again
  EXPECT_EQ(gun.draws, 2);
  EXPECT_TRUE(WorldTakeOccluderDrawn(&gun));
  WorldRemoveOccluder(&gun);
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
