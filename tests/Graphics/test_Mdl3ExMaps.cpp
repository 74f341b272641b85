// The static model resource's textures on the recording device: material
// maps and the "Spec" / "Emit" maps beside them, released with the last
// reference; a mesh copied from the geometry; numbered texture sets.
#include <gtest/gtest.h>

#include "Graphics/I3dMesh.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3ExShaders.h"
#include "Graphics/TexSet.h"
#include "Mdl3TestModel.h"
#include "GfxDeviceFixture.h"
#include "Src/GfxLogCapture.h"
#include "platform/DdsFixture.h"
#include "support/TestSupport.h"

namespace {

class Mdl3ExMapsTest : public GfxDeviceTest {
protected:
  void TearDown() override {
    EXPECT_EQ(g_textureList, nullptr) << "a texture was not released";
    GfxDeviceTest::TearDown();
  }
  void WriteDds(const std::string &name) {
    std::vector<uint8_t> bytes = DdsFile(8, 8, 0, kDdsFourCcDxt1, 0, std::vector<uint8_t>(32));
    ASSERT_TRUE(TmbWriteFile(dir_.File(name), std::string(bytes.begin(), bytes.end())));
  }
  TmbTempDir dir_;
};

TEST_F(Mdl3ExMapsTest, MapsLoadBesideTheModelAndGoWithIt) {
  Mdl3TestModel b;
  int root = b.AddNode("Root", -1);
  b.AddSquareFacingMinusZ(root, 1, 0);
  b.Node(root).materialId = b.AddMaterial("Bark", "bark.tga");
  b.AddMaterial("Plain");
  ASSERT_EQ(Mdl3Write(b.Finish(), dir_.File("Tree.md3").c_str()), 0);
  WriteDds("bark.dds");
  WriteDds("barkSpec.dds");

  WriteDds("Particles.dds");
  Mdl3ExSetFlareTexture(dir_.File("Particles.dds").c_str());
  GfxLogCapture log;
  MDL3EX *tree = MDL3EX::Create(dir_.File("Tree").c_str());
  Mdl3ExSetFlareTexture("Particles.dds");
  ASSERT_NE(tree, nullptr);
  // The missing "barkEmit" and the plain material's companions are simply
  // absent; the flares take the texture named for them.
  EXPECT_FALSE(log.Saw("not found")) << log.Text();
  MDL3MTRL *bark = tree->GetMaterial(0), *plain = tree->GetMaterial(1);
  ASSERT_TRUE(bark && plain);
  ASSERT_NE(bark->diffuseTexture, nullptr);
  EXPECT_STREQ(bark->diffuseTexture->GetName(), "BARK");
  ASSERT_NE(bark->specularTexture, nullptr);
  EXPECT_STREQ(bark->specularTexture->GetName(), "BARKSPEC");
  EXPECT_EQ(bark->emissionTexture, nullptr);
  EXPECT_EQ(plain->diffuseTexture, nullptr);

  I3DMESH *mesh = tree->CreateMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->numTriangles, 2);
  EXPECT_EQ(mesh->numVertices, 6);
  I3dMeshDelete(mesh);
  EXPECT_EQ(tree->Release(), 0);
}

// A model's maps lie beside it: a map name from the model file that leads
// out of its folder loads nothing there, the companion maps included.
TEST_F(Mdl3ExMapsTest, MapNamesThatLeaveTheModelsFolderLoadNothing) {
  TmbTempDir outside;
  const std::string folder = outside.Path().substr(outside.Path().rfind('/', outside.Path().size() - 2) + 1);
  for (const char *file : {"b.dds", "bSpec.dds"}) {
    std::vector<uint8_t> bytes = DdsFile(8, 8, 0, kDdsFourCcDxt1, 0, std::vector<uint8_t>(32));
    ASSERT_TRUE(TmbWriteFile(outside.File(file), std::string(bytes.begin(), bytes.end())));
  }
  Mdl3TestModel b;
  int root = b.AddNode("Root", -1);
  b.AddSquareFacingMinusZ(root, 1, 0);
  const std::string map = "..\\" + folder + "b.tga";
  ASSERT_LT(map.size(), sizeof(MDL3MTRL::diffuseMap));
  b.Node(root).materialId = b.AddMaterial("Bark", map.c_str());
  ASSERT_EQ(Mdl3Write(b.Finish(), dir_.File("Tree.md3").c_str()), 0);
  MDL3EX *tree = MDL3EX::Create(dir_.File("Tree").c_str());
  ASSERT_NE(tree, nullptr);
  MDL3MTRL *bark = tree->GetMaterial(0);
  ASSERT_NE(bark, nullptr);
  EXPECT_EQ(bark->diffuseTexture, nullptr);
  EXPECT_EQ(bark->specularTexture, nullptr);
  EXPECT_EQ(tree->Release(), 0);
}

TEST_F(Mdl3ExMapsTest, TextureSetStopsAtTheFirstMissingNumber) {
  for (int i = 0; i < 5; i++)
    WriteDds("Flash00" + std::to_string(i) + ".dds");
  WriteDds("Flash006.dds");
  TEXSET set;
  EXPECT_EQ(set.Load(dir_.File("Flash").c_str()), 5);
  ASSERT_NE(set.GetTexture(4), nullptr);
  EXPECT_STREQ(set.GetTexture(4)->GetName(), "FLASH004");
  EXPECT_EQ(set.GetTexture(5), nullptr);
  EXPECT_EQ(set.GetTexture(-1), nullptr);
  EXPECT_EQ(set.Load(dir_.File("Flash").c_str()), 5);  // reloading keeps one reference each
  EXPECT_EQ(set.GetTexture(0)->GetRefCount(), 1);
  set.Release();
  EXPECT_EQ(set.count, 0);
}

}  // namespace
