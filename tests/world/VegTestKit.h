// Vegetation fixtures: the recording device with the shared buffers and the
// built-in shaders, the engine and vegetation classes registered over a
// scratch data folder, a null root "Root" holding a "Terrain" (ground
// height x / 2) and a "Last", a camera at the origin looking along +z, and
// plant models written by the project's own writer.
#pragma once

#include <string>

#include "Graphics/ImmediateFixture.h"
#include "support/TestSupport.h"

class ENTBASE;

class VegTest : public ImmediateTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A model of `triangles` separate triangles (3 vertices each) inside a
  // unit card standing on y = 0, saved as name + ".md3" in the data folder.
  void WriteModel(const std::string &name, int triangles);
  // A world-file section for the entity, read through its property table.
  void LoadSection(ENTBASE *e, const std::string &keys);
  // Eye at (0, 0, 0) looking along +z, 90 degrees, far 10000.
  void LookAlongZ();
  int Draws() const { return static_cast<int>(record->draws.size()); }

  TmbTempDir dir;
  ENTBASE *root = nullptr;
  ENTBASE *terrain = nullptr;
  ENTBASE *last = nullptr;
};
