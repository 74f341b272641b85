// The placed lights against the kernel light table and the device slots the
// table mirrors: what Refresh writes, taking and giving back lights, a full
// table, flicker, and following another entity.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Graphics/GfxDeviceFixture.h"
#include "Src/Dx9KernelLights.h"
#include "Src/MathMat4Inverse.h"
#include "entity/EntClass.h"
#include "entity/EntClassTestKit.h"
#include "entity/EntClasses.h"
#include "entity/EntNode.h"
#include "entity/EntTree.h"
#include "world/EntLight.h"

namespace {

// Each test makes lights below root, sets their properties as a world file would name them, and
// runs Start, Refresh or Update. It then compares three places: the entity's own fields, the
// kernel slot gDx9.lights[lightIndex], and what the device reports for the same index. A
// lightIndex of -1 means no slot is held, so it has to be checked before it is used as an index.
class Lights : public GfxDeviceTest {
protected:
  // The device comes up first because the lights write to it. A failed assertion ends SetUp early
  // and leaves root null.
  void SetUp() override {
    GfxDeviceTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(EntTestStartClasses({EcLight, EcLight2}));
    ENTTYPICAL::ResetClass();
    root = EntCreate("EntNull", nullptr);
    ASSERT_NE(root, nullptr);
    root->SetName("Root");
  }
  void TearDown() override {
    // TearDown runs even when SetUp stopped at an assertion, so root may still be null. The
    // entities go while their classes are still registered and the device still exists.
    if (root)
      root->DestroyTree();
    EntClassRegistryStop();
    ENTTYPICAL::ResetClass();
    GfxDeviceTest::TearDown();
  }
  // The cast is unchecked: T must be the C++ type behind className. Tests assert the result before
  // using it.
  template <class T>
  T *Make(const char *className, const char *name) {
    return static_cast<T *>(EntTestMake(className, name, root));
  }
  static int DeviceEnabled(int index) {
    // A failed query leaves -1 here, which matches neither the 0 nor the 1 the tests expect.
    int enabled = -1;
    gDx9.device->GetLightEnable(static_cast<uint32_t>(index), &enabled);
    return enabled;
  }

  ENTBASE *root = nullptr;
};

TEST_F(Lights, RefreshWritesEveryPropertyIntoItsKernelLight) {
  auto *light = Make<ENTLIGHT>("Light", "lamp");
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->lightIndex, -1) << "Init takes no light";
  EXPECT_FLOAT_EQ(light->range, 1000);
  EXPECT_TRUE(light->TestFlag(EF_PASSABLE));
  EXPECT_EQ(light->GetClassFlags(), 0x1F);

  light->SetVector3("pos", 1, 2, 3);
  light->SetInt("type", 2);
  light->SetColor3("color", 0.25f, 0.5f, 0.75f);
  light->SetFloat("pitch", 0.4f);
  light->SetFloat("yaw", 1.1f);
  light->SetFloat("theta", 0.3f);
  light->SetFloat("range", 40);
  EXPECT_EQ(light->Start(), 0);
  int index = light->lightIndex;
  ASSERT_GE(index, 0);
  // A reference to the slot, not a copy, so the checks after the later Refresh read the new values
  // through it.
  const DX9LIGHT &l = gDx9.lights[index];
  EXPECT_EQ(l.type, 2);
  for (int c = 0; c < 3; ++c) {
    // The colour was chosen as 0.25, 0.5, 0.75 so that channel c is 0.25 * (c + 1); one colour
    // fills both diffuse and specular.
    EXPECT_FLOAT_EQ(l.diffuse[c], 0.25f * (c + 1));
    EXPECT_FLOAT_EQ(l.specular[c], 0.25f * (c + 1));
  }
  EXPECT_FLOAT_EQ(l.position[0], 1);
  EXPECT_FLOAT_EQ(l.position[2], 3);
  EXPECT_FLOAT_EQ(l.theta, 0.3f);
  // The test never sets phi; Refresh derives it, giving 0.45 for a theta of 0.3.
  EXPECT_FLOAT_EQ(l.phi, 0.45f);
  EXPECT_FLOAT_EQ(l.range, 40);
  // Pitch about x then yaw about y carries +z to this direction.
  EXPECT_NEAR(l.direction[0], std::cos(0.4f) * std::sin(1.1f), 1e-6f);
  // Positive pitch tips the beam down: y is -sin(0.4), about -0.389, and the yaw about y leaves it
  // unchanged.
  EXPECT_NEAR(l.direction[1], -std::sin(0.4f), 1e-6f);
  EXPECT_NEAR(l.direction[2], std::cos(0.4f) * std::cos(1.1f), 1e-6f);
  EXPECT_EQ(DeviceEnabled(index), 1);
  D3DLIGHT9 sent;
  gDx9.device->GetLight(static_cast<uint32_t>(index), &sent);
  EXPECT_FLOAT_EQ(sent.Range, 40) << "the device slot mirrors the table";
  // The box has to enclose the light's own height, y = 2, with room on both sides.
  EXPECT_LT(light->worldBox.min.y, 2.0f);
  EXPECT_GT(light->worldBox.max.y, 2.0f);

  EntView view;
  EXPECT_EQ(light->GetCameraView(&view), 1);
  MATRIX4 back;
  Mat4Multiply(&light->orientation, &view.view, &back);
  EXPECT_TRUE(Mat4IsNearIdentity(&back)) << "the view undoes the light's frame";
  EXPECT_FLOAT_EQ(view.fov, 1.57077f);
  EXPECT_FLOAT_EQ(view.eye.y, 2);

  light->SetType(1);
  light->SetPitch(0);
  EXPECT_EQ(l.type, 2) << "setters wait for Refresh";
  light->Refresh();
  EXPECT_EQ(light->lightIndex, index) << "a held light is kept";
  EXPECT_EQ(l.type, 1);
  EXPECT_NE(l.attenuationMode, 1) << "a point light ends without attenuation";
  EXPECT_FLOAT_EQ(l.attenuation0, 1);
}

// Type 0 stands for no light, so Refresh releases the slot instead of writing to it.
TEST_F(Lights, TypeZeroAndDestroyGiveTheLightBack) {
  auto *light = Make<ENTLIGHT2>("Light2", "lamp");
  ASSERT_NE(light, nullptr);
  light->Start();
  // Saved because lightIndex falls back to -1 on release, while the slot itself still has to be
  // inspected.
  int index = light->lightIndex;
  ASSERT_GE(index, 0);
  light->SetInt("type", 0);
  light->Refresh();
  EXPECT_EQ(light->lightIndex, -1);
  EXPECT_EQ(gDx9.lights[index].inUse, 0);
  EXPECT_EQ(DeviceEnabled(index), 0);
  light->Update(0.1f);  // nothing held: nothing touched

  light->SetInt("type", 3);
  light->Refresh();
  ASSERT_GE(light->lightIndex, 0);
  // Taking a light again may give another slot, so the index is read afresh.
  index = light->lightIndex;
  EXPECT_EQ(gDx9.lights[index].type, 3);
  // No dead nodes are released before the checks, so Destroy itself must give the slot back.
  light->Destroy();
  EXPECT_EQ(gDx9.lights[index].inUse, 0);
  EXPECT_EQ(DeviceEnabled(index), 0);
}

TEST_F(Lights, AFullTableLeavesNoHandleUntilALightIsFree) {
  std::vector<int> taken;
  // Takes slots until the kernel refuses with a negative index, leaving none for the entity.
  for (int index; (index = D3dLightCreate()) >= 0;)
    taken.push_back(index);
  ASSERT_FALSE(taken.empty());
  auto *light = Make<ENTLIGHT>("Light", "lamp");
  ASSERT_NE(light, nullptr);
  light->Start();
  EXPECT_EQ(light->lightIndex, -1);
  // With exactly one slot free, the next Refresh can only end up with this index.
  D3dLightFree(taken.back());
  light->Refresh();
  EXPECT_EQ(light->lightIndex, taken.back());
  EXPECT_EQ(DeviceEnabled(taken.back()), 1);
}

TEST_F(Lights, FlickerStaysWithinItsBoundsAndKeepsBlackBlack) {
  auto *light = Make<ENTLIGHT2>("Light2", "flicker");
  auto *dark = Make<ENTLIGHT2>("Light2", "dark");
  ASSERT_TRUE(light && dark);
  for (ENTLIGHT2 *e : {light, dark}) {
    e->SetFloat("flickerPeriod", 0);
    e->SetBool("flickerInten", true);
    e->SetFloat("flickerIntenMin", 0.5f);
    e->SetFloat("flickerIntenMax", 0.75f);
    e->SetBool("flickerRange", true);
    e->SetFloat("flickerRangeMin", 10);
    e->SetFloat("flickerRangeMax", 20);
  }
  // Red is 1, so diffuse[0] is the factor itself and can be held directly against the 0.5 and 0.75
  // bounds.
  light->SetColor3("color", 1, 0.5f, 0);
  dark->SetColor3("color", 0, 0, 0);
  light->Start();
  dark->Start();
  ASSERT_GE(light->lightIndex, 0);
  ASSERT_GE(dark->lightIndex, 0);
  const DX9LIGHT &l = gDx9.lights[light->lightIndex];
  const DX9LIGHT &d = gDx9.lights[dark->lightIndex];
  int changes = 0;
  float last = l.diffuse[0];
  for (int frame = 0; frame < 20; ++frame) {
    light->Update(1.0f / 60);
    dark->Update(1.0f / 60);
    ASSERT_GE(l.diffuse[0], 0.5f);
    // The lower bound can be reached, the upper one cannot; the range below follows the same rule.
    ASSERT_LT(l.diffuse[0], 0.75f);
    ASSERT_FLOAT_EQ(l.diffuse[1], l.diffuse[0] * 0.5f);
    ASSERT_FLOAT_EQ(l.specular[0], l.diffuse[0]);
    ASSERT_EQ(l.diffuse[2], 0.0f);
    ASSERT_GE(l.range, 10);
    ASSERT_LT(l.range, 20);
    ASSERT_EQ(d.diffuse[0] + d.diffuse[1] + d.diffuse[2], 0.0f);
    // Two picks in a row may happen to be equal, so the test asks for more than 10 changes in 20
    // frames, not 20.
    changes += l.diffuse[0] != last;
    last = l.diffuse[0];
  }
  EXPECT_GT(changes, 10) << "period 0 flickers every frame";
}

TEST_F(Lights, FollowsAPlacedEntityInTheSameFrameAndStopsWhenItGoes) {
  auto *carrier = Make<ENTLIGHT>("Light", "carrier");
  auto *plain = Make<ENTBASE>("EntNull", "plain");
  auto *light = Make<ENTLIGHT2>("Light2", "torch");
  ASSERT_TRUE(carrier && plain && light);
  // Type 0 makes the carrier a placed entity that holds no light, so only its frame matters here.
  carrier->SetInt("type", 0);
  carrier->Start();
  light->SetBool("attachTo", true);
  light->SetString("entAttachName", "plain");
  light->SetVector3("pos", 7, 7, 7);
  light->Start();
  EXPECT_EQ(light->GetFollowed(), nullptr) << "only placed entities are followed";
  // With nothing to follow, Update leaves the position set through "pos".
  light->Update(0.1f);
  EXPECT_FLOAT_EQ(light->position.x, 7);

  light->SetString("entAttachName", "carrier");
  light->SetVector3("offset", 0, 0, 2);
  light->Refresh();
  ASSERT_EQ(light->GetFollowed(), carrier);
  // The carrier turned a quarter about y and moved to (10, 0, 0).
  MATRIX4 m;
  Mat4Identity(&m);
  Mat4RotateY(&m, 1.5707963f);
  // Row 3 holds the translation, as vectors are rows here.
  m.m[3][0] = 10;
  carrier->SetMatrix(&m.m[0][0]);
  // One Update must do it all, with no Refresh. The quarter turn carries the offset (0, 0, 2) to
  // (2, 0, 0), and the carrier's place adds 10, giving x = 12. The beam along +z turns to +x in
  // the same way.
  light->Update(0.1f);
  EXPECT_NEAR(light->position.x, 12, 1e-5f);
  EXPECT_NEAR(light->position.z, 0, 1e-5f);
  const DX9LIGHT &l = gDx9.lights[light->lightIndex];
  EXPECT_NEAR(l.position[0], 12, 1e-5f);
  EXPECT_NEAR(l.direction[0], 1, 1e-5f);
  EXPECT_NEAR(l.direction[2], 0, 1e-5f);
  // The bounds must move along with the light, not stay about (7, 7, 7).
  EXPECT_LT(light->worldBox.min.x, 12.0f);
  EXPECT_GT(light->worldBox.max.x, 12.0f);

  carrier->SetName("renamed");
  EXPECT_EQ(light->GetFollowed(), carrier) << "the entity found is kept, not searched for each frame";
  carrier->Destroy();
  EntNodeReleaseDead(root->GetNode());  // as the frame does: the carrier is freed
  // The carrier's memory is gone by now, so the light must not reach it through a kept pointer. No
  // entity named "carrier" is left to find either.
  light->Update(0.1f);
  EXPECT_EQ(light->GetFollowed(), nullptr);
  EXPECT_NEAR(light->position.x, 12, 1e-5f) << "stays where it was left";
}

// Losing the followed entity does not end the attachment: the name is kept and searched again, so
// a replacement under the same name is picked up without a Refresh.
TEST_F(Lights, AFollowedEntityThatGoesIsLookedForAgainByName) {
  auto *first = Make<ENTLIGHT>("Light", "carrier");
  auto *light = Make<ENTLIGHT2>("Light2", "torch");
  ASSERT_TRUE(first && light);
  first->SetInt("type", 0);
  light->SetBool("attachTo", true);
  light->SetString("entAttachName", "carrier");
  light->Start();
  ASSERT_EQ(light->GetFollowed(), first);
  first->Destroy();
  EntNodeReleaseDead(root->GetNode());
  // Made only after the first was freed, so the name matches one entity at a time.
  auto *second = Make<ENTLIGHT>("Light", "carrier");
  second->SetInt("type", 0);
  EXPECT_EQ(light->GetFollowed(), second);
}

}  // namespace
