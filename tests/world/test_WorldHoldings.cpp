// What a world entity holds beyond its object where a property sizes it (a
// particle pool, drops, flies, a mesh of so many stars, segments, markers or
// posts, foliage tiles) is asked of whoever pays for entities before or as
// it is made, so that entities a script makes are charged for it; refused,
// the entity holds nothing.
#include <gtest/gtest.h>

#include <functional>

#include "HoldTestKit.h"
#include "WorldTestKit.h"
#include "world/EntFlySwarm2.h"
#include "world/EntRain1.h"
#include "world/EntStarDome1.h"
#include "world/FoliageTiles.h"
#include "world/SprayPool.h"

namespace {

class WorldHoldings : public WorldTest {};

TEST_F(WorldHoldings, WhatAPropertySizesIsHeldAndCanBeRefused) {
  const struct {
    const char *className;
    std::function<void(ENTBASE *)> size;
    size_t atLeast;
  } cases[] = {
      {"ParticleSpray", [](ENTBASE *e) { e->SetInt("maxParticles", 1 << 30); },
       SPRAY_MAX_PARTICLES * sizeof(SPRAYPARTICLE)},
      {"Rain1", [](ENTBASE *e) { e->SetInt("numDrops", 1 << 30); }, RAIN_MAX_DROPS * sizeof(RAINDROP)},
      {"FlySwarm2", [](ENTBASE *e) { e->SetInt("num", 1 << 30); }, FLYSWARM_MAX_FLIES * sizeof(FLYSWARMFLY)},
      {"StarDome1", [](ENTBASE *e) { e->SetInt("numStars", 1 << 30); }, 3 * STARDOME_MAX_STARS * 12},
      {"CloudDome2",
       [](ENTBASE *e) {
         e->SetInt("mLatSegs", 1 << 30);
         e->SetInt("mLonSegs", 1 << 30);
       },
       60000 * 12},
      {"Foliage2", [](ENTBASE *e) { e->SetInt("tileDim", 1 << 30); },
       FOL_TILE_DIM_MAX * FOL_TILE_DIM_MAX * sizeof(FOLTILE)},
      {"PathVis",
       [this](ENTBASE *e) {
         MakePoint("A", VECTOR3(0, 0, 0), e);
         MakePoint("B", VECTOR3(0, 0, 5000), e);
         e->SetFloat("spacing", 0.001f);
         e->SetBool("agl", false);
       },
       8000 * 8 * 12},
      {"FenceGroup",
       [this](ENTBASE *e) {
         const VECTOR3 near(0, 0, 0), far(0, 0, 5000);
         Make("FenceLine", "A", e)->SetPos(&near);
         Make("FenceLine", "B", e)->SetPos(&far);
         e->SetFloat("postDistance", 0.001f);
       },
       10000 * 12},
  };
  HOLDRECORDER holds;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.className);
    ENTBASE *e = Make(c.className, c.className);
    ASSERT_NE(e, nullptr);
    c.size(e);
    e->Start();
    EXPECT_GE(holds.charged, c.atLeast);
    holds.refuse = true;
    e->Start();
    EXPECT_EQ(holds.charged, 0u) << "refused, it holds nothing";
    holds.refuse = false;
    e->Start();
    EXPECT_GE(holds.charged, c.atLeast);
    e->DestroyTree();
    EXPECT_EQ(holds.charged, 0u) << "what it held went with it";
  }
}

}  // namespace
