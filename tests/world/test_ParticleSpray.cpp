// The particle spray: emission by rate with the carried remainder, the pool
// and its recycling, the lifetime and self-removal, the frozen class, the
// swirl, emitter shapes, and what reaches the particle-quad system.
#include <gtest/gtest.h>

#include <cmath>

#include "Graphics/I3dParticles.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dTexture2.h"
#include "PlacedTestKit.h"
#include "Src/Dx9KernelView.h"
#include "entity/EntWorldFile.h"
#include "world/EntEnvironment.h"
#include "world/ParticleSpray.h"
#include "world/SprayPool.h"

namespace {

class SprayTest : public PlacedTest {
protected:
  void SetUp() override {
    PlacedTest::SetUp();
    // The eye at (0, 0, -10) looking along +z.
    MATRIX4 view, projection;
    Mat4Identity(&view);
    view.m[3][2] = 10;
    I3dSetViewTransform(&view);
    I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.570796f, 1.0f, 1.0f, 100.0f), 0);
  }
  // A spray emitting from the origin straight up, particles living `life`.
  PARTICLESPRAY *Spray(float rate, float life, int maxParticles = 100, float lifeSpan = 0) {
    auto *s = Make<PARTICLESPRAY>("ParticleSpray");
    s->SetRate(rate);
    s->SetLifeSpanMin(life);
    s->SetLifeSpanMax(life);
    s->SetLifeSpan(lifeSpan);
    s->SetMaxParticles(maxParticles);
    s->SetTheta(0);
    s->SetGravity(0, 0, 0);
    s->SetSizeInitial(1);
    s->SetSizeFinal(1);
    s->SetSizeVar(0);
    s->SetSpeedMin(0);
    s->SetSpeedMax(0);
    COLOR4F white{1, 1, 1, 1};
    s->SetColorInitial(&white);
    s->SetColorFinal(&white);
    s->SetColorVar(0, 0, 0, 0);
    VECTOR3 origin(0, 0, 0);
    s->SetEmitterPos(&origin);
    s->Start();
    return s;
  }
  static int Active(PARTICLESPRAY *s) { return SprayPoolCountActive(s->pool); }
};

TEST_F(SprayTest, RateTenAtFramesOf0_05CarriesTheRemainder) {
  PARTICLESPRAY *s = Spray(10, 100);
  std::vector<int> counts;
  for (int i = 0; i < 40; ++i) {
    s->Update(0.05f);
    counts.push_back(Active(s));
  }
  EXPECT_EQ(counts[0], 0);  // 0.5 truncates to nothing
  EXPECT_EQ(counts[1], 1);  // the carried half makes one
  EXPECT_EQ(counts[19], 10);
  EXPECT_EQ(counts[39], 20);  // no drift over two seconds
}

TEST_F(SprayTest, ZeroLifeParticlesDieInTheirFirstUpdateAndAreNeverDrawn) {
  PARTICLESPRAY *s = Spray(100, 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s->Update(0.1f), 1);
    EXPECT_EQ(Active(s), 0);
  }
  s->Draw();
  EXPECT_EQ(I3dParticlesGetSlotQuads(s->pool->slot), 0);
}

TEST_F(SprayTest, AFullPoolRecyclesTheParticleClosestToDeath) {
  PARTICLESPRAY *s = Spray(0, 1, 3);
  const float lives[] = {5, 3, 7, 9};
  VECTOR3 origin(0, 0, 0);
  for (float life : lives) {
    s->SetLifeSpanMin(life);
    s->SetLifeSpanMax(life);
    s->EmitParticle(&origin);
  }
  ASSERT_EQ(Active(s), 3);
  std::vector<float> seen;
  for (SPRAYPARTICLE *p = s->pool->activeList; p; p = p->next)
    seen.push_back(p->life);
  // Newest first; the 3 s particle was reused in place by the 9 s one.
  EXPECT_EQ(seen, (std::vector<float>{7, 9, 5}));
}

TEST_F(SprayTest, EmitsForItsLifeSpanThenRemovesItselfWithItsLastParticle) {
  PARTICLESPRAY *s = Spray(10, 0.45f, 100, 2);
  int frame = 0;
  int mostActive = 0;
  while (Alive(s) && frame < 100) {
    root->UpdateTree(0.1f);
    if (Alive(s))
      mostActive = std::max(mostActive, Active(s));
    ++frame;
  }
  EXPECT_GE(mostActive, 4);
  EXPECT_GE(frame, 21);  // emission ends after 2 s
  EXPECT_LE(frame, 27);  // and the last particle lives under half a second
  EXPECT_FALSE(Alive(s));
}

TEST_F(SprayTest, ShutdownStopsAnEndlessSprayAndWithoutAPoolItLeaves) {
  PARTICLESPRAY *s = Spray(10, 0.3f);
  for (int i = 0; i < 50; ++i)
    root->UpdateTree(0.1f);
  ASSERT_TRUE(Alive(s));
  EXPECT_EQ(s->Shutdown(), -1);
  for (int i = 0; i < 5; ++i)
    root->UpdateTree(0.1f);
  EXPECT_FALSE(Alive(s));
  auto *never = Make<PARTICLESPRAY>("ParticleSpray");  // never started
  root->UpdateTree(0.1f);
  EXPECT_FALSE(Alive(never));
}

TEST_F(SprayTest, AFrozenClassKeepsItsParticlesStillButDrawn) {
  PARTICLESPRAY *s = Spray(10, 100);
  s->SetSpeedMin(1);
  s->SetSpeedMax(1);
  for (int i = 0; i < 4; ++i)
    s->Update(0.05f);
  ASSERT_EQ(Active(s), 2);
  const VECTOR3 before = s->pool->activeList->position;
  const int flags = PARTICLESPRAY::statics.classFlags;
  s->SetClassFlags(flags & ~ECF_MOVE);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(s->Update(0.05f), 1);
  EXPECT_EQ(Active(s), 2);
  EXPECT_EQ(s->pool->activeList->position.y, before.y);
  s->SetClassFlags(flags);
  EXPECT_EQ(s->Draw(), 1);
  EXPECT_EQ(I3dParticlesGetSlotQuads(s->pool->slot), 2);
}

TEST_F(SprayTest, SwirlPullsTowardTheEmissionLineAndAParticleAtItOnlyRises) {
  PARTICLESPRAY *s = Spray(0, 100);
  s->particleType = 1;
  VECTOR3 origin(0, 0, 0);
  s->EmitParticle(&origin);
  s->Update(0.5f);
  SPRAYPARTICLE *p = s->pool->activeList;
  EXPECT_EQ(p->position.x, 0);
  EXPECT_EQ(p->position.z, 0);
  EXPECT_NEAR(p->velocity.y, 0.03f, 1e-6f);
  // Moved off the line to x = 1: pulled back in x and turned in z.
  p->position.x = 1;
  p->velocity.Set(0, 0, 0);
  s->Update(0.1f);
  EXPECT_NEAR(p->velocity.x, -0.25f, 1e-5f);
  EXPECT_NEAR(p->velocity.z, -0.08f, 1e-5f);
}

// Smoke drifts with the wind of the entity named "Environment", when that is
// an environment: a world file may give the name to an entity of any class,
// whose memory holds no wind.
TEST_F(SprayTest, SmokeTakesTheWindOnlyFromAnEnvironment) {
  for (const char *className : {"Environment", "EntNull"}) {
    SCOPED_TRACE(className);
    root->DestroyChildren();
    ENTBASE *named = Make<ENTBASE>(className);
    named->SetName("Environment");
    const bool environment = named->IsKindOf(&ENTENVIRONMENT::classInfo);
    if (environment)
      static_cast<ENTENVIRONMENT *>(named)->windRecord.force.Set(1, 0, 1);
    PARTICLESPRAY *s = Spray(0, 100);
    s->particleType = 1;
    const VECTOR3 before = s->position;
    s->Update(0.5f);
    const bool drifted = s->position.x != before.x || s->position.z != before.z;
    EXPECT_EQ(drifted, environment);
  }
}

TEST_F(SprayTest, EmitterShapesPlaceParticlesInsideThem) {
  struct Case {
    const char *what;
    int type;
    float radius, yaw;
    float maxX, maxZ;
  } cases[] = {
      {"point", 0, 0, 0, 0, 0},
      {"disc of 2", 0, 2, 0, 2, 2},
      {"rectangle 4 x 10 turned a quarter", 1, 0, 1.5707964f, 5, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    PARTICLESPRAY *s = Spray(0, 100, 200);
    s->type = c.type;
    s->radius = c.radius;
    s->width = 4;
    s->length = 10;
    s->SetYaw(c.yaw);
    VECTOR3 origin(0, 0, 0);
    float farX = 0, farZ = 0;
    for (int i = 0; i < 200; ++i)
      s->EmitParticle(&origin);
    for (SPRAYPARTICLE *p = s->pool->activeList; p; p = p->next) {
      EXPECT_NEAR(p->position.y, 0, 1e-4f);
      EXPECT_LE(std::hypot(p->position.x, p->position.z) - 1e-4f,
                c.type == 1 ? std::hypot(c.maxX, c.maxZ) : c.radius);
      farX = std::max(farX, std::fabs(p->position.x));
      farZ = std::max(farZ, std::fabs(p->position.z));
    }
    EXPECT_LE(farX, c.maxX + 1e-4f);
    EXPECT_LE(farZ, c.maxZ + 1e-4f);
    EXPECT_GE(farX, c.maxX * 0.8f);  // and reach out to their rims
    s->DestroyTree();
  }
}

TEST_F(SprayTest, ParticlesFadeToTheirFinalColourAndFarSpraysAreNotDrawn) {
  PARTICLESPRAY *s = Spray(0, 2);
  COLOR4F start{1, 0.5f, 0, 1}, end{1, 0.5f, 0, 0};
  s->SetColorInitial(&start);
  s->SetColorFinal(&end);
  s->SetSizeFinal(3);
  VECTOR3 origin(0, 0, 5);
  s->EmitParticle(&origin);
  s->Update(1);
  const SPRAYPARTICLE *p = s->pool->activeList;
  EXPECT_NEAR(p->a, 0.5f, 1e-5f);
  EXPECT_NEAR(p->size, 2, 1e-5f);
  // Far beyond the drawing distance nothing is handed over.
  s->visDist = 0.001f;
  s->Draw();
  EXPECT_EQ(s->visible, 0);
  EXPECT_EQ(I3dParticlesGetSlotQuads(s->pool->slot), 0);
}

// A damaged world file, through the world-file loader: the pool is capped at
// what one particle-quad slot draws, the rate at its ceiling (one step at
// most the pool), and particles of a non-finite life die at once.
TEST_F(SprayTest, HostileWorldFileSizesRatesAndLivesAreBounded) {
  const std::string world = data.File("hostile.ini");
  ASSERT_TRUE(TmbWriteFile(world, "[Entities]\nHuge ParticleSpray\nNaNLife ParticleSpray\n"
                                  "[Huge]\nmaxParticles=2000000000\nrate=1e30\nlifeSpan=0\n"
                                  "lifeSpanMin=1000\nlifeSpanMax=1000\n"
                                  "[NaNLife]\nrate=1e99\nlifeSpan=0\nlifeSpanMin=nan\nlifeSpanMax=nan\n"));
  EntLoader loader(4);
  loader.defaultParent = root;
  ASSERT_EQ(loader.SetFile(world.c_str()), 0);
  ASSERT_EQ(loader.Load(nullptr), 2);
  ASSERT_EQ(loader.StartAll(), 2);
  auto *huge = static_cast<PARTICLESPRAY *>(root->FindName("Huge"));
  auto *nanLife = static_cast<PARTICLESPRAY *>(root->FindName("NaNLife"));
  ASSERT_TRUE(huge && huge->pool && nanLife && nanLife->pool);
  EXPECT_EQ(huge->pool->count, SPRAY_MAX_PARTICLES);
  huge->Update(0.1f);
  EXPECT_EQ(Active(huge), int(SPRAY_MAX_RATE / 10));
  huge->Update(10);  // more than the pool is due: the pool fills once, no more
  EXPECT_EQ(Active(huge), SPRAY_MAX_PARTICLES);
  huge->Update(10);  // and a full pool recycles a whole pool's worth in one step
  EXPECT_EQ(Active(huge), SPRAY_MAX_PARTICLES);
  for (SPRAYPARTICLE *p = huge->pool->activeList; p; p = p->next)
    ASSERT_GT(p->life, 980.0f);  // none kept from the step before
  for (int i = 0; i < 3; ++i) {
    nanLife->Update(0.1f);
    EXPECT_EQ(Active(nanLife), 0);
  }
}

// A fire's smoke (the swirling kind) fades out within a few particle sizes
// of the eye, (0, 0, -10): a puff the eye passes through is left out; other
// sprays draw every particle however near.
TEST_F(SprayTest, SmokeNearTheEyeFadesOutOtherSpraysDoNot) {
  const VECTOR3 eye(0, 0, -10);
  D3dSetEyePosition(&eye);  // as the camera sets it
  for (int type : {1, 0}) {
    PARTICLESPRAY *s = Spray(0, 10);
    s->particleType = type;
    const VECTOR3 far(0, 0, 5), near(0, 0, -8.6f);
    s->EmitParticle(&far);
    s->EmitParticle(&near);
    s->Draw();
    EXPECT_EQ(I3dParticlesGetSlotQuads(s->pool->slot), type == 1 ? 1 : 2) << "particle type " << type;
    s->DestroyTree();
  }
}

// The smoke leaves out its puffs fainter than a sixteenth of full alpha
// (12 and 17 of 255 here); other sprays draw them.
TEST_F(SprayTest, SmokeLeavesOutItsFaintestPuffsOtherSpraysDoNot) {
  const VECTOR3 eye(0, 0, -10);
  D3dSetEyePosition(&eye);
  for (int type : {1, 0}) {
    PARTICLESPRAY *s = Spray(0, 10);
    s->particleType = type;
    const VECTOR3 left(-1, 0, 5), right(1, 0, 5);
    s->EmitParticle(&left);
    s->EmitParticle(&right);
    ASSERT_NE(s->pool->activeList, nullptr);
    ASSERT_NE(s->pool->activeList->next, nullptr);
    s->pool->activeList->a = 0.05f;
    s->pool->activeList->next->a = 0.07f;
    s->Draw();
    EXPECT_EQ(I3dParticlesGetSlotQuads(s->pool->slot), type == 1 ? 1 : 2) << "particle type " << type;
    s->DestroyTree();
  }
}

TEST_F(SprayTest, WorldFileTableAndCodeDefaults) {
  auto *s = Make<PARTICLESPRAY>("ParticleSpray");
  EXPECT_FLOAT_EQ(s->visDist, 400);
  EXPECT_FLOAT_EQ(s->radius, 0);
  s->SetName("Dust");
  std::string ini = data.File("w.ini");
  ASSERT_TRUE(TmbWriteFile(ini, std::string("[Dust]\nrate=5\ntextureFile=Missing.dds\n")));
  int status = 0;
  s->LoadIni(ini.c_str(), &status);
  EXPECT_FLOAT_EQ(s->visDist, 10);
  EXPECT_FLOAT_EQ(s->radius, 1);
  EXPECT_EQ(s->maxParticles, 100);
  EXPECT_FLOAT_EQ(s->rate, 5);
  EXPECT_TRUE(s->destBlend);
  s->Start();
  ASSERT_NE(s->pool, nullptr);
  EXPECT_EQ(s->pool->count, 100);
  EXPECT_EQ(s->texture, I3dGetDefaultTexture());  // what stands in for a missing file
  EXPECT_EQ(s->state, SPRAY_EMITTING_TIMED);
  EntCollisionQuery q{};
  EXPECT_EQ(s->TestCollision(&q), 1);
  EXPECT_EQ(q.hit, nullptr);
}

}  // namespace
