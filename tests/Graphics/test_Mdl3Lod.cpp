// Draw distance, fade-out and node distance windows of static models.
#include <gtest/gtest.h>

#include "Graphics/Mdl3Lod.h"
#include "Mdl3TestModel.h"

namespace {

// Checks how distances decide whether a whole model or a single node is drawn. The fixture builds
// a model with one root node; the tests change that node through the builder after Finish, and the
// model has to see the change. The distance scale is global, so it goes back to 1 after each test.
class Mdl3LodTest : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = b_.AddNode("Root", -1);
    model_ = b_.Finish();
  }
  void TearDown() override { Mdl3SetLodScale(1); }
  Mdl3TestModel b_;
  int root_;
  MDL3 *model_;
};

TEST_F(Mdl3LodTest, LodScaleHasAFloor) {
  struct {
    float set, expect;
  } cases[] = {{0, 0.01f}, {-3, 0.01f}, {0.005f, 0.01f}, {0.01f, 0.01f}, {2.5f, 2.5f}};
  for (auto c : cases) {
    Mdl3SetLodScale(c.set);
    EXPECT_FLOAT_EQ(Mdl3GetLodScale(), c.expect) << c.set;
  }
}

// The scale stretches the draw distance and the fade range alike: at scale 2 they are 400 and 40,
// so at 390 the fade is 10 / 40 = 0.25. A far plane of 150 replaces the 200 but keeps the range of
// 20.
TEST_F(Mdl3LodTest, ModelFadesBeforeItsDrawDistanceCappedByTheFarPlane) {
  MDL3NODE &root = b_.Node(root_);
  root.maxDist = 200;
  root.fadeRange = 20;
  struct {
    float lod, far, dist;
    bool drawn;
    float fade;
  } cases[] = {
      {1, 1000, 100, true, 1},     {1, 1000, 180, true, 1},    {1, 1000, 190, true, 0.5f},
      {1, 1000, 200, true, 0},     {1, 1000, 200.5f, false, 0}, {1, 150, 130, true, 1},
      {1, 150, 140, true, 0.5f},   {1, 150, 151, false, 0},    {2, 1000, 390, true, 0.25f},
      {0.5f, 1000, 95, true, 0.5f}, {0.5f, 1000, 101, false, 0},
  };
  for (auto c : cases) {
    Mdl3SetLodScale(c.lod);
    float fade = -1;
    bool drawn = Mdl3ModelFade(model_, c.dist * c.dist, c.far, &fade);
    EXPECT_EQ(drawn, c.drawn) << c.lod << " " << c.far << " " << c.dist;
    if (drawn) {
      EXPECT_NEAR(fade, c.fade, 1e-4f) << c.lod << " " << c.far << " " << c.dist;
    }
  }
}

// The scale acts on the squared limit: 10 * 10 * 4 = 400, so at scale 4 the node ends at 20, not
// 40, and a minimum of 3 becomes 6. A maximum of 0 means no limit, and MDL3_INFINITEVIS switches
// off both ends.
TEST_F(Mdl3LodTest, NodeWindowTakesTheScaleOnceNotSquared) {
  MDL3NODE &node = b_.Node(root_);
  struct {
    float maxDist, minDist, lod;
    uint32_t flags;
    float dist;
    bool drawn;
  } cases[] = {
      {10, 0, 4, 0, 19.9f, true},  {10, 0, 4, 0, 20.1f, false}, {10, 0, 4, 0, 39, false},
      {10, 0, 1, 0, 9.9f, true},   {0, 0, 1, 0, 1e6f, true},     {10, 3, 1, 0, 2.9f, false},
      {10, 3, 4, 0, 5.9f, false},  {10, 3, 4, 0, 6.1f, true},   {10, 3, 1, MDL3_INFINITEVIS, 1e6f, true},
      {10, 3, 1, MDL3_INFINITEVIS, 1, true},
  };
  for (auto c : cases) {
    node.maxDist = c.maxDist;
    node.minDist = c.minDist;
    node.flags = c.flags;
    Mdl3SetLodScale(c.lod);
    EXPECT_EQ(Mdl3NodeInDistanceWindow(&node, c.dist * c.dist), c.drawn)
        << c.maxDist << " " << c.minDist << " " << c.lod << " " << c.dist;
  }
}

TEST(Mdl3Settings, EnvironmentTextureStartsAsNone) { EXPECT_EQ(Mdl3GetEnvironmentTexture(), -1); }

}  // namespace
