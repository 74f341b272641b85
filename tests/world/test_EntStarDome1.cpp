// The star dome: every star sits on the sphere at or above the horizon,
// sizes stay within their range, the count is held to what 16-bit indices
// address, a new Start scatters a new sky; drawn unlit without fog.
#include <gtest/gtest.h>

#include <cmath>

#include "Graphics/I3dMesh.h"
#include "Graphics/I3dState.h"
#include "SkyTestKit.h"
#include "world/EntStarDome1.h"

namespace {

struct StarVertex {
  float x, y, z, u, v;
};

class StarDome : public SkyTest {
protected:
  void SetUp() override {
    SkyTest::SetUp();
    stars = Make<ENTSTARDOME1>("StarDome1", "stars");
    ASSERT_NE(stars, nullptr);
  }
  // The centre p of star i: its tip is p + s up, its base midpoint p - s up.
  VECTOR3 Centre(const StarVertex *v, int i) {
    const StarVertex &a = v[3 * i], &b = v[3 * i + 1], &c = v[3 * i + 2];
    return VECTOR3((a.x + (b.x + c.x) / 2) / 2, (a.y + (b.y + c.y) / 2) / 2, (a.z + (b.z + c.z) / 2) / 2);
  }
  ENTSTARDOME1 *stars = nullptr;
};

TEST_F(StarDome, StarsLieOnTheUpperHalfOfTheSphere) {
  stars->radius = 500;
  stars->numStars = 400;
  stars->sizeMin = 2;
  stars->sizeMax = 5;
  stars->Start();
  ASSERT_NE(stars->mesh, nullptr);
  ASSERT_TRUE(stars->mesh->vertexBuffer->LockAll());
  auto *v = reinterpret_cast<const StarVertex *>(stars->mesh->vertexBuffer->GetData());
  VECTOR3 first = Centre(v, 0);
  for (int i = 0; i < 400; ++i) {
    VECTOR3 p = Centre(v, i);
    ASSERT_GE(p.y, 0) << i;
    ASSERT_NEAR(p.Length(), 500, 2) << "fast inverse square root: within a few tenths of a percent";
    float size = std::hypot(v[3 * i].x - p.x, v[3 * i].y - p.y, v[3 * i].z - p.z);
    ASSERT_GE(size, 2 - 1e-3f) << i;
    ASSERT_LT(size, 5 + 1e-3f) << i;
  }
  stars->mesh->vertexBuffer->Unlock();
  stars->Start();
  ASSERT_TRUE(stars->mesh->vertexBuffer->LockAll());
  v = reinterpret_cast<const StarVertex *>(stars->mesh->vertexBuffer->GetData());
  EXPECT_GT(Centre(v, 0).Distance(&first), 1) << "a second Start gives another sky";
  stars->mesh->vertexBuffer->Unlock();
}

TEST_F(StarDome, CountsAndTheDraw) {
  struct Case {
    int asked, drawn;
  } cases[] = {{0, 0}, {-3, 0}, {100, 100}, {30000, STARDOME_MAX_STARS}};
  for (const Case &c : cases) {
    stars->numStars = c.asked;
    stars->Refresh();
    I3dSetFogEnable(1);
    record->draws.clear();
    EXPECT_EQ(stars->Draw(), 1);
    if (c.drawn == 0) {
      EXPECT_EQ(stars->mesh, nullptr);
      EXPECT_TRUE(record->draws.empty());
      continue;
    }
    ASSERT_EQ(record->draws.size(), 1u);
    EXPECT_EQ(record->draws[0].primCount, uint32_t(c.drawn));
    EXPECT_EQ(gDx9.cache.fogEnable, 1u) << "the fog state is put back";
    EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_FOGENABLE, 0), 1) << "drawn without fog";
    record->Forget();
  }
}

}  // namespace
