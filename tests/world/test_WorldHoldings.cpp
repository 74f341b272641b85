// What a world entity holds beyond its object where a property sizes it (a
// particle pool, drops, flies, a mesh of so many stars, segments, markers or
// posts, foliage tiles) is charged to whoever pays for the thread's blocks,
// the back end's copy of its meshes included; asked for first and refused,
// the entity holds nothing of that size; and all of it goes with the
// entity.
#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "HoldTestKit.h"
#include "WorldTestKit.h"
#include "entity/EntNode.h"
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
    // Once first, so that what stays shared (a texture in the cache) is there.
    ENTBASE *first = Make(c.className, c.className);
    c.size(first);
    first->Start();
    first->DestroyTree();
    EntNodeReleaseDead(root->GetNode());
    const size_t before = holds.Charged();
    ENTBASE *e = Make(c.className, c.className);
    ASSERT_NE(e, nullptr);
    c.size(e);
    const size_t made = holds.Charged();
    e->Start();
    EXPECT_GE(holds.Charged() - made, c.atLeast);
    holds.refuse = true;
    try {
      e->Start();
    } catch (const std::bad_alloc &) {  // as the scripts' guard takes it
    }
    EXPECT_LT(holds.Charged() - made, holds.refuseFrom) << "refused, it holds nothing of its size";
    holds.refuse = false;
    e->Start();
    EXPECT_GE(holds.Charged() - made, c.atLeast);
    e->DestroyTree();
    EntNodeReleaseDead(root->GetNode());
    // What it held went with it; only the engine's own memos of what it
    // met (a warning's text for a file missing here) may stay.
    EXPECT_LE(holds.Charged(), before + 1024) << "what it held went with it";
  }
}

}  // namespace
