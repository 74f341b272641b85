// The sky box on the recording device: its class mesh, the tint from its
// colour or the ambient light, the fog switch kept around the draw, the
// world matrix from rotation and per-axis scale, and the texture kept
// across starts while its name stays.
#include <gtest/gtest.h>

#include <cmath>

#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/ImmediateFixture.h"
#include "Src/D3dTex.h"
#include "Src/Dx9KernelView.h"
#include "entity/EntClass.h"
#include "entity/EntClassTestKit.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "platform/DdsFixture.h"
#include "support/TestSupport.h"
#include "world/EntSkyBox3.h"

namespace {

struct BoxVertex {
  float x, y, z, u, v;
};

class SkyBox : public ImmediateTest {
protected:
  void SetUp() override {
    ImmediateTest::SetUp();
    ASSERT_EQ(D3dTexInit(8), 0);
    ASSERT_NO_FATAL_FAILURE(EntTestStartClasses({EcSkyBox3}, dir.Path().c_str()));
    ENTTYPICAL::ResetClass();
    box = static_cast<ENTSKYBOX3 *>(EntCreate("SkyBox3", nullptr));
    ASSERT_NE(box, nullptr);
  }
  void TearDown() override {
    if (box)
      box->DestroyTree();
    EntClassRegistryStop();
    D3dTexShutdown();
    ImmediateTest::TearDown();
  }
  TmbTempDir dir;
  ENTSKYBOX3 *box = nullptr;
};

TEST_F(SkyBox, TintsWithItsColourOrTheAmbientAndKeepsTheFogState) {
  EXPECT_FLOAT_EQ(box->scale.y, 1) << "Init unit scale";
  I3dSetFogEnable(1);
  I3dSetAmbient(0.5f, 0.25f, 1);
  box->fogEnable = false;
  record->Forget();
  record->draws.clear();
  EXPECT_EQ(box->Draw(), 1);
  ASSERT_EQ(record->draws.size(), 1u);
  EXPECT_EQ(record->draws[0].primCount, 16u);
  ASSERT_EQ(record->draws[0].stride, sizeof(BoxVertex));
  const auto *v = reinterpret_cast<const BoxVertex *>(record->draws[0].vertices);
  EXPECT_FLOAT_EQ(v[16].x, -0.5f) << "the floor reaches in to half size";
  EXPECT_FLOAT_EQ(v[14].v, 0.995f) << "the last wall ends at the texture's foot";
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_TEXTUREFACTOR, 0xFF7F3FFFu), 1);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_FOGENABLE, 0u), 1);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_ZFUNC, D3DCMP_ALWAYS), 1);
  EXPECT_EQ(gDx9.cache.fogEnable, 1u) << "restored after the draw";

  box->fullAmbient = true;
  box->color = 0x80102030;
  record->Forget();
  box->Draw();
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_TEXTUREFACTOR, 0x80102030u), 1);
}

TEST_F(SkyBox, DeveloperPassDrawsTheUsualMarks) {
  record->draws.clear();
  EXPECT_EQ(box->DrawDev(), 1);
  EXPECT_EQ(record->draws.size(), 2u) << "the world box and the local box";
}

TEST_F(SkyBox, WorldMatrixTurnsThenScalesEachAxis) {
  box->SetVector3("pos", 1, 2, 3);
  box->scale.Set(2, 3, 4);
  box->rotation = 1.570796f;
  box->Draw();
  MATRIX4 world;
  D3dGetWorldMatrix(&world);
  VECTOR3 corner(1, 1, 1), out;
  Mat4TransformPoint(&corner, &world, &out);
  // About y by 90 degrees x goes to -z and z to x (row vectors), then the
  // columns take the scale of the axis they write.
  EXPECT_NEAR(out.x, 1 + 2 * 1, 1e-4f);
  EXPECT_NEAR(out.y, 2 + 3, 1e-4f);
  EXPECT_NEAR(std::fabs(out.z - 3), 4, 1e-4f);

  box->scale.Set(0, 0, 0);  // a world file that leaves the table default
  box->Draw();
  D3dGetWorldMatrix(&world);
  Mat4TransformPoint(&corner, &world, &out);
  EXPECT_FLOAT_EQ(out.x, 1);
  EXPECT_FLOAT_EQ(out.y, 2);
  EXPECT_FLOAT_EQ(out.z, 3);
}

TEST_F(SkyBox, StartKeepsTheTextureWhileItsNameStays) {
  auto bytes = DdsFile(4, 4, 1, kDdsFourCcDxt1, 0, std::vector<uint8_t>(8), 0);
  ASSERT_TRUE(TmbWriteFile(dir.File("sky.dds"), std::string(bytes.begin(), bytes.end())));
  I3DTEXTURE2 *fallback = I3DTEXTURE2::Create(1, 1, 1, TEXFMT_A8R8G8B8, "FALLBACK", 0);
  ASSERT_NE(fallback, nullptr);
  I3dSetDefaultTexture(fallback);

  std::snprintf(box->texName, sizeof(box->texName), "%s", "sky.dds");
  EXPECT_EQ(box->Start(), 0);
  I3DTEXTURE2 *first = box->texture;
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, fallback);
  box->Start();
  EXPECT_EQ(box->texture, first) << "the same name keeps the texture";

  std::snprintf(box->texName, sizeof(box->texName), "%s", "nosuchsky.dds");
  box->Start();
  EXPECT_EQ(box->texture, fallback) << "a missing file gives the default texture";
  box->DestroyTree();
  box = nullptr;
  I3dSetDefaultTexture(nullptr);
  fallback->Release();
}

}  // namespace
