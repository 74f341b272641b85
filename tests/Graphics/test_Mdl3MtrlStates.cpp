// Static-model materials and the plain drawing path on the recording
// device: states sent once per material, the stage set each material
// stands for, and the nodes a draw reaches.
#include <gtest/gtest.h>

#include "Graphics/I3dScene.h"
#include "Graphics/Mdl3Bounds.h"
#include "Graphics/Mdl3Draw.h"
#include "Graphics/Mdl3Load.h"
#include "Graphics/Mdl3Lod.h"
#include "Graphics/Mdl3MtrlStates.h"
#include "Mdl3TestModel.h"
#include "GfxDeviceFixture.h"
#include "Src/Dx9KernelView.h"
#include "support/TestSupport.h"

namespace {

// Runs material and model drawing against a device that records its calls, then counts or searches
// those calls. The material code remembers the last material across calls, so the fixture clears
// that memory once the device is up and takes the environment texture away again afterwards. Tests
// empty the record just before the step they measure, so that setup calls don't count.
class Mdl3MtrlStatesTest : public GfxDeviceTest {
protected:
  void SetUp() override {
    GfxDeviceTest::SetUp();
    Mdl3MtrlForgetCurrent();
  }
  void TearDown() override {
    Mdl3SetEnvironmentTexture(-1);
    GfxDeviceTest::TearDown();
  }
  MDL3MTRL Material() {
    MDL3MTRL m;
    memset(&m, 0, sizeof m);
    m.diffuse[3] = 1;
    return m;
  }
  // Looks through the whole record, so it tells that a value was sent at some point since the last
  // Forget, not that it is still in force.
  bool StageStateSent(uint32_t stage, uint32_t type, uint32_t value) {
    for (const Dx9Call &call : record->calls)
      if (call.kind == DX9CALL_SETTEXTURESTAGESTATE && call.a == stage && call.b == type && call.c == value)
        return true;
    return false;
  }
};

TEST_F(Mdl3MtrlStatesTest, SameMaterialTwiceIsSentOnce) {
  MDL3MTRL m = Material();
  record->Forget();
  Mdl3MtrlApply(&m);
  size_t first = record->calls.size();
  EXPECT_GT(record->Count(DX9CALL_SETMATERIAL), 0);
  // The record is not emptied here: an unchanged total proves that the repeat sent nothing at all,
  // not just no material.
  Mdl3MtrlApply(&m);
  EXPECT_EQ(record->calls.size(), first);
  // Two memories are cleared here: the current material, so that the next apply sends it again,
  // and the record, so that the count starts from zero.
  Mdl3MtrlForgetCurrent();
  record->Forget();
  Mdl3MtrlApply(&m);
  EXPECT_GT(record->Count(DX9CALL_SETMATERIAL), 0);
}

TEST_F(Mdl3MtrlStatesTest, ReflectionNeedsAnEnvironmentTexture) {
  MDL3MTRL m = Material();
  m.reflective = 1;
  m.doubleSided = 1;
  Mdl3SetEnvironmentTexture(-1);
  record->Forget();
  // Goes through Mdl3MtrlSetStates because the same material has to be sent twice, with only the
  // environment changed; Mdl3MtrlApply skips a material that is still current.
  Mdl3MtrlSetStates(&m);
  EXPECT_FALSE(StageStateSent(1, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR));
  EXPECT_TRUE(StageStateSent(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1));  // the colour set
  EXPECT_EQ(DeviceRenderState(D3DRS_CULLMODE), uint32_t(D3DCULL_NONE));
  Mdl3SetEnvironmentTexture(0);
  record->Forget();
  Mdl3MtrlSetStates(&m);
  EXPECT_TRUE(StageStateSent(1, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR));
}

TEST_F(Mdl3MtrlStatesTest, DrawReachesVisibleNodesWithinTheirWindows) {
  Mdl3TestModel b;
  int root = b.AddNode("Root", -1);
  int mat = b.AddMaterial("Paint");
  int near = b.AddNode("Near", root);
  b.AddSquareFacingMinusZ(near, 1, 0);
  b.Node(near).materialId = mat;
  int same = b.AddNode("Same", root);
  b.AddSquareFacingMinusZ(same, 1, 1);
  b.Node(same).materialId = mat;
  int far = b.AddNode("FarOnly", root);
  b.AddSquareFacingMinusZ(far, 1, 2);
  MDL3 *built = b.Finish();
  Mdl3CompleteExporterData(built);
  // Set before writing, so the limit also has to survive the trip through the file.
  built->nodes[far].minDist = 50;  // drawn only from 50 units away
  TmbTempDir dir;
  ASSERT_EQ(Mdl3Write(built, dir.File("n.md3").c_str()), 0);
  MDL3 *model = Mdl3Load(dir.File("n.md3").c_str(), 0);
  ASSERT_NE(model, nullptr);
  Mdl3SetRootDistances(model, 1000, 10);

  MATRIX4 identity, projection, place;
  I3dSetViewTransform(Mat4Identity(&identity));
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.570796f, 1.0f, 1.0f, 500.0f), 0);
  VECTOR3 eye(0, 0, 0);
  D3dSetEyePosition(&eye);
  D3dSetFarClip(500);
  Mat4Identity(&place);
  // The eye is at the origin, so this z offset sets the model's distance. At 5 the FarOnly node is
  // nearer than its minimum of 50 and two nodes are drawn; at 60 all three are.
  place.m[3][2] = 5;
  record->Forget();
  Mdl3Draw(model, &place);
  EXPECT_EQ(record->Count(DX9CALL_DRAWINDEXEDPRIMITIVE), 2);
  // Kept for the second draw, which has to send just as many: a new draw does not count on the
  // material left by the one before.
  int materialSends = record->Count(DX9CALL_SETMATERIAL);
  EXPECT_GT(materialSends, 0);

  place.m[3][2] = 60;
  record->Forget();
  Mdl3Draw(model, &place);
  EXPECT_EQ(record->Count(DX9CALL_DRAWINDEXEDPRIMITIVE), 3);
  // One material for both painted nodes; the unpainted node applies none.
  EXPECT_EQ(record->Count(DX9CALL_SETMATERIAL), materialSends);

  Mdl3EnableDraw(0);
  record->Forget();
  Mdl3Draw(model, &place);
  EXPECT_EQ(record->Count(DX9CALL_DRAWINDEXEDPRIMITIVE), 0);
  // The switch outlives this test, so drawing must be turned on again for the tests that follow.
  Mdl3EnableDraw(1);
  Mdl3Release(model);
}

}  // namespace
