#include <memory>

#include "Graphics/CalNewMixer.h"
#include "Hyp2TestModel.h"
#include "Src/MathExpect.h"
#include "Src/SlSys.h"

namespace {

class Hyp2InstTest : public Hyp2ModelTest {
protected:
  void SetUp() override {
    Hyp2ModelTest::SetUp();
    model = Create(Hyp2FixIni());
    ASSERT_NE(model, nullptr);
    instance.reset(model->CreateInstance());
    ASSERT_NE(instance, nullptr);
  }
  HYPMODEL2 *model = nullptr;
  std::unique_ptr<HYPMODEL2INST> instance;
};

MATRIX4 ClipDepth(float depth) {
  MATRIX4 m;
  Mat4Identity(&m);
  m.m[3][2] = depth;
  return m;
}

}  // namespace

// The tip bone turned a quarter about z (Cal3D turns +x to -y): hand-computed
// positions and normals of the square, v2 half on each bone.
TEST_F(Hyp2InstTest, SkinsTheVerticesOfABentBone) {
  instance->BlendCycle(0, 1.0f, 0.0f);
  instance->SetAnimationTime(0.0f);
  float v[4 * HYP2_VERTEX_FLOATS];
  ASSERT_EQ(instance->WriteSkinnedVertices(v, 4), 4);
  struct Expected {
    float x, y, z, nx, ny, nz, u, w;
  } expected[4] = {
      {0, 0, 0, 0, 1, 0, 0, 0},         // root only: at rest
      {1, -1, 0, 1, 0, 0, 1, 0},        // (2, 0, 0): one unit past the tip, turned
      {2, 0, 0, 0.5f, 0.5f, 0, 1, 1},   // (2, 1, 0): mean of (2, 1, 0) and (2, -1, 0)
      {0, 1, 0, 0, 1, 0, 0, 1},
  };
  for (int i = 0; i < 4; ++i) {
    const float *p = v + i * HYP2_VERTEX_FLOATS;
    const Expected &e = expected[i];
    ExpectVec(VECTOR3(p[0], p[1], p[2]), e.x, e.y, e.z);
    ExpectVec(VECTOR3(p[3], p[4], p[5]), e.nx, e.ny, e.nz);
    EXPECT_FLOAT_EQ(p[6], e.u);
    EXPECT_FLOAT_EQ(p[7], e.w);
  }
  // Bones move, the rest-pose copy does not.
  VECTOR3 tip;
  instance->GetBonePosition(instance->FindBone("tip"), &tip);
  ExpectVec(tip, 1, 0, 0);
  instance->GetBonePosition(7, &tip);
  ExpectVec(tip, 0, 0, 0);
  EXPECT_FLOAT_EQ(model->GetLayout().vertices[8], 2.0f);
}

// The root moved to (1, 0, 0) and turned a quarter about z puts the tip at
// Cal3D's (1, -1, 0); the instance gives it as drawn, under the axis matrix.
TEST_F(Hyp2InstTest, BonePositionsAreInTheSpaceTheModelIsDrawnIn) {
  ASSERT_TRUE(Hyp2FixWriteAnimation(dir.File("turn.caf"), 1.0f, {0.0f, 0.5f}, Hyp2FixQuarterZ(), 0));
  std::string ini = Hyp2FixIni();
  ini.replace(ini.find("bend.caf"), 8, "turn.caf");
  HYPMODEL2 *turned = Create(ini, "Turned.ini");
  ASSERT_NE(turned, nullptr);
  std::unique_ptr<HYPMODEL2INST> posed(turned->CreateInstance());
  posed->BlendCycle(0, 1.0f, 0.0f);
  posed->SetAnimationTime(0.0f);
  VECTOR3 root, tip, drawn;
  posed->GetBonePosition(posed->FindBone("root"), &root);
  posed->GetBonePosition(posed->FindBone("tip"), &tip);
  ExpectVec(root, 1, 0, 0);
  ExpectVec(tip, 1, 0, -1);
  const VECTOR3 cal(1, -1, 0);
  Mat4TransformPoint(&cal, Hyp2GetAxisMatrix(), &drawn);
  ExpectVec(tip, drawn.x, drawn.y, drawn.z);
}

TEST_F(Hyp2InstTest, RefusesToSkinIntoTooSmallABuffer) {
  float v[3 * HYP2_VERTEX_FLOATS] = {};
  EXPECT_EQ(instance->WriteSkinnedVertices(v, 3), -1);
  for (float f : v)
    EXPECT_EQ(f, 0.0f);
}

// Near when the origin's clip depth is below nearDistance, and only while
// the model fits the skinned path; else the rest pose is drawn.
TEST_F(Hyp2InstTest, ChoosesSkinnedOrStaticByClipDepthAndCapacity) {
  struct Case {
    int capacity;
    float nearDistance;
    float depth;
    int path;
  } cases[] = {
      {7000, 6.0f, 5.0f, HYP2DRAW_SKINNED},
      {7000, 6.0f, 7.0f, HYP2DRAW_STATIC},
      {7000, 6.0f, 6.0f, HYP2DRAW_STATIC},
      {7000, 6.0f, -1.0f, HYP2DRAW_SKINNED},
      {7000, 10.0f, 7.0f, HYP2DRAW_SKINNED},
      {4, 6.0f, 5.0f, HYP2DRAW_SKINNED},
      {3, 6.0f, 5.0f, HYP2DRAW_STATIC},  // 4 vertices do not fit
  };
  for (const Case &c : cases) {
    Hyp2Init(c.capacity);
    instance->nearDistance = c.nearDistance;
    MATRIX4 wvp = ClipDepth(c.depth);
    EXPECT_EQ(instance->ChooseDrawPath(&wvp), c.path) << c.capacity << " " << c.depth;
    EXPECT_EQ(instance->near, c.path == HYP2DRAW_SKINNED);
  }
}

TEST_F(Hyp2InstTest, DefaultsAndBounds) {
  EXPECT_EQ(instance->model, model);
  EXPECT_EQ(instance->alphaScale, 1.0f);
  EXPECT_EQ(instance->colourScale, 1.0f);
  EXPECT_EQ(instance->specularScale, 0.5f);
  EXPECT_EQ(instance->nearDistance, 6.0f);
  EXPECT_EQ(instance->meshIndex, 0);
  instance->SetNearDistance(80.0f);
  EXPECT_EQ(instance->nearDistance, 80.0f);
  VECTOR3 min, max;
  instance->GetBounds(&min, &max);
  ExpectVec(min, 0, 0, 0);
  ExpectVec(max, 2, 1, 0);
  HYPMODEL2INST unbound;
  EXPECT_EQ(unbound.Bind(nullptr), nullptr);
}

// A random start inside the animation, drawn from the engine's generator.
TEST_F(Hyp2InstTest, RandomBlendStartsSomewhereInTheCycle) {
  SlRandSetState(12345);
  instance->BlendCycleRandom(1, 1.0f, 0.0f);
  SlRandSetState(12345);
  float expected = SlRandFloat(3.0f);
  EXPECT_GT(expected, 0.0f);
  EXPECT_NEAR(instance->GetMixer()->getAnimationTime(), expected, 1e-5f);
}

// A quarter turn about z set on the root carries the tip with it (Cal3D's
// (0, -1, 0), drawn as (0, 0, -1)); the calls without a bone, mesh or
// action to act on change nothing.
TEST_F(Hyp2InstTest, BoneRotationBoneCountMeshIndexAndActions) {
  EXPECT_EQ(instance->GetBoneCount(), 2);
  instance->SetBoneRotation(instance->FindBone("root"), 1.5707963f, 0, 0, 1);
  VECTOR3 tip;
  instance->GetBonePosition(instance->FindBone("tip"), &tip);
  ExpectVec(tip, 0, 0, -1);
  instance->SetBoneRotation(-1, 1.0f, 0, 0, 1);
  instance->SetBoneRotation(2, 1.0f, 0, 0, 1);
  instance->UpdateBoundingBox();

  instance->SetMeshIndex(1);  // the model has one mesh
  EXPECT_EQ(instance->meshIndex, 0);
  instance->SetMeshIndex(-1);
  EXPECT_EQ(instance->meshIndex, 0);

  EXPECT_EQ(instance->ExecuteAction(0, 0.1f, 0.1f), 0);
  EXPECT_EQ(instance->ExecuteActionWeighted(1, 0.1f, 0.1f, 0.5f), 0);
  EXPECT_EQ(instance->RemoveAction(0), 0);
  EXPECT_TRUE(instance->GetMixer()->executeAction(0, 0, 0));
  EXPECT_FALSE(instance->GetMixer()->removeAction(0));
  EXPECT_EQ(instance->GetMixer()->getActiveCycle(0), nullptr);  // nothing started

  // Without a device the material has no texture to give back or replace.
  EXPECT_EQ(model->GetMaterialTexture(0), nullptr);
  EXPECT_EQ(model->GetMaterialTexture(9), nullptr);
  model->ReleaseMaterialTexture(9);
  model->ReplaceMaterialTexture(0, nullptr);
  EXPECT_EQ(model->GetMaterialTexture(0), nullptr);
}
