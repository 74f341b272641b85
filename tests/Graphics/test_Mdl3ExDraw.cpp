// The static model resource's drawing path on the recording device: the
// override shader and the texture matrix, the built-in shaders found once
// they exist, point-light flares, and the shared model state's lifetime.
#include <gtest/gtest.h>

#include "GfxDeviceFixture.h"
#include "Graphics/I3dParticleGroup.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dShaders.h"
#include "Graphics/Mdl3Bounds.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3ExShaders.h"
#include "Graphics/Mdl3Lod.h"
#include "Graphics/Mdl3Node.h"
#include "Graphics/Shader1.h"
#include "Mdl3TestModel.h"
#include "Src/Dx9KernelView.h"
#include "support/TestSupport.h"

namespace {

int g_probePasses;
MATRIX4 g_probeSlot0;
COLOR4F g_probeDiffuse;

void ProbePass() {
  g_probePasses++;
  g_probeSlot0 = *I3dGetShaderMatrix(0);
  g_probeDiffuse = *I3dGetShaderColor(1);
}

class Mdl3ExDrawTest : public GfxDeviceTest {
protected:
  void SetUp() override {
    GfxDeviceTest::SetUp();
    MATRIX4 identity, projection;
    I3dSetViewTransform(Mat4Identity(&identity));
    I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.570796f, 1.0f, 1.0f, 500.0f), 0);
    VECTOR3 eye(0, 0, 0);
    D3dSetEyePosition(&eye);
    D3dSetFarClip(500);
    MATRIX4 place;
    Mat4Identity(&place);
    place.m[3][2] = 5;
    I3dSetWorldTransform(&place);
  }
  MDL3EX *CreateSquare(const char *stem, const char *ini = nullptr) {
    Mdl3TestModel b;
    int root = b.AddNode("Root", -1);
    b.AddSquareFacingMinusZ(root, 1, 0);
    b.Node(root).materialId = b.AddMaterial("Paint");
    MDL3 *built = b.Finish();
    Mdl3CompleteExporterData(built);
    std::string path = dir_.File(stem);
    if (Mdl3Write(built, (path + ".md3").c_str()) != 0 || (ini && !TmbWriteFile(path + ".ini", std::string(ini))))
      return nullptr;
    return MDL3EX::Create(path.c_str());
  }
  TmbTempDir dir_;
};

TEST_F(Mdl3ExDrawTest, OverrideShaderLeavesTheTextureMatrixOut) {
  SHADER1 *probe = new SHADER1;
  probe->SetName("Probe");
  probe->SetPass(0, ProbePass);
  MDL3EX *model = CreateSquare("Probed");
  ASSERT_NE(model, nullptr);
  MATRIX4 texMatrix;
  Mat4Identity(&texMatrix);
  texMatrix.m[0][0] = 7;
  MDL3MTRL *paint = model->GetMaterial(0);
  Mdl3MtrlSetTexMatrix(paint, &texMatrix);
  Mdl3MtrlSetShader(paint, probe);
  g_probePasses = 0;
  model->Draw();
  EXPECT_EQ(g_probePasses, 1);
  EXPECT_EQ(g_probeSlot0.m[0][0], 1);  // the camera rotation, not the texture matrix
  EXPECT_EQ(record->Count(DX9CALL_DRAWINDEXEDPRIMITIVE), 1);
  // Colour slots take the material's own colours, whatever the brightness.
  Mdl3SetBrightness(0.25f);
  model->Draw();
  Mdl3SetBrightness(1.0f);
  EXPECT_FLOAT_EQ(g_probeDiffuse.a, paint->diffuse[3]);
  EXPECT_FLOAT_EQ(g_probeDiffuse.r, paint->diffuse[0]);

  // Without the override the texture matrix goes to slot 0 for
  // "DifTexTrans", a built-in shader that is not there: nothing is drawn.
  Mdl3MtrlSetShader(paint, nullptr);
  record->Forget();
  model->Draw();
  EXPECT_EQ(I3dGetShaderMatrix(0)->m[0][0], 7);
  EXPECT_EQ(record->Count(DX9CALL_DRAWINDEXEDPRIMITIVE), 0);

  // Hidden nodes are left out with their subtree.
  Mdl3NodeSetFlags(model->FindNode("Root"), MDL3_HIDDEN);
  Mdl3MtrlSetShader(paint, probe);
  g_probePasses = 0;
  model->Draw();
  EXPECT_EQ(g_probePasses, 0);
  model->Release();
  probe->Release();
}

// Made after the built-in shaders, the shared state finds "DifTexTrans";
// "Dif" is its own.
TEST_F(Mdl3ExDrawTest, BuiltInShadersAreFoundOnceTheyExist) {
  I3dCreateShaders();
  MDL3EX *model = CreateSquare("Found");
  ASSERT_NE(model, nullptr);
  for (MDL3EXSHADE shade : {MDL3EXSHADE_DIFTEXTRANS, MDL3EXSHADE_DIFCLOUD, MDL3EXSHADE_DIF}) {
    SHADER1 *byName = SHADER1::Find(Mdl3ExShadeName(shade));
    EXPECT_NE(byName, nullptr) << Mdl3ExShadeName(shade);
    EXPECT_EQ(byName, Mdl3ExGetShader(shade)) << Mdl3ExShadeName(shade);
    if (byName)
      byName->Release();
  }
  MATRIX4 texMatrix;
  Mdl3MtrlSetTexMatrix(model->GetMaterial(0), Mat4Identity(&texMatrix));
  model->Draw();
  EXPECT_EQ(record->Count(DX9CALL_DRAWINDEXEDPRIMITIVE), 1);
  model->Release();
  I3dReleaseShaders();
  // Their last holder gone, the built-in shaders go with the table.
  EXPECT_EQ(MANAGEDRES::Find("DifTexTrans", &g_shaderList), nullptr);
}

const char kLightsIni[] =
    "[ModelInfo]\n"
    "numPointLights=2\n"
    "[PointLights0000]\n"
    "pos.x=1\npos.y=2\npos.z=3\n"
    "color.a=255\ncolor.r=16\ncolor.g=32\ncolor.b=64\n"
    "radius=2.5\n"
    "[PointLights0001]\n"
    "flashMask=0x00000001\n";

// The first light keeps the default mask 0xAAAAAAAA, the second flashes on bit 0.
TEST_F(Mdl3ExDrawTest, PointLightsFlareByTheirMasks) {
  MDL3EX *model = CreateSquare("Beacon", kLightsIni);
  ASSERT_NE(model, nullptr);
  I3DPARTICLEGROUP *flares = Mdl3ExGetFlares();
  ASSERT_NE(flares, nullptr);
  EXPECT_EQ(flares->maxParticles, MDL3EX_MAX_FLARES);
  struct {
    int32_t bits;
    int drawLights;
    int first;  // -1 none
    int count;
  } cases[] = {{-1, 1, 0, 2}, {2, 1, 0, 1}, {1, 1, 1, 1}, {4, 1, -1, 0}, {-1, 0, -1, 0}};
  for (auto c : cases) {
    flares->inUse = 0;
    model->SetFlashBits(c.bits);
    model->SetDrawLights(c.drawLights);
    model->Draw();
    ASSERT_EQ(flares->inUse, c.count) << c.bits;
    if (c.first == 0) {
      const I3DPARTICLE &p = flares->particles[0];
      EXPECT_EQ(p.position[0], 1);
      EXPECT_EQ(p.position[1], 2);
      EXPECT_EQ(p.position[2], 8);  // the model stands at z = 5
      EXPECT_EQ(p.size, 2.5f);
      EXPECT_EQ(p.colour, 0xFF102040u);
      EXPECT_EQ(p.frame, 0);
      EXPECT_NE(p.visible, 0);
    } else if (c.first == 1) {
      EXPECT_EQ(flares->particles[0].position[2], 5);
      EXPECT_EQ(flares->particles[0].colour, 0xFFFFFFFFu);
    }
  }

  // With its own matrix: the plain geometry, then the flares placed by it.
  flares->inUse = 0;
  MATRIX4 moved;
  Mat4Identity(&moved);
  moved.m[3][0] = 10;
  model->DrawWithLights(&moved, 2);
  ASSERT_EQ(flares->inUse, 1);
  EXPECT_EQ(flares->particles[0].position[0], 11);
  EXPECT_EQ(flares->particles[0].position[2], 3);

  // A full group drops further flares; drawing empties it for the next frame.
  flares->inUse = 0;
  for (int i = 0; i < MDL3EX_MAX_FLARES + 3; i++)
    model->DrawPointLights(2);
  EXPECT_EQ(flares->inUse, MDL3EX_MAX_FLARES);
  record->Forget();
  Mdl3ExDrawFlares();
  EXPECT_EQ(record->Count(DX9CALL_DRAWINDEXEDPRIMITIVE), 1);
  EXPECT_EQ(flares->inUse, 0);
  model->Release();
  EXPECT_EQ(Mdl3ExGetFlares(), nullptr);
}

TEST_F(Mdl3ExDrawTest, ModelShadersLiveAsLongAsTheirLastUse) {
  MDL3EX *model = CreateSquare("Shared");
  ASSERT_NE(model, nullptr);
  MDL3EX::InitShared();  // as the model-loading worker's owner does
  model->Release();
  SHADER1 *clr = SHADER1::Find("Clr");
  ASSERT_NE(clr, nullptr);
  EXPECT_EQ(clr, Mdl3ExGetShader(MDL3EXSHADE_CLR));
  clr->Release();
  MDL3EX::ReleaseShared();
  EXPECT_EQ(Mdl3ExSharedUses(), 0);
  for (const char *name : {"Clr", "TexEnv", "DifEmi", "ClrEnv", "SolidTexture", "Null", "Dif"})
    EXPECT_EQ(MANAGEDRES::Find(name, &g_shaderList), nullptr) << name;
}

}  // namespace
