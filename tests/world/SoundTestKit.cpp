/*
 * Opens the sound layer before registering the classes and closes it last, so entities live
 * entirely within its lifetime.
 */
#include "SoundTestKit.h"

#include "entity/EntClass.h"
#include "entity/EntClassTestKit.h"
#include "entity/EntNull.h"
#include "entity/EntTree.h"
#include "support/TestSupport.h"
#include "world/WorldClasses.h"

void SoundEntityTest::SetUp() {
  Ds2Fixture::SetUp();
  ASSERT_EQ(EntClassRegistryStart(), 0);
  // The root is an EntNull, so this class must be registered as well as the world classes.
  ASSERT_EQ(EntCreateClass(EcNull, nullptr, 0), 0);
  for (int i = 0; i < gWorldClassCount; ++i)
    ASSERT_EQ(EntCreateClass(gWorldClasses[i].proc, dir.Path().c_str(), 0), 0);
  root = EntCreate("EntNull", nullptr);
  ASSERT_NE(root, nullptr);
  root->SetName("Root");
}

void SoundEntityTest::TearDown() {
  if (root)
    root->DestroyTree();
  EntClassRegistryStop();
  Ds2Fixture::TearDown();
}

ENTBASE *SoundEntityTest::Make(const char *className, const char *name, ENTBASE *parent) {
  return EntTestMake(className, name, parent ? parent : root);
}

// A failed write is recorded as a test failure, but the path is returned all the same.
std::string SoundEntityTest::WriteSong(const std::string &name) {
  std::string path = dir.File(name);
  EXPECT_TRUE(TmbWriteFile(path, Ds2TestOgg(1, 22050, 22050, 440.0f)));
  return path;
}
