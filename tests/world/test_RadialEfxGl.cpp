// The radial effect's disc on the GL back end, seen from above: clear at its
// centre, a translucent red towards its rim, nothing outside it.
#include <gtest/gtest.h>

#include "Graphics/D3dPrimitives.h"
#include "Graphics/D3dVb.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dVertexBuffer.h"
#include "PlacedGlKit.h"
#include "entity/EntBase.h"
#include "entity/EntClass.h"
#include "world/RadialEfx.h"

namespace {

class RadialGlTest : public PlacedGlTest {
protected:
  void SetUp() override {
    PlacedGlTest::SetUp();
    ASSERT_EQ(EntCreateClass(EcRadialEfx, data.Path().c_str(), 0), 0);
    ASSERT_EQ(D3dPrimitivesInit(), 0);
    vb = D3dVbCreate(1, VF_POSITION | VF_DIFFUSE | VF_TEX1, 200);
    ASSERT_NE(vb, nullptr);
    D3dVbSetCurrent(vb);
    // The eye 10 above the origin looking straight down, +z up the screen.
    MATRIX4 view;
    Mat4Identity(&view);
    view.m[1][1] = 0;
    view.m[1][2] = -1;
    view.m[2][1] = 1;
    view.m[2][2] = 0;
    view.m[3][2] = 10;
    I3dSetViewTransform(&view);
  }
  void TearDown() override {
    D3dVbSetCurrent(nullptr);
    D3dVbFree(vb);
    D3dPrimitivesShutdown();
    PlacedGlTest::TearDown();
  }
  DX9VERTEXBUFFER *vb = nullptr;
};

TEST_F(RadialGlTest, TheDiscIsClearInTheMiddleAndRedTowardsItsRim) {
  const VECTOR3 origin(0, 0, 0);
  RadialEfxSpawn(root->GetNode(), &origin, 6);  // 6 of the 10 half-widths in view
  auto *disc = static_cast<ENTRADIALEFX *>(root->GetLastChild());
  ASSERT_NE(disc, nullptr);
  Clear(0, 0, 1);
  disc->DrawDev();
  const uint32_t centre = Rgb(kSize / 2, kSize / 2), nearRim = Rgb(kSize / 2 + 8, kSize / 2),
                 outside = Rgb(1, 1);
  EXPECT_LE(int(centre >> 16), 8) << std::hex << centre;
  EXPECT_GE(int(nearRim >> 16), 24) << std::hex << nearRim;
  EXPECT_LT(int(nearRim & 0xFF), 0xF0) << std::hex << nearRim;
  EXPECT_EQ(outside, 0x0000FFu);
}

}  // namespace
