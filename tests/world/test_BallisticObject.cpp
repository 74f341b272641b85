// The thrown object: its flight under acceleration, the floor that ends it
// (set by the creator, or the ground under its start when nobody set one),
// the tumble, and a world file's table.
#include <gtest/gtest.h>

#include <cmath>

#include "PlacedTestKit.h"
#include "SoundTestKit.h"
#include "Src/Ds2Sample.h"
#include "world/BallisticObject.h"

namespace {

class BallisticTest : public PlacedTest {
protected:
  // Returns the object unstarted and with no floor set, so that a test can still choose a floor or
  // leave it to Start.
  ENTBALLISTICOBJECT *Throw(float y, float vy, float ay) {
    auto *o = Make<ENTBALLISTICOBJECT>("BallisticObject");
    VECTOR3 pos(0, y, 0), v(0, vy, 0), a(0, ay, 0);
    o->SetPos(&pos);
    o->SetVelocity(&v);
    o->SetAcceleration(&a);
    return o;
  }
  // Frames of dt until the object is gone; -1 when it outlives them.
  int FramesToLand(ENTBALLISTICOBJECT *o, float dt, int most) {
    for (int i = 1; i <= most; ++i) {
      root->UpdateTree(dt);
      // The update may have destroyed the object, so this is asked before anything reads through
      // the pointer.
      if (!Alive(o))
        return i;
    }
    return -1;
  }
};

// With speed 1 and acceleration -2.5 the apex comes at 1 / 2.5 = 0.4 s, at height 1 / (2 * 2.5) =
// 0.2, and the object is back at 0 after 0.8 s. That is frame 80 of 0.01 s; since it must be below
// the floor to end, rounding may push it to frame 81.
TEST_F(BallisticTest, RisesFallsBackAndEndsBelowItsFloorAfterAbout0_8s) {
  ENTBALLISTICOBJECT *o = Throw(0, 1, -2.5f);
  o->SetFloorHeight(0);
  o->Start();
  float highest = 0;
  int frame = 0;
  while (Alive(o) && frame < 200) {
    // Read before the update, because the object may be gone after it.
    highest = std::max(highest, o->position.y);
    root->UpdateTree(0.01f);
    ++frame;
  }
  EXPECT_NEAR(highest, 0.2f, 1e-3f);  // the apex at 0.4 s
  EXPECT_GE(frame, 80);
  EXPECT_LE(frame, 81);
}

TEST_F(BallisticTest, FloorCases) {
  struct Case {
    const char *what;
    float y, vy, ay;
    bool setFloor;
    float floor, x;  // the ground under x is x / 2
    float dt;
    // The falling row, traced: at x = 4 the ground is at 2, and from 3.05 a fall of 0.1 per frame
    // gives 2.05 after 10 frames and 1.95 after 11, the first height below the floor. The 0.05
    // keeps the result from hanging on an exact tie.
    int frames;  // until gone; -1 still there after 100
  } cases[] = {
      {"a paused game changes nothing", 5, 3, -10, true, 0, 0, 0, -1},
      {"started below its floor", -1, 0, 0, true, 0, 0, 0.1f, 1},
      {"exactly at its floor survives", 0, 0, 0, true, 0, 0, 0.1f, -1},
      {"no floor given: the ground under it", 3.05f, 0, 0, false, 0, 4, 0.1f, -1},
      {"no floor given: falls to the ground", 3.05f, -1, 0, false, 0, 4, 0.1f, 11},
      {"no floor and no acceleration upward", 0, 1, 0, false, 0, 0, 0.1f, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    auto *terrain = Make<ENTBASE>("EntNull");
    // The terrain is in place before the object starts, because that is when a missing floor is
    // taken from the ground.
    terrain->SetName("Terrain");
    ENTBALLISTICOBJECT *o = Throw(c.y, c.vy, c.ay);
    o->position.x = c.x;
    if (c.setFloor)
      o->SetFloorHeight(c.floor);
    o->Start();
    const VECTOR3 before = o->position;
    EXPECT_EQ(FramesToLand(o, c.dt, 100), c.frames);
    if (Alive(o)) {
      // With a time step of 0 the height must be exactly what it was, not merely close to it.
      if (c.dt == 0) {
        EXPECT_EQ(o->position.y, before.y);
      }
      // A survivor would otherwise stay under the root and be updated along with the next case.
      o->DestroyTree();
    }
    terrain->DestroyTree();
  }
}

TEST_F(BallisticTest, TumblesFromTheGivenOrientationAndMovesWithItsVelocity) {
  ENTBALLISTICOBJECT *o = Throw(10, 0, 0);
  MATRIX4 turned;
  Mat4Identity(&turned);
  Mat4RotateY(&turned, 0.5f);
  turned.m[3][0] = 99;  // a translation in the given matrix is dropped
  o->SetTumbleMatrix(&turned);
  VECTOR3 spin(0, 1, 7), v(2, 0, 0);  // the z rate plays no part
  o->SetSpin(&spin);
  o->SetVelocity(&v);
  // Far below the flight at height 10, so landing can't end the object during the test.
  o->SetFloorHeight(-100);
  o->Start();
  EXPECT_FLOAT_EQ(o->visFactor, 20);
  root->UpdateTree(0.5f);
  MATRIX4 expect;
  Mat4Identity(&expect);
  // The given 0.5 plus a y rate of 1 over 0.5 s makes a turn of 1.0.
  Mat4RotateY(&expect, 1.0f);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(o->matrix.m[r][c], expect.m[r][c], 1e-5f) << r << c;
  // The fourth row holds the object's position: x is 2 * 0.5 = 1, so nothing is left of the 99.
  EXPECT_FLOAT_EQ(o->matrix.m[3][0], 1);
  EXPECT_FLOAT_EQ(o->matrix.m[3][1], 10);
  VECTOR3 out;
  o->GetVelocity(&out);
  EXPECT_FLOAT_EQ(out.x, 2);
}

TEST_F(BallisticTest, WorldFileTableAndModel) {
  WriteCube("Shell");
  auto *o = Make<ENTBALLISTICOBJECT>("BallisticObject");
  // Off for an object made in code. The file below doesn't mention it either, yet LoadIni turns it
  // on from the table's default.
  EXPECT_FALSE(o->agl);
  o->SetName("Case");
  std::string ini = data.File("w.ini");
  ASSERT_TRUE(TmbWriteFile(ini, std::string("[Case]\nmodelFile=Shell\npos=1,2,3\n")));
  int status = 0;
  o->LoadIni(ini.c_str(), &status);
  EXPECT_TRUE(o->agl);
  EXPECT_TRUE(o->clsnBox);
  // Null is accepted and clears the name to an empty string.
  o->SetModelFile(nullptr);
  EXPECT_STREQ(o->modelFile, "");
  o->SetModelFile("Shell");
  o->agl = 0;
  o->Start();
  ASSERT_NE(o->model, nullptr);
  EXPECT_EQ(o->Draw(), 1);
}

}  // namespace

namespace {

// A fixture of its own, because the landing test needs the sound base class to load a sample and
// count its voices.
class BallisticSoundTest : public SoundEntityTest {};

TEST_F(BallisticSoundTest, TheLandingSoundPlaysOnceAsTheObjectPassesItsFloor) {
  DS2SAMPLE *tink = LoadWav("tink.wav", 44100);
  ASSERT_NE(tink, nullptr);
  auto *shell = static_cast<ENTBALLISTICOBJECT *>(Make("BallisticObject", "Shell"));
  const VECTOR3 down(0, -10, 0);
  shell->SetVelocity(&down);
  shell->SetFloorHeight(-1);
  shell->SetLandingSample(tink);
  shell->Start();
  // Update is called directly, not through the tree, so its result can be read: 1 while the object
  // flies, 0 on the step that ends it.
  EXPECT_EQ(shell->Update(0.05f), 1);  // at -0.5: still above
  EXPECT_EQ(tink->voiceCount, 0);
  EXPECT_EQ(shell->Update(0.1f), 0);  // at -1.5: landed and gone
  EXPECT_EQ(tink->voiceCount, 1);
  tink->Release();
}

}  // namespace
