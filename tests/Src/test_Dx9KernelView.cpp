#include <gtest/gtest.h>

#include <cmath>

#include "Src/Dx9KernelView.h"
#include "Src/MathMat4View.h"

namespace {

// View state with identity world and view and a 90-degree left-handed
// perspective (near 1, far 100): a view-space point (x, y, z) lands at
// x' = x / z, y' = y / z.
class Dx9ViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    gDx9 = DX9KERNELSTATE{};
    D3dResetViewDefaults();
    Mat4Identity(&gDx9.world);
    Mat4Identity(&gDx9.view);
    Mat4PerspectiveFovLH(&gDx9.projection, 1.570796f, 1.0f, 1.0f, 100.0f);
    Mat4Multiply(&gDx9.view, &gDx9.projection, &gDx9.viewProjection);
    D3dUpdateMatrices();
  }
  void TearDown() override { gDx9 = DX9KERNELSTATE{}; }
};

TEST_F(Dx9ViewTest, OutcodesKeepTheirSidesBehindTheEye) {
  struct Case {
    VECTOR3 p;
    int code;
  } cases[] = {
      {{0, 0, 10}, 0},
      {{20, 0, 10}, D3D_CLIP_RIGHT},
      {{-20, 0, 10}, D3D_CLIP_LEFT},
      {{0, 20, 10}, D3D_CLIP_TOP},
      {{0, -20, 10}, D3D_CLIP_BOTTOM},
      {{-20, -20, 10}, D3D_CLIP_LEFT | D3D_CLIP_BOTTOM},
      {{0, 0, -10}, D3D_CLIP_BEHIND},
      {{20, 0, -10}, D3D_CLIP_BEHIND | D3D_CLIP_RIGHT},
      {{0, 20, -10}, D3D_CLIP_BEHIND | D3D_CLIP_TOP},
      {{-20, -20, -10}, D3D_CLIP_BEHIND | D3D_CLIP_LEFT | D3D_CLIP_BOTTOM},
      {{0, 0, 0}, D3D_CLIP_BEHIND},  // in the eye plane: w is 0
      {{5, 0, 0}, D3D_CLIP_BEHIND},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(D3dClipCode(&c.p, &gDx9.worldViewProjection), c.code) << c.p.x << "," << c.p.y << "," << c.p.z;
    float depth = 0;
    EXPECT_EQ(D3dProjectToScreen(&c.p, &depth), c.code);
    EXPECT_TRUE(std::isfinite(depth));
  }
}

TEST_F(Dx9ViewTest, PointOnTheEdgeIsInside) {
  // x' exactly 1 (a matrix that keeps w = 1 so no rounding creeps in).
  MATRIX4 m;
  Mat4Identity(&m);
  VECTOR3 edge(1.0f, -1.0f, 0.5f);
  EXPECT_EQ(D3dClipCode(&edge, &m), 0);
  VECTOR3 p;
  D3dProjectPoint(&edge, &m, &p);
  EXPECT_FLOAT_EQ(p.x, 1.0f);
}

TEST_F(Dx9ViewTest, BoxesAreCulledOnlyWhenAllCornersShareASide) {
  struct Case {
    float box[6];
    int visible;
  } cases[] = {
      {{-1, -1, 5, 1, 1, 15}, 1},            // in front
      {{-1, -1, -15, 1, 1, -5}, 0},          // wholly behind
      {{-500, -500, 2, 500, 500, 90}, 1},    // covers the view, corners on all sides
      {{30, -1, 5, 40, 1, 15}, 0},           // right of the view
      {{-1, -1, -5, 1, 1, 5}, 1},            // straddles the eye plane
  };
  for (const Case &c : cases) {
    EXPECT_EQ(D3dBoxVisibleV(c.box, nullptr), c.visible);
    EXPECT_EQ(D3dBoxVisibleMatrix(c.box, &gDx9.worldViewProjection), c.visible);
    EXPECT_EQ(D3dBoxVisibleView(c.box), c.visible);
  }
}

TEST_F(Dx9ViewTest, BoxVisibleGivesTheMeanUndividedDepth) {
  VECTOR3 a(-1, -1, 5), b(1, 1, 15);
  float mean = -1.0f;
  EXPECT_EQ(D3dBoxVisible(&a, &b, &mean), 1);
  // z' = z x 100/99 - 100/99 averaged over z = 5 and 15.
  EXPECT_NEAR(mean, 10.0f * 100.0f / 99.0f - 100.0f / 99.0f, 1e-4f);
  VECTOR3 c(-1, -1, -15), d(1, 1, -5);
  mean = -1.0f;
  EXPECT_EQ(D3dBoxVisible(&c, &d, &mean), 0);
  EXPECT_EQ(mean, -1.0f);
}

TEST_F(Dx9ViewTest, FrustumPlanesFollowTheWorldMatrix) {
  struct Case {
    VECTOR3 centre;
    float radius;
    int visible;
  } cases[] = {
      {{0, 0, 10}, 1, 1}, {{0, 0, -10}, 1, 0}, {{100, 0, 10}, 1, 0}, {{0, 0, 150}, 1, 0}, {{0, 0, 150}, 60, 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(D3dSphereVisible(&c.centre, c.radius), c.visible) << c.centre.x << "," << c.centre.z;
  // Move the world 500 to the right: the origin of its space leaves the view.
  gDx9.world.m[3][0] = 500.0f;
  D3dUpdateMatrices();
  VECTOR3 origin(0, 0, 10);
  EXPECT_EQ(D3dSphereVisible(&origin, 1), 0);
  EXPECT_EQ(D3dFrustumTest(1.0f), 0);
}

TEST_F(Dx9ViewTest, TransformToViewUsesTheWorldMatrix) {
  gDx9.world.m[3][2] = 10.0f;
  D3dUpdateMatrices();
  VECTOR3 p(5, 2.5f, 0), out;
  D3dTransformToView(&p, &out);
  EXPECT_NEAR(out.x, 0.5f, 1e-6f);
  EXPECT_NEAR(out.y, 0.25f, 1e-6f);
  MATRIX4 wv;
  D3dGetWorldViewMatrix(&wv);
  EXPECT_FLOAT_EQ(wv.m[3][2], 10.0f);
}

TEST(Dx9ViewColours, LerpArgbStopsShortOfTheEnd) {
  struct Case {
    uint32_t a, b;
    float t;
    uint32_t expected;
  } cases[] = {
      {0xFF000000, 0xFFFFFFFF, 1.0f, 0xFFFEFEFE},
      {0xFF000000, 0xFFFFFFFF, 0.0f, 0xFF000000},
      {0xFF000000, 0xFFFFFFFF, 0.5f, 0xFF7E7E7E},
      {0xFFFFFFFF, 0x00000000, 1.0f, 0x00000000},  // falling channels shift arithmetically (floor)
  };
  for (const Case &c : cases)
    EXPECT_EQ(D3dLerpArgb(c.a, c.b, c.t), c.expected) << c.t;
}

TEST(Dx9ViewScreen, ScreenOrthoMapsAspectByOneOntoTheViewport) {
  gDx9 = DX9KERNELSTATE{};
  gDx9.aspect = 2.0f;
  MATRIX4 m;
  D3dScreenOrthoMatrix(&m);
  VECTOR3 corner(2.0f, 1.0f, 0.0f), out;
  D3dProjectPoint(&corner, &m, &out);
  EXPECT_FLOAT_EQ(out.x, 1.0f);
  EXPECT_FLOAT_EQ(out.y, 1.0f);
  gDx9 = DX9KERNELSTATE{};
}

}  // namespace
