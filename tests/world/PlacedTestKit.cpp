/*
 * Sets up entity tests on the recording device, with a made-up ground height in place of real
 * terrain. The height function is installed globally, so TearDown removes it again for the tests
 * that follow.
 */
#include "PlacedTestKit.h"

#include "Graphics/I3dParticles.h"
#include "Graphics/Mdl3TestModel.h"
#include "entity/EntClass.h"
#include "entity/EntClassTestKit.h"
#include "entity/EntClasses.h"
#include "entity/EntLive.h"
#include "entity/EntTypical.h"
#include "world/WorldClasses.h"

namespace {
// Ground that slopes along x makes a wrong position show up as a wrong height: x = 10 gives 5. The
// 0 returned reports success.
int GroundHalfX(ENTBASE *, const VECTOR3 *pos, float *out) {
  *out = pos->x / 2;
  return 0;
}
}  // namespace

void PlacedTest::SetUp() {
  ImmediateTest::SetUp();
  ASSERT_EQ(I3dParticlesInit(3000, 50), 0);
  I3dParticlesSetCulling(0);
  ASSERT_NO_FATAL_FAILURE(EntTestStartClasses());
  ASSERT_NO_FATAL_FAILURE(EntTestAddClasses(gWorldClasses, gWorldClassCount, data.Path().c_str()));
  EntSetTerrainHeightFn(GroundHalfX);
  root = EntCreate("EntNull", nullptr);
  ASSERT_NE(root, nullptr);
  root->SetName("Root");
}

void PlacedTest::TearDown() {
  if (root)
    root->DestroyTree();
  EntResetClasses();
  EntClassRegistryStop();
  EntSetTerrainHeightFn(nullptr);
  I3dParticlesShutdown();
  ImmediateTest::TearDown();
}

// Only one square is added as geometry; the bounds are set by hand to span -1 to 1 on each axis.
void PlacedTest::WriteCube(const char *name) {
  Mdl3TestModel b;
  int node = b.AddNode("Root", -1);
  b.AddSquareFacingMinusZ(node, 1, -1);
  b.Node(node).boundMin.Set(-1, -1, -1);
  b.Node(node).boundMax.Set(1, 1, 1);
  ASSERT_EQ(Mdl3Write(b.Finish(), data.File(std::string(name) + ".md3").c_str()), 0);
}

// Looks the address up among the live entities, so a test can pass a pointer to an entity that may
// already be destroyed.
bool PlacedTest::Alive(const void *entity) { return EntLiveFind(entity) != nullptr; }
