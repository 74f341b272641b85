/*
 * Sets up and takes down the small world that vegetation tests run in. SetUp registers the
 * classes, installs a ground function and builds a root with two children, and TearDown destroys
 * that tree before it stops the registry and puts the shared settings back. WriteModel and
 * LoadSection write their files into the fixture's scratch folder, while LookAlongZ sets the
 * camera and is left for a test to call.
 */
#include "VegTestKit.h"

#include <gtest/gtest.h>

#include "Graphics/I3dScene.h"
#include "Graphics/Mdl3Bounds.h"
#include "Graphics/Mdl3TestModel.h"
#include "Src/Dx9KernelView.h"
#include "entity/EntClass.h"
#include "entity/EntClassTestKit.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "entity/EntTypical.h"
#include "world/EntFoliage2.h"
#include "world/EntGrassMesh.h"
#include "world/EntGrassPatch.h"

static int VegGroundHalfX(ENTBASE *, const VECTOR3 *pos, float *out) {
  *out = pos->x / 2;
  return 0;
}

void VegTest::SetUp() {
  ImmediateTest::SetUp();
  ASSERT_NO_FATAL_FAILURE(EntTestStartClasses({EcFoliage2, EcGrassPatch, EcGrassMesh}, dir.Path().c_str()));
  EntSetTerrainHeightFn(VegGroundHalfX);
  ENTTYPICAL::ResetClass();
  root = EntCreate("EntNull", nullptr);
  ASSERT_NE(root, nullptr);
  root->SetName("Root");
  terrain = EntCreate("EntNull", root);
  terrain->SetName("Terrain");
  last = EntCreate("EntNull", root);
  last->SetName("Last");
  FolEditReset();
  // A fixed state makes whatever draws from this generator repeat from test to test.
  SlRandSetState(1);
}

void VegTest::TearDown() {
  // Stays null when an assertion ended SetUp before the root was made.
  if (root)
    root->DestroyTree();
  EntClassRegistryStop();
  EntSetTerrainHeightFn(nullptr);
  ENTTYPICAL::ResetClass();
  FolEditReset();
  GrassMeshSetProjection(0);
  ImmediateTest::TearDown();
}

void VegTest::WriteModel(const std::string &name, int triangles) {
  Mdl3TestModel b;
  int node = b.AddNode("Root", -1);
  for (int i = 0; i < triangles; ++i) {
    // The triangles stand in ten columns 0.1 wide: i = 0 starts at -0.5, i = 9 at 0.4 and ends at
    // 0.5, and i = 10 lies on i = 0 again.
    const float x = -0.5f + static_cast<float>(i % 10) / 10;
    b.AddTriangle(node, VECTOR3(x, 0, 0), VECTOR3(x, 1, 0), VECTOR3(x + 0.1f, 0, 0));
  }
  b.Node(node).materialId = b.AddMaterial("Leaf");
  MDL3 *model = b.Finish();
  Mdl3CompleteExporterData(model);
  ASSERT_EQ(Mdl3Write(model, dir.File(name + ".md3").c_str()), 0);
}

void VegTest::LoadSection(ENTBASE *e, const std::string &keys) {
  const std::string file = dir.File("World.ini");
  // Each line in keys must end with its own newline, because "name=" is joined straight on.
  ASSERT_TRUE(TmbWriteFile(file, "[" + std::string(e->name) + "]\n" + keys + "name=" + e->name + "\n"));
  int status = 5;
  e->LoadIni(file.c_str(), &status);
}

void VegTest::LookAlongZ() {
  MATRIX4 identity, projection;
  // This call also fills identity, which the next line reuses as the view.
  I3dSetWorldTransform(Mat4Identity(&identity));
  I3dSetViewTransform(&identity);
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.570796f, 1.0f, 1.0f, 10000.0f), 0);
  VECTOR3 eye(0, 0, 0);
  D3dSetEyePosition(&eye);
}
