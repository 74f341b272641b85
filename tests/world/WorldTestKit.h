// A world for entity tests on the recording device: the engine's and the
// world folder's classes registered (their data folder is dir), an entity
// named "Root", and helpers to make named entities under it. Restores the
// class services it touches.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Graphics/ImmediateFixture.h"
#include "Src/MathVec3.h"
#include "entity/EntBase.h"
#include "support/TestSupport.h"

class WorldTest : public ImmediateTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // A new entity of the class under parent (the root when null), named.
  ENTBASE *Make(const char *className, const char *name, ENTBASE *parent = nullptr);
  template <class T>
  T *MakeAs(const char *className, const char *name, ENTBASE *parent = nullptr) {
    return static_cast<T *>(Make(className, name, parent));
  }
  // A "WaypointGeneric" at pos.
  ENTBASE *MakePoint(const char *name, VECTOR3 pos, ENTBASE *parent = nullptr);
  // Loads a world file of that text under the root and starts what it made.
  void LoadWorld(const std::string &text);
  // A terrain stand-in named "Terrain" whose ground height is x / 2.
  void MakeSlopedGround();

  ENTBASE *root = nullptr;
  TmbTempDir dir;
};
