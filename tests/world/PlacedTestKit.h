// A fixture for the placed world classes: the recording device with the
// shared buffers and shaders, the particle-quad system, the engine classes
// and the placed classes registered with a scratch data folder, and a null
// root. A terrain is any entity named "Terrain"; its ground height is x / 2.
#pragma once

#include <string>

#include "Graphics/ImmediateFixture.h"
#include "entity/EntTree.h"
#include "support/TestSupport.h"

class ENTBASE;

class PlacedTest : public ImmediateTest {
protected:
  void SetUp() override;
  void TearDown() override;

  template <class T>
  T *Make(const char *className, ENTBASE *parent = nullptr) {
    ENTBASE *e = EntCreate(className, parent ? parent : root);
    EXPECT_NE(e, nullptr) << className;
    return static_cast<T *>(e);
  }
  // A two-unit cube model "<name>.md3" in the data folder.
  void WriteCube(const char *name);
  // Whether an entity of that address is still alive.
  static bool Alive(const void *entity);

  TmbTempDir data;
  ENTBASE *root = nullptr;
};
