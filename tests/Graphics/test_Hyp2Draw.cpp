#include <cstring>
#include <memory>

#include "GfxDeviceFixture.h"
#include "Graphics/Hyp2.h"
#include "Graphics/Hyp2Inst.h"
#include "Graphics/Hyp2Model.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Hyp2Fixture.h"
#include "Src/D3dTexFormat.h"
#include "Src/MathExpect.h"
#include "Src/MathMat4View.h"
#include "Src/SlLog.h"
#include "support/TestSupport.h"

namespace {

int gPasses;
void Hyp2CountPass() { ++gPasses; }

// Skinned models drawn on the recording device with one-pass "Dif" and
// "Clr" shaders of the test's own, as the static models' state makes them.
class Hyp2DrawTest : public GfxDeviceTest {
protected:
  void SetUp() override {
    GfxDeviceTest::SetUp();
    SlLogSetOutputs(0);
    Hyp2Init(7000);
    for (const char *name : {"Dif", "Clr"}) {
      SHADER1 *shader = new SHADER1();
      shader->SetName(name);
      shader->SetPass(0, Hyp2CountPass);
      shaders.push_back(shader);
    }
    gPasses = 0;
    MATRIX4 identity;
    I3dSetViewTransform(Mat4Identity(&identity));
    I3dSetProjectionTransform(Mat4PerspectiveFovLH(&projection, 1.0f, 1.0f, 1.0f, 100.0f), 0);
  }
  void TearDown() override {
    instance.reset();
    if (model)
      model->Release();
    for (SHADER1 *shader : shaders)
      shader->Release();
    Hyp2Shutdown();
    SlLogSetOutputs(SLLOG_TOFILE);
    GfxDeviceTest::TearDown();
  }
  void Load(int submeshes = 1) {
    ASSERT_TRUE(Hyp2FixWriteAll(dir.Path(), submeshes));
    ASSERT_TRUE(TmbWriteFile(dir.File("Animal.ini"), Hyp2FixIni()));
    model = HYPMODEL2::Create(dir.File("Animal.ini").c_str(), nullptr);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->GetStaticMesh(), nullptr);
    instance.reset(model->CreateInstance());
    instance->BlendCycle(0, 1.0f, 0.0f);
    instance->SetAnimationTime(0.0f);
  }
  // Moves the model along z until its origin's clip depth is depth.
  void PlaceAtClipDepth(float depth) {
    MATRIX4 world;
    Mat4Identity(&world);
    world.m[3][2] = (depth - projection.m[3][2]) / projection.m[2][2];
    I3dSetWorldTransform(&world);
    record->Forget();
    record->draws.clear();
  }
  // Position of vertex i of recorded draw d.
  VECTOR3 DrawnVertex(size_t d, int i) {
    const float *v = reinterpret_cast<const float *>(record->draws.at(d).vertices + i * 32);
    return VECTOR3(v[0], v[1], v[2]);
  }

  TmbTempDir dir;
  MATRIX4 projection;
  std::vector<SHADER1 *> shaders;
  HYPMODEL2 *model = nullptr;
  std::unique_ptr<HYPMODEL2INST> instance;
};

}  // namespace

// Near, far, too big for the shared buffer, and without the shared buffer:
// which path draws, and whether the drawn vertices are bent or at rest.
TEST_F(Hyp2DrawTest, DrawsSkinnedNearAndAtRestFarOrWhenTheModelDoesNotFit) {
  struct Case {
    int capacity;  // 0: the shared buffer freed, as around a reset
    float depth;
    int path;
    float tipX, tipY;  // vertex 1: (1, -1, 0) bent, (2, 0, 0) at rest
  } cases[] = {
      {7000, 5.0f, HYP2DRAW_SKINNED, 1, -1},
      {7000, 7.0f, HYP2DRAW_STATIC, 2, 0},
      {3, 5.0f, HYP2DRAW_STATIC, 2, 0},
      {0, 5.0f, HYP2DRAW_STATIC, 2, 0},
  };
  Load();
  for (const Case &c : cases) {
    Hyp2Shutdown();
    Hyp2Init(c.capacity ? c.capacity : 7000);
    if (!c.capacity)
      Hyp2FreeBuffers();
    PlaceAtClipDepth(c.depth);
    gPasses = 0;
    EXPECT_EQ(instance->Draw(), c.path) << c.capacity << " " << c.depth;
    EXPECT_EQ(instance->near, c.path == HYP2DRAW_SKINNED);
    EXPECT_EQ(instance->visible, 1);
    EXPECT_EQ(gPasses, 1);
    ASSERT_EQ(record->draws.size(), 1u);
    EXPECT_EQ(record->draws[0].primCount, 2u);
    ExpectVec(DrawnVertex(0, 1), c.tipX, c.tipY, 0);
  }
}

TEST_F(Hyp2DrawTest, OutsideTheFrustumDrawsNothing) {
  Load();
  PlaceAtClipDepth(-20.0f);
  EXPECT_EQ(instance->Draw(), HYP2DRAW_HIDDEN);
  EXPECT_EQ(instance->visible, 0);
  EXPECT_TRUE(record->draws.empty());
}

// Near, each submesh is drawn with its own material over its own indices;
// far, the whole static mesh once per pass with the first one's material.
TEST_F(Hyp2DrawTest, NearDrawsEverySubmeshFarDrawsTheMeshOnce) {
  Load(2);
  PlaceAtClipDepth(5.0f);
  gPasses = 0;
  instance->Draw();
  EXPECT_EQ(gPasses, 2);
  ASSERT_EQ(record->draws.size(), 2u);
  for (size_t d = 0; d < 2; ++d) {
    const uint16_t *indices = static_cast<const uint16_t *>(record->draws[d].indices);
    EXPECT_EQ(record->draws[d].primCount, 2u);
    EXPECT_EQ(indices[0], 4 * d);
    EXPECT_EQ(indices[5], 4 * d + 3);
  }
  PlaceAtClipDepth(7.0f);
  gPasses = 0;
  EXPECT_EQ(instance->Draw(), HYP2DRAW_STATIC);
  EXPECT_EQ(gPasses, 1);
  ASSERT_EQ(record->draws.size(), 1u);
  EXPECT_EQ(record->draws[0].primCount, 4u);
}

// Material colours scaled by the instance: ambient (51, 102, 153, 255) and
// specular (0, 0, 0, 255) of the fixture material.
TEST_F(Hyp2DrawTest, MaterialColoursFollowTheInstanceScales) {
  Load();
  instance->colourScale = 0.5f;
  instance->SetOpacity(0.25f);
  instance->specularScale = 2.0f;
  PlaceAtClipDepth(5.0f);
  instance->Draw();
  const COLOR4F *ambient = I3dGetShaderColor(0);
  EXPECT_NEAR(ambient->r, 0.1f, 1e-6f);
  EXPECT_NEAR(ambient->g, 0.2f, 1e-6f);
  EXPECT_NEAR(ambient->b, 0.3f, 1e-6f);
  EXPECT_NEAR(ambient->a, 0.25f, 1e-6f);
  EXPECT_NEAR(I3dGetShaderColor(1)->r, 0.5f, 1e-6f);
  EXPECT_NEAR(I3dGetShaderColor(2)->a, 0.25f, 1e-6f);
  EXPECT_EQ(I3dGetShaderColor(3)->a, 0.0f);
}

// A material map that does not load gets the default texture: the textured
// shader draws with it in slot 0, and the model gives its reference back.
TEST_F(Hyp2DrawTest, MapTexturesAreHeldByTheModelAndChooseTheTexturedShader) {
  I3DTEXTURE2 *fallback = I3DTEXTURE2::Create(1, 1, 1, TEXFMT_A8R8G8B8, "DefaultTexture", 0);
  ASSERT_NE(fallback, nullptr);
  I3dSetDefaultTexture(fallback);
  Load();
  EXPECT_EQ(fallback->GetRefCount(), 2);
  PlaceAtClipDepth(5.0f);
  I3dSetShaderTexture(0, nullptr);
  instance->Draw();
  EXPECT_EQ(I3dGetShaderTexture(0), fallback);
  I3DTEXTURE2 *other = I3DTEXTURE2::Create(1, 1, 1, TEXFMT_A8R8G8B8, "Override", 0);
  instance->textureOverride = other;
  instance->Draw();
  EXPECT_EQ(I3dGetShaderTexture(0), other);
  instance.reset();
  model->Release();
  model = nullptr;
  EXPECT_EQ(fallback->GetRefCount(), 1);
  I3dSetDefaultTexture(nullptr);
  fallback->Release();
  other->Release();
}

// The whole model in one draw per pass with the first submesh's material:
// the current pose near, the static mesh far.
TEST_F(Hyp2DrawTest, FirstMaterialDrawCoversEveryMeshInOneDraw) {
  Load(2);
  struct Case {
    float depth;
    int path;
    float tipX, tipY;
  } cases[] = {{5.0f, HYP2DRAW_SKINNED, 1, -1}, {7.0f, HYP2DRAW_STATIC, 2, 0}};
  for (const Case &c : cases) {
    PlaceAtClipDepth(c.depth);
    gPasses = 0;
    EXPECT_EQ(instance->DrawFirstMaterial(), c.path) << c.depth;
    EXPECT_EQ(gPasses, 1);
    ASSERT_EQ(record->draws.size(), 1u);
    EXPECT_EQ(record->draws[0].primCount, 4u);
    EXPECT_EQ(static_cast<const uint16_t *>(record->draws[0].indices)[0], 0);
    ExpectVec(DrawnVertex(0, 1), c.tipX, c.tipY, 0);
    ExpectVec(DrawnVertex(0, 5), c.tipX, c.tipY, 0);  // the second submesh is posed too
  }
  PlaceAtClipDepth(-20.0f);
  EXPECT_EQ(instance->DrawFirstMaterial(), HYP2DRAW_HIDDEN);
  EXPECT_TRUE(record->draws.empty());
}

TEST_F(Hyp2DrawTest, SkeletonOverlaySetsUnlitOpaqueGreenStates) {
  I3dSetLighting(1);
  I3dSetCullMode(D3DCULL_CCW);
  I3dSetAlphaBlendEnable(1);
  I3dSetZWriteEnable(0);
  HYPMODEL2INST::SetUpSkeletonOverlay();
  struct Case {
    uint32_t state, value;
  } cases[] = {
      {D3DRS_LIGHTING, 0},           {D3DRS_CULLMODE, D3DCULL_NONE},   {D3DRS_ZENABLE, 1},
      {D3DRS_ZFUNC, D3DCMP_LESSEQUAL}, {D3DRS_ZWRITEENABLE, 1},       {D3DRS_ALPHABLENDENABLE, 0},
      {D3DRS_TEXTUREFACTOR, 0xFF00FF00},
  };
  for (const Case &c : cases) {
    uint32_t value = 0xDEAD;
    gDx9.device->GetRenderState(c.state, &value);
    EXPECT_EQ(value, c.value) << c.state;
  }
  uint32_t op = 0, arg = 0;
  gDx9.device->GetTextureStageState(0, D3DTSS_COLOROP, &op);
  gDx9.device->GetTextureStageState(0, D3DTSS_COLORARG1, &arg);
  EXPECT_EQ(op, static_cast<uint32_t>(D3DTOP_SELECTARG1));
  EXPECT_EQ(arg, static_cast<uint32_t>(D3DTA_TFACTOR));
  gDx9.device->GetTextureStageState(0, D3DTSS_ALPHAOP, &op);
  gDx9.device->GetTextureStageState(0, D3DTSS_ALPHAARG1, &arg);
  EXPECT_EQ(op, static_cast<uint32_t>(D3DTOP_SELECTARG1));
  EXPECT_EQ(arg, static_cast<uint32_t>(D3DTA_TFACTOR));
}
