/*
 * Prepares an entity world for a test and offers helpers that fill it. SetUp registers the
 * engine's classes and then the world's before it creates the root, which Make uses when no parent
 * is given. TearDown destroys the tree while its classes are still registered, then clears the
 * terrain function that MakeSlopedGround may have set.
 */
#include "WorldTestKit.h"

#include "entity/EntClass.h"
#include "entity/EntClassTestKit.h"
#include "entity/EntTree.h"
#include "entity/EntClasses.h"
#include "entity/EntTypical.h"
#include "entity/EntWorldFile.h"
#include "world/WorldClasses.h"

namespace {

int SlopedHeight(ENTBASE *, const VECTOR3 *pos, float *out) {
  *out = pos->x / 2;
  return 0;
}

}  // namespace

void WorldTest::SetUp() {
  ImmediateTest::SetUp();
  ASSERT_NO_FATAL_FAILURE(EntTestStartClasses());
  ASSERT_NO_FATAL_FAILURE(EntTestAddClasses(gWorldClasses, gWorldClassCount, dir.Path().c_str()));
  ENTTYPICAL::ResetClass();
  root = EntCreate("EntNull", nullptr);
  ASSERT_NE(root, nullptr);
  root->SetName("Root");
}

void WorldTest::TearDown() {
  // Null when SetUp stopped at a failed assertion.
  if (root)
    root->DestroyTree();
  EntClassRegistryStop();
  EntSetTerrainHeightFn(nullptr);
  ENTTYPICAL::ResetClass();
  ImmediateTest::TearDown();
}

ENTBASE *WorldTest::Make(const char *className, const char *name, ENTBASE *parent) {
  return EntTestMake(className, name, parent ? parent : root);
}

ENTBASE *WorldTest::MakePoint(const char *name, VECTOR3 pos, ENTBASE *parent) {
  ENTBASE *point = Make("WaypointGeneric", name, parent);
  if (point) {
    // Set before Start, so that Start already runs with the final position.
    point->SetVector3("pos", pos.x, pos.y, pos.z);
    point->Start();
  }
  return point;
}

void WorldTest::MakeSlopedGround() {
  EntSetTerrainHeightFn(SlopedHeight);
  Make("EntNull", "Terrain");
}

void WorldTest::LoadWorld(const std::string &text) {
  const std::string path = dir.File("world.ini");
  ASSERT_TRUE(TmbWriteFile(path, text));
  EntLoader loader(100);
  loader.searchRoot = root;
  loader.defaultParent = root;
  // A file that can't be opened ends the load here, with nothing made or started.
  ASSERT_EQ(loader.SetFile(path.c_str()), 0);
  loader.Load(nullptr);
  // Starting comes after the whole file is loaded, so an entity can link to a sibling listed after
  // it.
  loader.StartAll();
}
