// The environment entity on the recording device: fog and ambient above and
// under water, the projected texture and its matrix, the wind, and what the
// module state keeps after the entity goes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Graphics/EnvProjection.h"
#include "Graphics/GfxDeviceFixture.h"
#include "Graphics/I3dTexture2.h"
#include "Src/D3dTex.h"
#include "Src/Dx9KernelView.h"
#include "entity/EntClass.h"
#include "entity/EntTree.h"
#include "entity/EntWorldFile.h"
#include "platform/DdsFixture.h"
#include "support/TestSupport.h"
#include "world/EntEnvironment.h"
#include "world/WorldClasses.h"

// Keeps the device, texture system and entity classes alive around each test. The eye starts at
// height 50, above the default water surface at 10, so a test that wants to be under water has to
// lower it.
class EnvironmentTest : public GfxDeviceTest {
protected:
  void SetUp() override {
    GfxDeviceTest::SetUp();
    ASSERT_EQ(D3dTexInit(8), 0);
    ASSERT_EQ(EntClassRegistryStart(), 0);
    // The classes get the temporary directory as their path, which is where WriteTexture puts its
    // files.
    for (int i = 0; i < gWorldClassCount; ++i)
      ASSERT_EQ(EntCreateClass(gWorldClasses[i].proc, dir.Path().c_str(), 0), 0);
    Mat4Identity(&gDx9.view);
    D3dSetFarClip(1000);
    SetEye(50);
  }
  void TearDown() override {
    // Environments go first, while their classes and the texture system still exist. Null entries
    // are those a test already destroyed through Gone, or that could not be made.
    for (ENTENVIRONMENT *e : made)
      if (e)
        e->DestroyTree();
    EntClassRegistryStop();
    D3dTexShutdown();
    GfxDeviceTest::TearDown();
  }
  ENTENVIRONMENT *Make() {
    auto *e = static_cast<ENTENVIRONMENT *>(EntCreate("Environment", nullptr));
    EXPECT_NE(e, nullptr);
    made.push_back(e);
    return e;
  }
  // The entry is cleared before the entity is destroyed, so TearDown does not destroy it a second
  // time.
  void Gone(ENTENVIRONMENT *e) {
    for (ENTENVIRONMENT *&m : made)
      if (m == e)
        m = nullptr;
    e->DestroyTree();
  }
  void SetEye(float y) {
    VECTOR3 eye;
    eye.Set(0, y, 0);
    D3dSetEyePosition(&eye);
  }
  void WriteTexture(const std::string &name, uint32_t caps2 = 0) {
    // A non-zero caps2 makes a cube map with six faces. At 4 by 4 pixels DXT1 needs one 8-byte
    // block per face, so the data is 8 bytes for a flat texture and 48 for a cube.
    int faces = caps2 ? 6 : 1;
    auto bytes = DdsFile(4, 4, 1, kDdsFourCcDxt1, 0, std::vector<uint8_t>(8 * faces), caps2);
    ASSERT_TRUE(TmbWriteFile(dir.File(name), std::string(bytes.begin(), bytes.end())));
  }
  TmbTempDir dir;
  std::vector<ENTENVIRONMENT *> made;
};

TEST_F(EnvironmentTest, TheNewestLiveEnvironmentIsFoundAndStartsFromItsDefaults) {
  EXPECT_EQ(EnvGetEntity(), nullptr);
  EXPECT_EQ(EnvGetProjectedTexture(), nullptr);
  // Callers get a matrix even when there is no environment, but the texture is null then.
  EXPECT_NE(EnvGetProjectedTexMatrix(), nullptr);
  ENTENVIRONMENT *first = Make();
  ENTENVIRONMENT *second = Make();
  EXPECT_EQ(EnvGetEntity(), second);
  EXPECT_TRUE(second->TestFlag(EF_PASSABLE));
  EXPECT_STREQ(second->GetName(), "test");
  EXPECT_EQ(second->fogStart, 4);
  EXPECT_EQ(second->fogEnd, 5);
  EXPECT_EQ(second->windMag, 10);
  EXPECT_EQ(second->GetWaterElevation(), 10);
  Gone(second);
  // Destroying the newest environment brings the earlier one back, so the lookup does not simply
  // remember the last one made.
  EXPECT_EQ(EnvGetEntity(), first);
  Gone(first);
  EXPECT_EQ(EnvGetEntity(), nullptr);
}

TEST_F(EnvironmentTest, FogAndAmbientFollowTheEyeAgainstTheWaterSurface) {
  ENTENVIRONMENT *e = Make();
  e->fogEnd = 5000;  // beyond the far clip
  e->ambient[0] = 0.5f;
  e->uwAmbient[0] = 0.25f;
  e->uwFogEnable = false;
  ASSERT_EQ(e->Start(), 0);
  struct Case {
    float eye;
    bool under;
    uint32_t fogEnable;
    float fogStart, fogEnd, ambientRed;
  } cases[] = {
      {50, false, 1, 4, 1000, 0.5f},    // fog ends at the far clip
      {10, false, 1, 4, 1000, 0.5f},    // level with the surface is above it
      {9.5f, true, 0, -10, 20, 0.25f},  // under water, fog off by its own switch
  };
  for (const Case &c : cases) {
    // The eye is moved before Update, and the render state is read only after Draw, which is what
    // applies fog and ambient.
    SetEye(c.eye);
    EXPECT_EQ(e->Update(0.01f), 0);
    EXPECT_EQ(e->Draw(), 1);
    EXPECT_EQ(EnvIsUnderwater(), c.under) << c.eye;
    EXPECT_EQ(gDx9.cache.fogEnable, c.fogEnable) << c.eye;
    EXPECT_EQ(gDx9.cache.fogTableMode, static_cast<uint32_t>(D3DFOG_LINEAR));
    EXPECT_FLOAT_EQ(gDx9.cache.fogStart, c.fogStart) << c.eye;
    EXPECT_FLOAT_EQ(gDx9.cache.fogEnd, c.fogEnd) << c.eye;
    EXPECT_NEAR(gDx9.cache.ambientF[0], c.ambientRed, 0.01f) << c.eye;
  }

  // Without the draw class flag nothing is applied.
  ENTENVIRONMENT::statics.classFlags = ECF_DEFAULT & ~ECF_DRAW;
  SetEye(50);
  // Had Draw applied anything, the eye at 50 would have brought the fog end back to 1000. The 20
  // checked below is left over from the last underwater case.
  e->Update(0.01f);
  e->Draw();
  ENTENVIRONMENT::statics.classFlags = ECF_DEFAULT;
  EXPECT_FLOAT_EQ(gDx9.cache.fogEnd, 20);
}

TEST_F(EnvironmentTest, ProjectionTiltsScrollsAndTilesWorldPositions) {
  ENTENVIRONMENT *e = Make();
  e->cloudTile = 2;
  e->cloudURate = 1;
  e->cloudVRate = 3;
  ASSERT_EQ(e->Start(), 0);
  e->Update(0.5f);  // offsets u 0.5, v 1.5
  e->Draw();
  const MATRIX4 *m = EnvGetProjectedTexMatrix();
  ASSERT_EQ(m, EnvGetCloudMatrix());
  // The camera-space point (0, 1, 0) under an identity view.
  const float c = std::cos(1.0471973f), s = std::sin(1.0471973f);
  float out[4];
  // The point as a row vector is (0, 1, 0, 1), so multiplying it by the matrix is just the sum of
  // rows 1 and 3.
  for (int col = 0; col < 4; ++col)
    out[col] = m->m[1][col] + m->m[3][col];
  EXPECT_NEAR(out[0], 2 * 0.5f, 1e-5);
  // The tilt is 60 degrees and the offset is added before tiling, so the tile factor scales the
  // scroll too: 2 * (0.5 + 1.5) = 4.
  EXPECT_NEAR(out[1], 2 * (c + 1.5f), 1e-5);
  EXPECT_NEAR(out[2], 2 * s, 1e-5);
  EXPECT_NEAR(out[3], 1, 1e-5);
}

TEST_F(EnvironmentTest, WindSettlesIntoItsRangeAndDrivesTheForce) {
  ENTENVIRONMENT *e = Make();
  ASSERT_EQ(e->Start(), 0);
  // Zero, a negative number and NaN are all outside the range, and one Update must bring each of
  // them back. A NaN left in windMag would fail both comparisons below.
  for (float start : {10.0f, 0.0f, -3.0f, NAN}) {
    e->windMag = start;
    e->windDir = 11;
    e->Update(0.01f);
    ENVWIND wind;
    e->GetWind(&wind);
    EXPECT_GE(e->windMag, 1.1920929e-7f) << start;
    EXPECT_LE(e->windMag, 1.0f) << start;
    // A single update may turn the wind by half a circle at most.
    EXPECT_LE(std::fabs(e->windDir - 11), 3.141593f) << start;
    // The direction is measured from +z toward +x, and the force is five times the magnitude with
    // no vertical part.
    EXPECT_NEAR(wind.force.x, 5 * e->windMag * std::sin(e->windDir), 1e-5);
    EXPECT_EQ(wind.force.y, 0);
    EXPECT_NEAR(wind.force.z, 5 * e->windMag * std::cos(e->windDir), 1e-5);
    EXPECT_EQ(wind.marker, -1);
  }
  // The sine of an infinite angle is NaN, so a bad direction has to be replaced before the force
  // is worked out.
  for (float badDir : {NAN, INFINITY, -INFINITY}) {
    e->windDir = badDir;
    e->Update(0.01f);
    ENVWIND wind;
    e->GetWind(&wind);
    EXPECT_TRUE(std::isfinite(wind.force.x) && std::isfinite(wind.force.z)) << badDir;
    EXPECT_TRUE(std::isfinite(e->windDir)) << badDir;
  }
}

TEST_F(EnvironmentTest, CloudsAboveCausticsBelowAndNothingAfterDestroy) {
  WriteTexture("Sky.dds");
  WriteTexture("Caus000.dds");
  WriteTexture("Caus001.dds");
  WriteTexture("Cube.dds", kDdsCubeCaps2);
  ENTENVIRONMENT *e = Make();
  strcpy(e->cloudTexName, "Sky");
  // The caustic name is a prefix: frames are found as Caus000, Caus001 and so on, which gives the
  // count of 2 below.
  strcpy(e->causticTexName, "Caus");
  strcpy(e->environTexName, "Cube.dds");
  e->causticFrameRate = 10;
  ASSERT_EQ(e->Start(), 0);
  ASSERT_NE(e->cloudTexture, nullptr);
  ASSERT_EQ(e->causticFrames.count, 2);
  EXPECT_GE(EnvGetReflectionMap(), 0);

  e->Update(0.01f);
  EXPECT_EQ(EnvGetProjectedTexture(), e->cloudTexture);
  EXPECT_EQ(EnvGetProjectedTexMatrix(), EnvGetCloudMatrix());

  SetEye(0);
  // One frame step per update at most, wrapping at the count.
  std::vector<I3DTEXTURE2 *> shown;
  for (int i = 0; i < 3; ++i) {
    // At 10 frames per second a whole second is worth ten frames, yet each update moves on by one.
    // The frames advance above water too, so the first update has already reached frame 1 and
    // these three show 0, 1 and 0.
    e->Update(1.0f);
    shown.push_back(EnvGetProjectedTexture());
  }
  EXPECT_EQ(EnvGetProjectedTexMatrix(), EnvGetCausticMatrix());
  EXPECT_EQ(shown[0], e->causticFrames.GetTexture(0));  // the Update above stepped once
  EXPECT_EQ(shown[1], e->causticFrames.GetTexture(1));
  EXPECT_EQ(shown[2], e->causticFrames.GetTexture(0));

  Gone(e);
  EXPECT_EQ(EnvGetProjectedTexture(), nullptr);
  EXPECT_EQ(EnvGetReflectionMap(), -1);  // the released slot may be reused
  EXPECT_TRUE(EnvIsUnderwater());        // the flag outlives the entity
  // The underwater flag is module state and would carry over into the next test, so it is cleared
  // by hand.
  EnvSetUnderwater(false);
}

TEST_F(EnvironmentTest, MissingFilesLeaveNothingProjectedUnderWater) {
  ENTENVIRONMENT *e = Make();
  strcpy(e->causticTexName, "Nothing");
  strcpy(e->environTexName, "NoCube");
  // Start still returns 0 when no caustic or cube map file is found. The lack shows only as a null
  // texture and a reflection index of -1.
  ASSERT_EQ(e->Start(), 0);
  EXPECT_EQ(EnvGetReflectionMap(), -1);
  SetEye(0);
  e->Update(0.1f);
  EXPECT_EQ(EnvGetProjectedTexture(), nullptr);
  EXPECT_EQ(EnvGetProjectedTexMatrix(), EnvGetCausticMatrix());
  EnvSetUnderwater(false);
}

// A damaged world file, through the world-file loader: non-finite rates and
// tiles are refused and a caustic frame rate of 0 holds the frame.
TEST_F(EnvironmentTest, NonFiniteWorldFileValuesAreRefusedAndFrameRateZeroHoldsTheFrame) {
  WriteTexture("Caus000.dds");
  WriteTexture("Caus001.dds");
  const std::string world = dir.File("damaged.ini");
  ASSERT_TRUE(TmbWriteFile(world, "[Entities]\nEnvironment Environment\n[Environment]\n"
                                  "causticTexName=Caus\ncloudURate=nan\ncloudVRate=inf\n"
                                  "cloudTile=-inf\ncausticTile=nan\ncausticURate=1e99\n"
                                  "causticVRate=-nan\ncausticFrameRate=0\n"));
  {
    EntLoader loader(4);
    ASSERT_EQ(loader.SetFile(world.c_str()), 0);
    ASSERT_EQ(loader.Load(nullptr), 1);
    ASSERT_EQ(loader.StartAll(), 1);
  }
  ENTENVIRONMENT *e = EnvGetEntity();
  ASSERT_NE(e, nullptr);
  // The loader created this entity, not Make, so it is added to the list by hand for TearDown to
  // destroy.
  made.push_back(e);
  ASSERT_EQ(e->causticFrames.count, 2);
  SetEye(0);
  auto finiteMatrix = [](const MATRIX4 *m) {
    for (const auto &row : m->m)
      for (float v : row)
        if (!std::isfinite(v))
          return false;
    return true;
  };
  for (float frameRate : {0.0f, -5.0f, NAN, INFINITY}) {
    // Setting the fields directly bypasses the world file's checks, so Update and Draw have to
    // cope with these values themselves.
    e->causticFrameRate = frameRate;  // as a script may set it
    e->causticTile = frameRate;
    for (int i = 0; i < 3; ++i) {
      e->Update(1.0f);
      // Three updates of a full second would have moved a running animation on, so frame 0 each
      // time means the step was held.
      EXPECT_EQ(EnvGetProjectedTexture(), e->causticFrames.GetTexture(0)) << frameRate;
    }
    e->Draw();
    EXPECT_TRUE(finiteMatrix(EnvGetCloudMatrix())) << frameRate;
    EXPECT_TRUE(finiteMatrix(EnvGetCausticMatrix())) << frameRate;
  }
  e->causticFrameRate = 1;
  // At one frame per second, 1.5 s is enough for one step, from frame 0 to frame 1. The bad rates
  // before it left nothing behind that blocks the animation.
  e->Update(1.5f);
  EXPECT_EQ(EnvGetProjectedTexture(), e->causticFrames.GetTexture(1));  // animates again
  EnvSetUnderwater(false);
}
