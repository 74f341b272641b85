// The recording device with the shared buffers and built-in shaders, every
// engine and world class registered with a scratch data folder, and a tree
// "Root" > "World" to place entities in. The random generator starts from a
// fixed state and is put back afterwards.
#pragma once

#include <string>

#include "Graphics/ImmediateFixture.h"
#include "entity/EntBase.h"
#include "support/TestSupport.h"

class SkyTest : public ImmediateTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A new entity of the class under parent (World when null), named.
  template <class T>
  T *Make(const char *className, const char *name, ENTBASE *parent = nullptr) {
    return static_cast<T *>(MakeEntity(className, name, parent));
  }
  ENTBASE *MakeEntity(const char *className, const char *name, ENTBASE *parent);
  // Identity world, the view from eye toward target, a 90 degree perspective.
  void LookAt(const VECTOR3 &eye, const VECTOR3 &target);

  TmbTempDir dir;
  ENTBASE *root = nullptr;
  ENTBASE *world = nullptr;
};
