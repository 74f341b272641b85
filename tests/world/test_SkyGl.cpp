// The sky layers on the GL back end: each draws at the far end of the depth
// range with the test on, so what the world drew before it stays in front,
// however far, and the layer fills only the rest; the viewport keeps its
// depth range afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/Shader1.h"
#include "PlacedGlKit.h"
#include "Src/SlSys.h"
#include "entity/EntBase.h"
#include "world/EntCloudDome2.h"
#include "world/EntStarDome1.h"
#include "world/EntSun.h"

namespace {

class SkyGlTest : public PlacedGlTest {
protected:
  void SetUp() override {
    PlacedGlTest::SetUp();
    SlRandSetState(12345);
    MATRIX4 projection;  // deep enough for the 1200 unit dome and the sun at 2000
    I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.570796f, 1.0f, 1.0f, 5000.0f), 0);
  }
  void TearDown() override {
    SlRandSetState(1);
    PlacedGlTest::TearDown();
  }

  // An opaque red wall over the left half of the view, written to depth as
  // the terrain is, 3000 units ahead: beyond every layer's own geometry, so
  // only the far depth keeps the layers behind it.
  void DrawNearWall() {
    SHADER1 *unlit = SHADER1::Find("ColorUnlit");
    ASSERT_NE(unlit, nullptr);
    MATRIX4 identity;
    I3dSetWorldTransform(Mat4Identity(&identity));
    I3dSetShaderColorArgb(0, 0xFFFF0000);
    unlit->BeginPass(0);
    I3dDrawQuad(-5000, -5000, 0, 5000, 3000);
    unlit->EndPass(0);
    unlit->Release();
  }
};

struct SkyLayer {
  const char *className;
  std::function<void(ENTBASE *)> place;  // fills the view's right half, at least in part
};

TEST_F(SkyGlTest, EveryLayerStaysBehindWhatWasDrawnBeforeIt) {
  const SkyLayer layers[] = {
      {"SkyDome", [](ENTBASE *) {}},
      {"StarDome1",
       [](ENTBASE *e) {
         auto *stars = static_cast<ENTSTARDOME1 *>(e);
         stars->radius = 40;
         stars->numStars = 300;
         stars->sizeMin = stars->sizeMax = 20;
       }},
      {"Sun",
       [](ENTBASE *e) {
         auto *sun = static_cast<ENTSUN *>(e);
         sun->azimuth = 1.570796f;  // straight ahead, along +z
         sun->elevation = 0;
       }},
      {"CloudDome2",
       [](ENTBASE *e) {
         auto *clouds = static_cast<ENTCLOUDDOME2 *>(e);
         clouds->size = 1000;
         clouds->height = 400;
         clouds->position.Set(0, -100, 0);
       }},
  };
  for (const SkyLayer &layer : layers) {
    SCOPED_TRACE(layer.className);
    ENTBASE *sky = Make(layer.className);
    ASSERT_NE(sky, nullptr);
    layer.place(sky);
    sky->Start();
    Clear(0, 0, 0);
    DrawNearWall();
    sky->Draw();
    int overdrawn = 0, shown = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        if (x < kSize / 2 - 1)
          overdrawn += Rgb(x, y) != 0xFF0000u;
        else if (x > kSize / 2 + 1)
          shown += Rgb(x, y) != 0;
      }
    EXPECT_EQ(overdrawn, 0) << "the wall's pixels the layer painted over";
    EXPECT_GT(shown, 0) << "the layer shows where nothing was drawn";
    EXPECT_FLOAT_EQ(gDx9.viewportMinZ, 0);
    EXPECT_FLOAT_EQ(gDx9.viewportMaxZ, 1);
    sky->DestroyTree();
  }
}

}  // namespace
