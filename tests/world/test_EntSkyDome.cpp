// The sky dome on the recording device: the baked colours of its mesh (sky
// gradient, sun glow, ground), the draw under the class draw flag with the
// fog state kept, and copying the fog colour from an Environment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Graphics/GlScreen.h"
#include "Graphics/ImmediateFixture.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dMesh.h"
#include "Src/Dx9KernelView.h"
#include "Graphics/I3dState.h"
#include "entity/EntClass.h"
#include "entity/EntClassTestKit.h"
#include "entity/EntClasses.h"
#include "entity/EntNull.h"
#include "entity/EntTree.h"
#include "world/EntEnvironment.h"
#include "world/CamView.h"
#include "world/EntSkyDome.h"
#include "world/EntTimeOfDay.h"

namespace {

// Four strong, distinct colours in 0xAARRGGBB order, so a vertex baked from the wrong one stands
// out: blue sky, red fog, yellow sun, green ground.
const uint32_t kSky = 0xFF0000FF, kFog = 0xFFFF0000, kSun = 0xFFFFFF00, kGround = 0xFF00FF00;
// The angle between two rings: an eighth of a quarter turn, 11.25 degrees, so ring 4 stands at 45.
const float kRingStep = 1.570796f / 8;

// Must match the recorded vertex layout, because Drawn casts the raw data to it. With 16 vertices
// to a ring, ring r and segment j sit at index 16 * r + j; index 128 is the top and 129 the ground
// vertex.
struct DomeVertex {
  float x, y, z;
  uint32_t colour;
};
static_assert(sizeof(DomeVertex) == 16, "position and diffuse");

class SkyDome : public ImmediateTest {
protected:
  void SetUp() override {
    ImmediateTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(EntTestStartClasses({EcEnvironment, EcSkyDome}));
    ENTTYPICAL::ResetClass();
    root = EntCreate("EntNull", nullptr);
    ASSERT_NE(root, nullptr);
    dome = static_cast<ENTSKYDOME *>(EntCreate("SkyDome", root));
    ASSERT_NE(dome, nullptr);
    // Colours are baked into the vertices, so a test calls Refresh after its edits and before
    // Drawn.
    dome->skyColor = kSky;
    dome->fogColor = kFog;
    dome->sunColor = kSun;
    dome->groundColor = kGround;
  }
  void TearDown() override {
    // root stays null when SetUp stops early, and gtest runs TearDown even then. The tree takes
    // the dome with it and goes before the class registry stops.
    if (root)
      root->DestroyTree();
    EntClassRegistryStop();
    ImmediateTest::TearDown();
  }
  // The mesh as the device saw it.
  const DomeVertex *Drawn() {
    // Drops earlier draws so that draws[0] is this one. Any count other than one gives null, so
    // callers assert on the pointer before they read vertices.
    record->draws.clear();
    EXPECT_EQ(dome->Draw(), 0);
    if (record->draws.size() != 1u)
      return nullptr;
    const Dx9Draw &d = record->draws[0];
    // Seven bands of 32 triangles between the eight rings make 224; 16 up to the top and 16 for
    // the ground bring it to 256.
    EXPECT_EQ(d.primCount, 256u);
    EXPECT_EQ(d.stride, sizeof(DomeVertex));
    return reinterpret_cast<const DomeVertex *>(d.vertices);
  }

  ENTBASE *root = nullptr;
  ENTSKYDOME *dome = nullptr;
};

// Init overwrites the colours from SetUp and leaves the mesh unbuilt. Two steps of 2 s turn the
// pitch by -1 * 2 * 2 = -4, past half a turn, so the angle is not wrapped.
TEST_F(SkyDome, InitColoursAndTurning) {
  dome->Init(dome->node);
  EXPECT_EQ(dome->skyColor, 0xFF223B7Bu);
  EXPECT_EQ(dome->fogColor, 0xFFAEC3DEu);
  EXPECT_EQ(dome->sunColor, 0xFFFFFF8Fu);
  EXPECT_EQ(dome->groundColor, 0xFF7F7F7Fu);
  EXPECT_FLOAT_EQ(dome->sunElevation, 0.5235987f);
  EXPECT_FLOAT_EQ(dome->yOffset, 96);
  EXPECT_EQ(dome->mesh, nullptr);
  dome->yawRate = 0.5f;
  dome->pitchRate = -1;
  dome->Update(2);
  dome->Update(2);
  EXPECT_FLOAT_EQ(dome->yaw, 2);
  EXPECT_FLOAT_EQ(dome->pitch, -4);
}

TEST_F(SkyDome, GradientFromFogToSkyAndTheGround) {
  dome->sunElevation = -1.570796f;  // midnight: nothing glows
  dome->Refresh();
  const DomeVertex *v = Drawn();
  ASSERT_NE(v, nullptr);
  for (int ring = 0; ring < 8; ++ring) {
    // The blend runs from the horizon to 45 degrees: rings 1 to 3 take 0.25, 0.5 and 0.75 of the
    // sky colour, and from ring 4 up it is pure sky.
    uint32_t want = ring == 0   ? kFog
                    : ring >= 4 ? kSky
                                : D3dLerpArgb(kFog, kSky, ring * kRingStep / 0.785398f);
    for (int j = 0; j < 16; ++j)
      ASSERT_EQ(v[16 * ring + j].colour, want) << "ring " << ring << " segment " << j;
  }
  EXPECT_EQ(v[128].colour, kSky) << "the top takes ring 7's colour";
  EXPECT_FLOAT_EQ(v[128].y, 1);
  EXPECT_EQ(v[129].colour, kGround);
  EXPECT_FLOAT_EQ(v[129].y, 0);
  EXPECT_NEAR(v[16 * 3 + 4].x, std::cos(3 * kRingStep), 1e-5f) << "heading 90 degrees lies on +x";
}

TEST_F(SkyDome, SunGlowsOnTheVertexItSitsOnButNeverOnTheHorizon) {
  // Heading 0 of the dome points along +z: azimuth pi / 2 there.
  dome->sunAzimuth = 1.570796f;
  // This height is ring 2, so the sun sits on index 32, segment 0. Index 40 is segment 8, half a
  // turn away.
  dome->sunElevation = 2 * kRingStep;
  dome->Refresh();
  const DomeVertex *v = Drawn();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v[32].colour, kSun);
  EXPECT_NE(v[40].colour, kSun) << "the far side of the ring";

  dome->sunElevation = 0;  // on the horizon, right on vertex 0
  dome->Refresh();
  v = Drawn();
  ASSERT_NE(v, nullptr);
  for (int j = 0; j < 16; ++j)
    ASSERT_EQ(v[j].colour, kFog) << j;
  EXPECT_NE(v[16].colour, D3dLerpArgb(kFog, kSky, kRingStep / 0.785398f)) << "ring 1 glows";
}

TEST_F(SkyDome, DrawsOnlyWithTheClassDrawFlagAndKeepsTheFogState) {
  dome->SetVector3("pos", 10, 20, 30);
  dome->yOffset = 96;
  dome->Refresh();
  // Switched on first, so a draw that left the fog off would fail the check below. Forget then
  // limits the counts to what the draw itself sets.
  I3dSetFogEnable(1);
  record->Forget();
  ASSERT_NE(Drawn(), nullptr);
  EXPECT_EQ(gDx9.cache.fogEnable, 1u);
  EXPECT_GE(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_ZFUNC, D3DCMP_ALWAYS), 1)
      << "drawn with the sky dome pass";
  MATRIX4 world;
  D3dGetWorldMatrix(&world);
  // The mesh has radius 1, so this scale is the dome's radius in world units. The last row holds
  // the translation, with yOffset sinking the dome: 20 - 96 = -76.
  EXPECT_FLOAT_EQ(world.m[0][0], 1200);
  EXPECT_FLOAT_EQ(world.m[3][0], 10);
  EXPECT_FLOAT_EQ(world.m[3][1], 20 - 96);
  EXPECT_FLOAT_EQ(world.m[3][2], 30);

  // classFlags is static and shared by all sky domes, so it is put back at once. The check in
  // between is an EXPECT, which cannot leave the test before that.
  ENTSKYDOME::statics.classFlags = ECF_DEFAULT & ~ECF_DRAW;
  record->draws.clear();
  EXPECT_EQ(dome->Draw(), 1);
  ENTSKYDOME::statics.classFlags = ECF_DEFAULT;
  EXPECT_TRUE(record->draws.empty());
}

TEST_F(SkyDome, CopiesTheFogColourOfTheEnvironment) {
  EXPECT_EQ(dome->CopyFogFromEnvironment(), -1);
  EXPECT_EQ(dome->fogColor, kFog) << "no environment: unchanged";
  auto *env = static_cast<ENTENVIRONMENT *>(EntCreate("Environment", root));
  ASSERT_NE(env, nullptr);
  // Each channel is held to 0..1, scaled by 255 and cut off: 0.5 gives 127.5 and so 0x7F, -3 gives
  // 0.
  env->fogClr[0] = 1;
  env->fogClr[1] = 0.5f;
  env->fogClr[2] = -3;  // damaged: held to the range
  EXPECT_EQ(dome->CopyFogFromEnvironment(), 0);
  EXPECT_EQ(dome->fogColor, 0xFFFF7F00u);
}

// On GL: with the time of day driving both, the dome's horizon shows the
// environment's fog colour, and higher up it turns to the sky colour.
TEST(SkyDomeGl, TheHorizonShowsTheFogColour) {
  constexpr int kSize = 64;
  auto screen = std::make_unique<GlScreen>(kSize);
  ASSERT_TRUE(screen->ready);
  ASSERT_EQ(EntClassRegistryStart(), 0);
  for (EntClassProc proc : {EcNull, EcEnvironment, EcSkyDome, EcTimeOfDay})
    ASSERT_EQ(EntCreateClass(proc, nullptr, 0), 0);
  ENTBASE *root = EntCreate("EntNull", nullptr);
  auto *env = static_cast<ENTENVIRONMENT *>(EntCreate("Environment", root));
  auto *dome = static_cast<ENTSKYDOME *>(EntCreate("SkyDome", root));
  auto *clock = static_cast<ENTTIMEOFDAY *>(EntCreate("TimeOfDay", root));
  env->SetName("Environment");
  dome->SetName("SkyDome");
  dome->yOffset = 0;
  // All keys get the same colours, so blending between keys cannot change them, whatever the time.
  for (TODKEY &k : clock->keys) {
    const float fog[3] = {0.8f, 0.4f, 0.2f}, ambient[3] = {0.1f, 0.2f, 0.45f};
    memcpy(k.fog, fog, sizeof fog);
    memcpy(k.ambient, ambient, sizeof ambient);
  }
  clock->time = 0.9f;  // the sun below the horizon: no glow
  clock->Start();
  clock->Refresh();
  I3dSetClearColor(0, 0, 0);
  I3dSetClearDepth(1);  // as the world's Clear does: the sky draws at the far depth
  I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
  MATRIX4 view, projection;
  // Equal heights make the view level, which puts the horizon between pixel rows 31 and 32.
  VECTOR3 eye(0, 0.01f, 0), ahead(0, 0.01f, 1);
  I3dSetViewTransform(CamLookAtView(&view, &eye, &ahead));
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.5707963f, 1, 0.1f, 5000), 0);
  EXPECT_EQ(dome->Draw(), 0);
  auto near = [](uint32_t pixel, const float *rgb, int tolerance) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(static_cast<int>((pixel >> (16 - 8 * c)) & 0xFF) - static_cast<int>(rgb[c] * 255)) > tolerance)
        return false;
    return true;
  };
  uint32_t horizon = D3dReadBackBufferPixel(kSize / 2, kSize / 2 - 1);
  EXPECT_TRUE(near(horizon, env->fogClr, 8)) << std::hex << horizon;
  const float sky[3] = {0.15f, 0.3f, 0.9f};  // ambient x (1.5, 1.5, 2)
  uint32_t high = D3dReadBackBufferPixel(kSize / 2, 2);  // some 44 degrees up
  // The view reaches 45 degrees up, where the blend ends. This row lies just short of it and keeps
  // a trace of fog, hence the wider tolerance.
  EXPECT_TRUE(near(high, sky, 20)) << std::hex << high;
  EXPECT_FALSE(near(high, env->fogClr, 60)) << std::hex << high;
  root->DestroyTree();
  EntClassRegistryStop();
}

}  // namespace
