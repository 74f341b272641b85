/*
 * Prepares a repeatable scene for sky tests: the random state is fixed before any entity is
 * created, so values drawn from it repeat from run to run. Tests place entities through MakeEntity
 * and aim the camera with LookAt before drawing. The shared ENTTYPICAL state is reset on both
 * sides of a test.
 */
#include "SkyTestKit.h"

#include "Graphics/I3dScene.h"
#include "Src/SlSys.h"
#include "entity/EntClass.h"
#include "entity/EntClassTestKit.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "entity/EntTypical.h"
#include "world/CamView.h"
#include "world/WorldClasses.h"

void SkyTest::SetUp() {
  ImmediateTest::SetUp();
  SlRandSetState(12345);
  ASSERT_NO_FATAL_FAILURE(EntTestStartClasses());
  ASSERT_NO_FATAL_FAILURE(EntTestAddClasses(gWorldClasses, gWorldClassCount, dir.File("x").c_str()));
  ENTTYPICAL::ResetClass();
  root = EntCreate("EntNull", nullptr);
  ASSERT_NE(root, nullptr);
  root->SetName("Root");
  world = EntCreate("EntNull", root);
  ASSERT_NE(world, nullptr);
  world->SetName("World");
}

// The tree goes first, while its classes are still registered; destroying the root takes World
// with it.
void SkyTest::TearDown() {
  if (root)
    root->DestroyTree();
  EntClassRegistryStop();
  ENTTYPICAL::ResetClass();
  SlRandSetState(1);
  ImmediateTest::TearDown();
}

ENTBASE *SkyTest::MakeEntity(const char *className, const char *name, ENTBASE *parent) {
  return EntTestMake(className, name, parent ? parent : world);
}

// Sets all three transforms, so nothing carries over from an earlier call; the far plane at 5000
// leaves room for distant sky geometry.
void SkyTest::LookAt(const VECTOR3 &eye, const VECTOR3 &target) {
  MATRIX4 identity, view, projection;
  I3dSetWorldTransform(Mat4Identity(&identity));
  I3dSetViewTransform(CamLookAtView(&view, &eye, &target));
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.5707963f, 1, 0.1f, 5000), 0);
}
