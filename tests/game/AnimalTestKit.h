// A world for animal tests, on whatever device the test made first: the
// engine, world and game classes registered with a scratch data folder that
// holds one generated species (the animal family's "Impala", its ".ini"
// listing only the enclosing, head and heart zones), the event root "Root"
// with "Last" under it, a straight path "Path" of three waypoints along +z
// (0, 20, 40), a player stand-in "Player" and a recorder of the game events
// sent. AnimalTest is the world on the recording device.
#pragma once

#include <gtest/gtest.h>

#include "Graphics/ImmediateFixture.h"
#include "game/EntAnimal1.h"
#include "support/TestSupport.h"

class ENTWPTPATH;

class AnimalWorld {
public:
  void Open(bool withSpecies = true);  // without: no model files (animals never started)
  void Close();

  // An animal of the record (model and files of the test species), on the
  // path at waypoint 0 (heading for waypoint 1), its player the stand-in,
  // in the state. Record 2: not the record the attack defence names after
  // a reset (0).
  ENTANIMAL1 *Spawn(int state, int record = 2);
  // The whole tree updated for that long in steps of dt.
  void Step(float seconds, float dt = 1.0f / 32);
  // Steps until the animal is in the state (true) or the time is up.
  bool StepUntil(ENTANIMAL1 *animal, int state, float limit, float dt = 1.0f / 32);
  static bool Alive(const ENTBASE *entity);
  int Events(int id) const;

  TmbTempDir data;
  ENTBASE *root = nullptr;
  ENTBASE *last = nullptr;
  ENTBASE *player = nullptr;
  ENTWPTPATH *path = nullptr;
};

// A world kit on the recording device: opened after the device, closed
// before it.
template <typename WORLD>
class ImmediateWorldTest : public ImmediateTest, public WORLD {
protected:
  void SetUp() override {
    ImmediateTest::SetUp();
    this->Open();
  }
  void TearDown() override {
    this->Close();
    ImmediateTest::TearDown();
  }
};

using AnimalTest = ImmediateWorldTest<AnimalWorld>;
