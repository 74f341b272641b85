// The sun and its lens flare: the sun's place on its sphere and the kernel
// light it drives, the glare when the view looks into it (cosine 0.97), the
// flare made at Start and destroyed with the sun, the flare sprites along
// the line through the screen centre, hidden under water; on GL, the disc
// lands bright where the sun projects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Graphics/EnvProjection.h"
#include "Graphics/GlScreen.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Src/Dx9KernelLights.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dViewport.h"
#include "SkyTestKit.h"
#include "entity/EntClass.h"
#include "entity/EntClassTestKit.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "world/CamView.h"
#include "world/EntLensFlare.h"
#include "world/EntSun.h"
#include "world/WorldClasses.h"

namespace {

const float kPi = 3.14159265f;

class Sun : public SkyTest {
protected:
  void SetUp() override {
    SkyTest::SetUp();
    sun = Make<ENTSUN>("Sun", "Sun");
    ASSERT_NE(sun, nullptr);
  }
  ENTSUN *sun = nullptr;
};

// The position is center + 2000 * (cos e * cos a, sin e, cos e * sin a) for azimuth a and
// elevation e, so azimuth 0 lies on +x and a quarter turn on +z. The rates add to the angles over
// time: 0.25 for 2 s turns the heading by 0.5 radians.
TEST_F(Sun, PlacedOnItsSphereByHeadingElevationAndRatesWithItsLight) {
  struct Case {
    VECTOR3 center;
    float azimuth, elevation, yawRate, pitchRate, dt;
    VECTOR3 want;
  } cases[] = {
      {{0, 0, 0}, 0, 0, 0, 0, 0, {2000, 0, 0}},
      {{0, 0, 0}, kPi / 2, 0, 0, 0, 0, {0, 0, 2000}},
      {{10, 20, 30}, 0, kPi / 2, 0, 0, 0, {10, 2020, 30}},
      {{0, 0, 0}, 0, 0, 0.25f, 0, 2, {2000 * std::cos(0.5f), 0, 2000 * std::sin(0.5f)}},
      {{0, 0, 0}, kPi, 0, 0, kPi / 8, 2, {-2000 * std::cos(kPi / 4), 2000 * std::sin(kPi / 4), 0}},
  };
  for (const Case &c : cases) {
    sun->center = c.center;
    sun->azimuth = c.azimuth;
    sun->elevation = c.elevation;
    sun->yawRate = c.yawRate;
    sun->pitchRate = c.pitchRate;
    // Update adds the rates into these offsets, so without the reset each case would begin where
    // the last one ended.
    sun->headingOffset = sun->elevationOffset = 0;
    sun->lightColor[0] = 0.5f;
    sun->Update(c.dt);
    EXPECT_NEAR(sun->position.x, c.want.x, 0.05f) << c.azimuth;
    EXPECT_NEAR(sun->position.y, c.want.y, 0.05f) << c.azimuth;
    EXPECT_NEAR(sun->position.z, c.want.z, 0.05f) << c.azimuth;
    ASSERT_GE(sun->lightIndex, 0);
    const DX9LIGHT &light = gDx9.lights[sun->lightIndex];
    EXPECT_EQ(light.type, 3);
    EXPECT_FLOAT_EQ(light.diffuse[0], 0.5f);
    VECTOR3 toCentre;
    // The light shines from the sun towards the centre. For the sun straight overhead at (10,
    // 2020, 30) that is (0, -1, 0).
    Vec3Sub(&c.center, &c.want, &toCentre);
    Vec3Normalize(&toCentre);
    EXPECT_NEAR(light.direction[0], toCentre.x, 1e-4f);
    EXPECT_NEAR(light.direction[1], toCentre.y, 1e-4f);
    EXPECT_NEAR(light.direction[2], toCentre.z, 1e-4f);
  }
  // Kept in a local because the slot is checked after the sun itself is gone.
  int index = sun->lightIndex;
  sun->DestroyTree();
  sun = nullptr;
  EXPECT_EQ(gDx9.lights[index].inUse, 0) << "the light goes back with the sun";
}

TEST_F(Sun, GlareRisesOnlyWithinTheThresholdAngleAndFades) {
  struct Target {
    // d is the cosine of the angle between view and sun. The target rises in a straight line from
    // 0 at 0.97 to 255 at 1, so halfway, at 0.985, it is 127.5.
    float d, glare;
  } targets[] = {{0.5f, 0}, {0.97f, 0}, {0.985f, 127.5f}, {1, 255}};
  for (const Target &t : targets)
    EXPECT_NEAR(SunGlareTarget(t.d), t.glare, 0.05f) << t.d;

  sun->azimuth = kPi / 2;  // along +z
  sun->elevation = 0.3f;
  sun->glareDecayRate = 0.5f;
  sun->Start();
  sun->Refresh();
  // About 0.246 radians, or 14 degrees. The looks 0.01 to either side of it pin down the edge.
  const float threshold = std::acos(0.97f);
  struct Look {
    float offAxis;  // radians between the view and the sun
    bool glare;
  } looks[] = {{0, true}, {threshold - 0.01f, true}, {threshold + 0.01f, false}, {kPi, false}};
  for (const Look &l : looks) {
    // Cleared for each look, since the glare fades over time and an earlier one would hide a view
    // that raises none.
    sun->glare = 0;
    // The view tilts up from the sun's own elevation in the plane of +z, so the angle between the
    // two is exactly offAxis.
    float e = 0.3f + l.offAxis;
    VECTOR3 eye(0, 0, 0), target(0, std::sin(e), std::cos(e));
    LookAt(eye, target);
    record->draws.clear();
    EXPECT_EQ(sun->DrawPost(), 0);
    EXPECT_EQ(sun->glare > 0, l.glare) << l.offAxis;
    EXPECT_EQ(record->draws.size(), l.glare ? 1u : 0u) << "one screen quad while glaring";
  }
  // At a rate of 0.5, one second takes half of the full 255 away, leaving 127.5.
  sun->glare = 255;
  sun->Update(1);
  EXPECT_NEAR(sun->glare, 255 - 0.5f * 255, 0.01f);
  sun->glareDecayRate = 0;
  sun->Update(0.01f);
  EXPECT_EQ(sun->glare, 0) << "no decay rate: the glare follows the view";
}

TEST_F(Sun, MakesItsFlareUnderTheWorldAndTakesItAlong) {
  sun->Start();
  ENTLENSFLARE *flare = sun->GetFlare();
  ASSERT_NE(flare, nullptr);
  // The flare is the sun's sibling, not its child, so destroying the sun's tree would not reach it
  // by itself; the sun has to remove it.
  EXPECT_EQ(flare->GetParent(), world);
  EXPECT_STREQ(flare->GetName(), "Lens halos");
  EXPECT_FLOAT_EQ(flare->masterScale, 2);
  sun->Start();
  EXPECT_EQ(sun->GetFlare(), flare) << "a second Start keeps the flare";

  struct Height {
    float elevation;
    bool halos, shown;
  } heights[] = {{0.5f, true, true}, {0.08f, true, false}, {0.5f, false, false}};
  for (const Height &h : heights) {
    sun->elevation = h.elevation;
    sun->drawHalos = h.halos;
    sun->Refresh();
    EXPECT_EQ(flare->TestFlag(EF_VISIBLE), h.shown) << h.elevation;
    if (h.shown) {
      // The flare has no place of its own: Refresh hands it the sun's position.
      EXPECT_FLOAT_EQ(flare->source.y, sun->position.y);
    }
  }

  sun->DestroyTree();
  sun = nullptr;
  EXPECT_EQ(root->FindName("Lens halos"), nullptr);
  EntNodeReleaseDead(root->GetNode());
}

TEST_F(Sun, AFlareDestroyedFirstIsForgotten) {
  // When an entity of this name exists, the flare goes under it and not under the world. Here that
  // lets the flare be destroyed ahead of its sun.
  ENTBASE *last = Make<ENTBASE>("EntNull", "VeryLast", root);
  sun->Start();
  ASSERT_NE(sun->GetFlare(), nullptr);
  EXPECT_EQ(sun->GetFlare()->GetParent(), last);
  last->DestroyTree();
  // The sun must not keep a pointer to the dead flare, because the Refresh and DestroyTree below
  // would use it.
  EXPECT_EQ(sun->GetFlare(), nullptr);
  sun->Refresh();
  sun->DestroyTree();
  sun = nullptr;
}

// The old alpha 0xAB is replaced and the colour bits stay. Converting NaN or a value out of range
// to an integer is undefined in C++, so the alpha has to be held to 0..1 first; NaN counts as 0.
TEST(LensFlareAlpha, SaturatesInsteadOfWrapping) {
  struct Case {
    float alpha;
    uint32_t want;
  } cases[] = {{0, 0x00123456u}, {0.5f, 0x7F123456u}, {1, 0xFF123456u}, {2, 0xFF123456u},
               {-3, 0x00123456u}, {NAN, 0x00123456u}};
  for (const Case &c : cases)
    EXPECT_EQ(LensFlareWithAlpha(0xAB123456u, c.alpha), c.want) << c.alpha;
}

class LensFlare : public SkyTest {
protected:
  void SetUp() override {
    SkyTest::SetUp();
    flare = Make<ENTLENSFLARE>("LensFlare", "flare");
    ASSERT_NE(flare, nullptr);
    flare->Start();
    // Identity view and projection: the source's x and y are its screen place.
    MATRIX4 identity;
    Mat4Identity(&identity);
    I3dSetWorldTransform(&identity);
    I3dSetViewTransform(&identity);
    I3dSetProjectionTransform(&identity, 0);
  }
  void TearDown() override {
    // The underwater state is global and would hide the flare in later tests.
    EnvSetUnderwater(false);
    SkyTest::TearDown();
  }
  // Centres of the recorded quads.
  std::vector<VECTOR3> Centres() {
    std::vector<VECTOR3> out;
    for (const Dx9Draw &d : record->draws) {
      VECTOR3 c(0, 0, 0);
      for (int i = 0; i < 4; ++i) {
        DrawnVertex v = Vertex(d, i);
        c.x += v.x / 4;
        c.y += v.y / 4;
      }
      out.push_back(c);
    }
    return out;
  }
  ENTLENSFLARE *flare = nullptr;
};

TEST_F(LensFlare, SpritesLieAlongTheLineThroughTheScreenCentre) {
  flare->source.Set(0.4f, 0.2f, 0.5f);
  flare->Update(0.1f);
  record->draws.clear();
  EXPECT_EQ(flare->Draw(), 0);
  std::vector<VECTOR3> centres = Centres();
  ASSERT_EQ(centres.size(), size_t(LENSFLARE_ELEMENTS)) << "no glow this far from the centre";
  const float aspect = I3dGetAspect();
  for (int i = 0; i < LENSFLARE_ELEMENTS; ++i) {
    // position is a factor on the source's screen place: 1 lies on the source, 0 at the screen
    // centre and a negative value on the far side. The recorded x also carries the aspect ratio.
    float p = flare->elements[i].position;
    EXPECT_NEAR(centres[i].x, 0.4f * p * aspect, 1e-4f) << i;
    EXPECT_NEAR(centres[i].y, 0.2f * p, 1e-4f) << i;
  }
  // One step of 0.1 s brings the flare only part of the way in, so it does not appear at full
  // strength at once.
  EXPECT_NEAR(flare->visibility, 0.278f, 1e-5f);
  MATRIX4 view;
  D3dGetViewMatrix(&view);
  EXPECT_TRUE(Mat4IsIdentity(&view)) << "view and projection are put back";

  flare->source.Set(0, 0, 0.5f);  // dead centre: every sprite there, plus the full glow
  record->draws.clear();
  flare->Draw();
  centres = Centres();
  // The one extra quad is the glow, which was absent with the source at (0.4, 0.2).
  ASSERT_EQ(centres.size(), size_t(LENSFLARE_ELEMENTS + 1));
  for (const VECTOR3 &c : centres)
    EXPECT_NEAR(std::fabs(c.x) + std::fabs(c.y), 0, 1e-4f);
}

TEST_F(LensFlare, NothingOffScreenBehindOrUnderWater) {
  flare->Update(0.1f);
  struct Case {
    VECTOR3 source;
    bool underwater;
  } cases[] = {{{1.2f, 0, 0.5f}, false}, {{0, 0, -0.5f}, false}, {{0.1f, 0.1f, 0.5f}, true}};
  for (const Case &c : cases) {
    flare->source = c.source;
    EnvSetUnderwater(c.underwater);
    record->draws.clear();
    flare->Draw();
    EXPECT_TRUE(record->draws.empty()) << c.source.x << " " << c.source.z;
  }
  EXPECT_FLOAT_EQ(flare->visibility, 0) << "it fades in only while seen";
}

// On GL: the disc is drawn bright where the sun projects and nowhere else.
TEST(SunGl, TheDiscLandsWhereTheSunProjects) {
  constexpr int kSize = 64;
  auto screen = std::make_unique<GlScreen>(kSize);
  ASSERT_TRUE(screen->ready);
  // White texels leave the tint as it is, so the pixel checked below shows sunColor itself.
  I3DTEXTURE2 *disc = GlScreen::Texture("SunDisc", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
  ASSERT_NE(disc, nullptr);
  TmbTempDir dir;
  ASSERT_NO_FATAL_FAILURE(EntTestStartClasses());
  ASSERT_NO_FATAL_FAILURE(EntTestAddClasses(gWorldClasses, gWorldClassCount, dir.File("x").c_str()));
  ENTBASE *root = EntCreate("EntNull", nullptr);
  auto *sun = static_cast<ENTSUN *>(EntCreate("Sun", root));
  ASSERT_NE(sun, nullptr);
  sun->azimuth = kPi / 2;
  sun->elevation = 0.3f;
  sun->scale = 0.05f;
  sun->sunColor = 0xFFFFE080u;
  sun->Start();
  I3dSetClearColor(0, 0, 0);
  I3dSetClearDepth(1);  // as the world's Clear does: the sky draws at the far depth
  I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
  MATRIX4 view, projection;
  VECTOR3 eye(0, 0, 0), ahead(0, 0, 1);
  I3dSetViewTransform(CamLookAtView(&view, &eye, &ahead));
  // The far plane at 5000 leaves room for the sun, which stands 2000 from its centre.
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.5707963f, 1, 0.1f, 5000), 0);
  EXPECT_EQ(sun->Draw(), 0);
  VECTOR3 screenAt;
  D3dProjectPoint(&sun->position, &gDx9.viewProjection, &screenAt);
  // Turns -1..1 into pixels, with y flipped because rows count downwards. In this 90 degree view
  // elevation 0.3 projects to tan 0.3 = 0.309, which is row 22.
  int px = static_cast<int>((screenAt.x + 1) * kSize / 2), py = static_cast<int>((1 - screenAt.y) * kSize / 2);
  uint32_t centre = D3dReadBackBufferPixel(px, py) & 0xFFFFFF;
  // The tint is FF red and E0 green; the limits leave some 15 levels for blending and rounding.
  EXPECT_GE(centre >> 16, 0xF0u) << std::hex << centre;
  EXPECT_GE((centre >> 8) & 0xFF, 0xD0u) << std::hex << centre;
  EXPECT_EQ(D3dReadBackBufferPixel(kSize / 2, kSize - 4) & 0xFFFFFF, 0u) << "below the sun stays clear";
  root->DestroyTree();
  EntClassRegistryStop();
  disc->Release();
}

}  // namespace
