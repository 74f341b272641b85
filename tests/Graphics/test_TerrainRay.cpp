#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "Graphics/TerrainQuery.h"
#include "Graphics/TerrainRay.h"
#include "TerrainFixture.h"

namespace {

const float kScale = 1.5f;

// First point of the ray (world units) at or below the ground, by marching and
// bisection; false when it stays above the grid's ground inside a margin.
bool MarchedHit(const TERRAIN *terrain, VECTOR3 o, VECTOR3 d, VECTOR3 *hit) {
  Vec3Normalize(&d);
  auto below = [&](float t) {
    float x = o.x + t * d.x, z = o.z + t * d.z;
    return o.y + t * d.y <= TerGetHeight(terrain, x, z);
  };
  auto insideMargin = [&](float t) {
    float x = (o.x + t * d.x) / kScale, z = (o.z + t * d.z) / kScale;
    return x > 2 && z > 2 && x < terrain->cellsX - 2 && z < terrain->cellsZ - 2;
  };
  const float step = 0.01f;
  for (float t = 0; t < 400.0f; t += step) {
    if (!below(t)) continue;
    if (!insideMargin(t)) return false;
    float lo = t - step, hi = t;
    for (int k = 0; k < 30; k++) (below((lo + hi) / 2) ? hi : lo) = (lo + hi) / 2;
    Vec3Set(hit, o.x + hi * d.x, o.y + hi * d.y, o.z + hi * d.z);
    return true;
  }
  return false;
}

struct Lcg {
  uint32_t state = 12345;
  float Next() {  // 0..1
    state = state * 214013u + 2531011u;
    return (float)((state >> 16) & 0x7fff) / 32767.0f;
  }
};

}  // namespace

// Rays in every direction of travel, from above and from outside the grid,
// find the same first hit as a fine march along them.
TEST(TerrainRay, RayFindsTheFirstHitAlongItsPath) {
  TerrainPtr terrain = MakeTerrain(64, kScale, HillHeight);
  Lcg rng;
  int compared = 0;
  for (int k = 0; k < 100; k++) {
    float angle = rng.Next() * 6.283185f, down = 0.15f + rng.Next() * 1.2f;
    VECTOR3 d(std::cos(angle) * std::cos(down), -std::sin(down), std::sin(angle) * std::cos(down));
    if (k % 10 == 0) d.x = 0.0f;  // exactly along z
    if (k % 10 == 1) d.z = 0.0f;  // exactly along x
    if (k % 10 == 2) d.z = d.x;   // exactly diagonal
    float spread = k % 3 == 0 ? 1.6f : 1.0f;  // some start outside the grid
    VECTOR3 o((rng.Next() * spread - (spread - 1) / 2) * 64 * kScale, 60.0f * kScale,
              (rng.Next() * spread - (spread - 1) / 2) * 64 * kScale);
    VECTOR3 expected, hit;
    if (!MarchedHit(terrain.get(), o, d, &expected)) continue;
    compared++;
    ASSERT_EQ(TerRayIntersect(terrain.get(), &o, &d, &hit), 1) << k;
    EXPECT_NEAR(hit.x, expected.x, 2e-2f) << k;
    EXPECT_NEAR(hit.y, expected.y, 2e-2f) << k;
    EXPECT_NEAR(hit.z, expected.z, 2e-2f) << k;
  }
  EXPECT_GT(compared, 40);
}

TEST(TerrainRay, VerticalRayOntoAVertexOfAFlatField) {
  TerrainPtr terrain = MakeTerrain(64, 2.0f, [](int, int) { return 28.0f; });
  VECTOR3 o(20.0f, 500.0f, 20.0f), down(0, -1, 0), hit;
  ASSERT_EQ(TerRayIntersect(terrain.get(), &o, &down, &hit), 1);
  EXPECT_FLOAT_EQ(hit.x, 20.0f);
  EXPECT_FLOAT_EQ(hit.y, 56.0f);
  EXPECT_FLOAT_EQ(hit.z, 20.0f);
}

// The ground above a ray's origin is behind it, not a hit.
TEST(TerrainRay, NeverHitsBehindTheOrigin) {
  TerrainPtr terrain = MakeTerrain(64, 1.0f, HillHeight);
  VECTOR3 hit;
  float ground = TerGetHeight(terrain.get(), 10.5f, 10.25f);
  VECTOR3 under(10.5f, ground - 2.0f, 10.25f), down(0, -1, 0), up(0, 1, 0);
  EXPECT_EQ(TerCellHitRay(terrain.get(), 10, 10, &under, &down, &hit), 0);
  EXPECT_EQ(TerRayIntersect(terrain.get(), &under, &down, &hit), 0);
  EXPECT_EQ(TerRayIntersect(terrain.get(), &under, &up, &hit), 0);
  VECTOR3 over(10.5f, ground + 2.0f, 10.25f);
  EXPECT_EQ(TerCellHitRay(terrain.get(), 10, 10, &over, &down, &hit), 1);
  EXPECT_EQ(TerRayIntersect(terrain.get(), &over, &up, &hit), 0);
}

TEST(TerrainRay, MissesAndEntryCellsOutsideTheGrid) {
  TerrainPtr terrain = MakeTerrain(64, 1.0f, HillHeight);
  VECTOR3 hit;
  struct Case {
    VECTOR3 o, d;
    int result;
  } cases[] = {
      {{10, 200, 10}, {0, 1, 0}, 0},         // away from the box
      {{-50, 40, 10}, {-1, -0.1f, 0}, 0},    // away on x
      {{10, 200, -5}, {0, -1, 0}, 0},        // straight down beside the grid
      {{-5, 200, 10}, {0, -1, 0}, 0},
      {{10, 200, 10}, {0, -1, 0}, 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TerRayIntersect(terrain.get(), &c.o, &c.d, &hit), c.result) << c.o.x << "," << c.o.z;
  // A segment has no box entry: a start beside the grid names the axis.
  VECTOR3 inside(10, 0, 10);
  const VECTOR3 starts[] = {{10, 200, -5}, {-5, 200, 10}, {-5, 200, 70}, {10, 200, 65.5f}};
  const int results[] = {-1, -2, -1, -1};
  for (int k = 0; k < 4; k++)
    EXPECT_EQ(TerSegmentIntersect(terrain.get(), &starts[k], &inside, &hit), results[k]) << k;
}

TEST(TerrainRay, SegmentHitsOnlyBetweenItsEnds) {
  TerrainPtr terrain = MakeTerrain(64, 1.0f, HillHeight);
  VECTOR3 hit, ray;
  VECTOR3 start(5.3f, 80.0f, 7.1f), end(40.2f, 0.0f, 30.6f);
  VECTOR3 d;
  Vec3Sub(&end, &start, &d);
  ASSERT_EQ(TerRayIntersect(terrain.get(), &start, &d, &ray), 1);
  ASSERT_EQ(TerSegmentIntersect(terrain.get(), &start, &end, &hit), 1);
  EXPECT_NEAR(hit.x, ray.x, 1e-3f);
  EXPECT_NEAR(hit.y, ray.y, 1e-3f);
  // Stopping short of the ground, in the same cell or columns before it: no hit.
  float t = (ray.x - start.x) / (end.x - start.x);
  for (float part : {0.99f, 0.7f, 0.2f}) {
    VECTOR3 shortEnd(start.x + part * t * (end.x - start.x), start.y + part * t * (end.y - start.y),
                     start.z + part * t * (end.z - start.z));
    EXPECT_EQ(TerSegmentIntersect(terrain.get(), &start, &shortEnd, &hit), 0) << part;
  }
}
