#include "SkyTestKit.h"

#include "Graphics/I3dScene.h"
#include "Src/SlSys.h"
#include "entity/EntClass.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "entity/EntTypical.h"
#include "world/CamView.h"
#include "world/WorldClasses.h"

void SkyTest::SetUp() {
  ImmediateTest::SetUp();
  SlRandSetState(12345);
  ASSERT_EQ(EntClassRegistryStart(), 0);
  for (int i = 0; i < gEntEngineClassCount; ++i)
    ASSERT_EQ(EntCreateClass(gEntEngineClasses[i].proc, nullptr, 0), 0);
  for (int i = 0; i < gWorldClassCount; ++i)
    ASSERT_EQ(EntCreateClass(gWorldClasses[i].proc, dir.File("x").c_str(), 0), 0);
  ENTTYPICAL::ResetClass();
  root = EntCreate("EntNull", nullptr);
  ASSERT_NE(root, nullptr);
  root->SetName("Root");
  world = EntCreate("EntNull", root);
  ASSERT_NE(world, nullptr);
  world->SetName("World");
}

void SkyTest::TearDown() {
  if (root)
    root->DestroyTree();
  EntClassRegistryStop();
  ENTTYPICAL::ResetClass();
  SlRandSetState(1);
  ImmediateTest::TearDown();
}

ENTBASE *SkyTest::MakeEntity(const char *className, const char *name, ENTBASE *parent) {
  ENTBASE *e = EntCreate(className, parent ? parent : world);
  EXPECT_NE(e, nullptr) << className;
  if (e)
    e->SetName(name);
  return e;
}

void SkyTest::LookAt(const VECTOR3 &eye, const VECTOR3 &target) {
  MATRIX4 identity, view, projection;
  I3dSetWorldTransform(Mat4Identity(&identity));
  I3dSetViewTransform(CamLookAtView(&view, &eye, &target));
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.5707963f, 1, 0.1f, 5000), 0);
}
