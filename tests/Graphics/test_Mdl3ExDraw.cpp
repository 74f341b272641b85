// The static model resource's drawing path on the recording device: the
// override shader and the texture matrix, and the shared model shaders'
// lifetime.
#include <gtest/gtest.h>

#include "GfxDeviceFixture.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/Mdl3Bounds.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3ExShaders.h"
#include "Graphics/Mdl3Node.h"
#include "Graphics/Shader1.h"
#include "Mdl3TestModel.h"
#include "Src/Dx9KernelView.h"
#include "support/TestSupport.h"

namespace {

int g_probePasses;
MATRIX4 g_probeSlot0;

void ProbePass() {
  g_probePasses++;
  g_probeSlot0 = *I3dGetShaderMatrix(0);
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
  MDL3EX *CreateSquare(const char *stem) {
    Mdl3TestModel b;
    int root = b.AddNode("Root", -1);
    b.AddSquareFacingMinusZ(root, 1, 0);
    b.Node(root).materialId = b.AddMaterial("Paint");
    MDL3 *built = b.Finish();
    Mdl3CompleteExporterData(built);
    std::string path = dir_.File(stem);
    if (Mdl3Write(built, (path + ".md3").c_str()) != 0)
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
  for (const char *name : {"Clr", "TexEnv", "DifEmi", "ClrEnv", "SolidTexture", "Null"})
    EXPECT_EQ(MANAGEDRES::Find(name, &g_shaderList), nullptr) << name;
}

}  // namespace
