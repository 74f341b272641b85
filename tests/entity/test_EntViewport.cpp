// The viewport entity: defaults and property table, the fade, the rectangle,
// clears by pass, view and projection from its camera, the subtree it names
// and what it does when the camera or the subtree is missing or gone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "EntPlacedTestKit.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/Shader1.h"
#include "Src/I3dViewport.h"
#include "Src/MathMat4Inverse.h"
#include "Src/MathMat4View.h"
#include "Graphics/I3dScene.h"
#include "Src/Ds2Device.h"
#include "Src/Dx9KernelView.h"
#include "entity/EntViewport.h"

namespace {

// Drives a viewport entity through its draw passes and checks what reaches the device, the call
// recorder and the entity log. Each test starts with a world holding one logging entity, "tree", a
// placed camera, and a viewport that is linked to neither until Aim or the test itself links them.
// Drawing leaves its results in shared state (gDx9, record, gEntTestLog), so tests clear that
// state between steps wherever earlier calls would blur the result.
class Viewport : public EntEngineTest {
protected:
  void SetUp() override {
    EntEngineTest::SetUp();
    world = Make<ENTBASE>("EntNull", "World", nullptr);
    Make<ENTTEST>("TestEnt", "tree", world);
    camera = Placed("Camera");
    viewport = Make<ENTVIEWPORT>("Viewport", "Viewport", nullptr);
  }
  void TearDown() override {
    // The draw-pass test changes these flags for the class, not for one entity, so they are put
    // back here or later tests would inherit them.
    ENTVIEWPORT::statics.classFlags = ECF_DEFAULT;
    EntEngineTest::TearDown();
  }
  // Links both entities by property name, through the same table that files use. A failed ASSERT
  // leaves only this helper, not the calling test.
  void Aim() {
    ASSERT_TRUE(viewport->SetVoid("entDrawRoot", world));
    ASSERT_TRUE(viewport->SetVoid("entCamera", camera));
  }
  void ExpectViewport(int x, int y, int w, int h) {
    int vx, vy, vw, vh;
    float zMin, zMax;
    I3dGetViewport(&vx, &vy, &vw, &vh, &zMin, &zMax);
    EXPECT_EQ(vx, x);
    EXPECT_EQ(vy, y);
    EXPECT_EQ(vw, w);
    EXPECT_EQ(vh, h);
    EXPECT_EQ(zMax, 1.0f);
  }

  ENTBASE *world = nullptr;
  ENTTESTTYPICAL *camera = nullptr;
  ENTVIEWPORT *viewport = nullptr;
};

// Compares within 1e-5 per element, because the expected matrices are computed apart from the
// drawn ones and may differ in the last digits.
bool SameMatrix(const MATRIX4 &a, const MATRIX4 &b) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (std::abs(a.m[i][j] - b.m[i][j]) > 1e-5f)
        return false;
  return true;
}

TEST_F(Viewport, NewViewportCoversTheScreenAndListsItsProperties) {
  EXPECT_FLOAT_EQ(viewport->width, 64);
  EXPECT_FLOAT_EQ(viewport->height, 48);
  EXPECT_FLOAT_EQ(viewport->farClip, 2500);
  EXPECT_FLOAT_EQ(viewport->fadeRate, 1);
  EXPECT_FLOAT_EQ(viewport->fadeAlpha, 0);
  EXPECT_EQ(viewport->drawRoot, nullptr);
  EXPECT_FALSE(viewport->clear);
  EXPECT_TRUE(viewport->TestFlag(EF_HIGHLIGHT));
  EXPECT_EQ(ENTVIEWPORT::statics.instances, nullptr) << "viewports keep out of the instance list";
  EXPECT_STREQ(viewport->GetClassInfo()->base->name, "ENTTYPICAL");
  // Joining the names into one string makes a missing, extra or reordered property fail alike. The
  // group headings are entries of the list too.
  std::string keys;
  for (VAR2 *v = viewport->GetVarDb()->GetFirstVar(); v; v = v->GetNext())
    keys += std::string(v->GetName()) + " ";
  EXPECT_EQ(keys,
            "General: name color x y width height farClip clear setEarPos entDrawRoot entCamera "
            "Fader: fadeRate fadeTarget fadeAlpha ");
}

// A step is rate * dt, held at the target: 0.5 + 2 * 0.1 gives 0.7, while 0.7 + 2 * 0.3 would be
// 1.3 and stops at 1. Downward, 0.1 - 0.5 stops at 0.
TEST_F(Viewport, FadeMovesTowardItsTargetWithoutPassingIt) {
  struct Case {
    float alpha, target, rate, dt, expected;
  } cases[] = {
      {0.5f, 1, 2, 0.1f, 0.7f}, {0.7f, 1, 2, 0.3f, 1},   {1, 0, 1, 0.25f, 0.75f},
      {0.1f, 0, 1, 0.5f, 0},    {0.4f, 0.4f, 1, 1, 0.4f},
  };
  for (const Case &c : cases) {
    viewport->fadeAlpha = c.alpha;
    viewport->fadeTarget = c.target;
    viewport->fadeRate = c.rate;
    EXPECT_EQ(viewport->Update(c.dt), 0) << "children are not updated";
    EXPECT_FLOAT_EQ(viewport->fadeAlpha, c.expected) << c.alpha << " -> " << c.target;
  }
}

TEST_F(Viewport, RectangleInWholePixelsOrTheWholeScreen) {
  viewport->SetFloat("x", 10.4f);
  viewport->SetFloat("y", 5);
  viewport->SetFloat("width", 20.6f);
  viewport->SetFloat("height", 30);
  viewport->Draw();
  // Values go to the nearest pixel: 10.4 becomes 10 and 20.6 becomes 21.
  ExpectViewport(10, 5, 21, 30);
  // An empty width drops the whole rectangle, x and y included, so the result starts at 0, 0 and
  // not at 10, 5.
  viewport->SetFloat("width", 0);
  viewport->Draw();
  ExpectViewport(0, 0, 64, 48);
  EXPECT_FLOAT_EQ(D3dGetFarClip(), 4000);
}

// Rectangles come from files and scripts: no value may reach the device as
// anything but a rectangle inside the target (else the whole target).
TEST_F(Viewport, DamagedRectanglesAreHeldToTheTarget) {
  // 1e30 is beyond the range of an int. 2e9 still fits, but x + width would be 4e9 and overflow a
  // 32-bit sum. A NaN position counts as 0, whereas a NaN size gives the whole target.
  const float nan = std::nanf(""), huge = 1e30f, big = 2e9f;
  struct Case {
    float x, y, width, height;
    int ex, ey, ew, eh;
  } cases[] = {
      {nan, 0, 20, 10, 0, 0, 20, 10},    {0, 0, nan, 10, 0, 0, 64, 48},
      {huge, 0, 20, 10, 0, 0, 64, 48},   {0, 0, huge, huge, 0, 0, 64, 48},
      {big, big, big, big, 0, 0, 64, 48}, {-huge, 0, 20, 10, 0, 0, 64, 48},
      {4, 2, 8, 6, 4, 2, 8, 6},
  };
  for (const Case &c : cases) {
    viewport->x = c.x;
    viewport->y = c.y;
    viewport->width = c.width;
    viewport->height = c.height;
    viewport->Draw();
    ExpectViewport(c.ex, c.ey, c.ew, c.eh);
  }
}

TEST_F(Viewport, ClearsOnlyInTheMainPass) {
  Aim();
  viewport->SetBool("clear", true);
  viewport->SetColor3("color", 0, 0, 1);
  // Drops the calls recorded so far, so that the zero count below speaks only for the dev and
  // selected passes.
  record->Forget();
  viewport->DrawDev();
  viewport->DrawSelected();
  EXPECT_EQ(record->Count(DX9CALL_CLEAR), 0);
  viewport->Draw();
  EXPECT_EQ(record->Count(DX9CALL_CLEAR, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL), 1);
  EXPECT_EQ(D3dReadBackBufferPixel(3, 3) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(Viewport, ViewAndProjectionFromTheCamera) {
  Aim();
  camera->SetPosXYZ(1, 2, 3);
  Mat4RotateY(&camera->matrix, 0.3f);
  // Sets the x translation again after the rotation, so that the camera surely stands at x = 1.
  camera->matrix.m[3][0] = 1;
  viewport->SetFloat("farClip", 900);
  viewport->SetFloat("width", 32);
  viewport->Draw();
  MATRIX4 expected;
  // The view is the inverse of the camera's placement; the rigid inverse is enough for a rotation
  // and a translation without scale.
  Mat4InvertRigid(&camera->matrix, &expected);
  EXPECT_TRUE(SameMatrix(gDx9.view, expected));
  EXPECT_FLOAT_EQ(gDx9.eyePosition.z, 3);
  I3dPerspectiveMatrix(&expected, 1.0471799f, 32.0f / 48.0f, 0.1f, 900);
  EXPECT_TRUE(SameMatrix(gDx9.projection, expected)) << "aspect of the viewport's rectangle";
  EXPECT_EQ(gDx9.projectionWord, 0u);

  // The 200 by 100 extent expected below does not follow the 32 by 48 rectangle, unlike the
  // perspective aspect; near and far stay the same.
  camera->cameraMode = ENTTESTTYPICAL::ORTHO;
  viewport->Draw();
  Mat4OrthoLH(&expected, 200, 100, 0.1f, 900);
  EXPECT_TRUE(SameMatrix(gDx9.projection, expected));
  EXPECT_EQ(gDx9.projectionWord, 1u);
}

TEST_F(Viewport, DrawsItsSubtreeInEachPassAndThePostPassOfItsCamera) {
  Aim();
  viewport->Draw();
  viewport->DrawDev();
  viewport->DrawPost();
  EXPECT_EQ(Log(), "tree:draw tree:dev Camera:post");
  gEntTestLog.clear();
  viewport->SetClassFlags(ECF_DEFAULT & ~ECF_DRAW);
  viewport->Draw();
  viewport->DrawDev();
  EXPECT_EQ(Log(), "tree:dev") << "without ECF_DRAW only the main pass is skipped";
}

TEST_F(Viewport, MissingOrGoneCameraKeepsTheViewBefore) {
  MATRIX4 before;
  Mat4Identity(&before);
  // A translation of 7 tells this view apart from an identity that a draw might set by default.
  before.m[3][2] = 7;
  I3dSetViewTransform(&before);
  ASSERT_TRUE(viewport->SetVoid("entDrawRoot", world));
  viewport->Draw();
  EXPECT_TRUE(SameMatrix(gDx9.view, before)) << "no camera";
  EXPECT_EQ(Log(), "tree:draw");

  viewport->SetCamera(camera);
  camera->cameraMode = ENTTESTTYPICAL::NO_VIEW;
  viewport->Draw();
  EXPECT_TRUE(SameMatrix(gDx9.view, before)) << "a camera without a view";

  // The camera gets a mode with a view again, so that only its destruction can explain the
  // unchanged matrix.
  camera->cameraMode = ENTTESTTYPICAL::PLACED;
  camera->DestroyTree();
  viewport->Draw();
  EXPECT_TRUE(SameMatrix(gDx9.view, before)) << "a destroyed camera";
  gEntTestLog.clear();
  viewport->DrawPost();
  EXPECT_EQ(Log(), "");
}

TEST_F(Viewport, MissingOrEnclosingDrawRootDrawsNothing) {
  // With full alpha a fade would be due, so the empty draw list shows that the missing draw root
  // prevents it.
  viewport->fadeAlpha = 1;
  viewport->Draw();
  EXPECT_EQ(Log(), "");
  EXPECT_TRUE(record->draws.empty()) << "no fade without a draw root";

  // The property accepts the enclosing root; it is the drawing that refuses it, which is why
  // "tree" is not logged either.
  ASSERT_TRUE(viewport->SetVoid("entDrawRoot", root));
  viewport->Draw();
  viewport->DrawDev();
  EXPECT_EQ(Log(), "") << "a draw root above the viewport would draw it without end";
}

// Two viewports, each drawing the subtree that holds the other, would draw
// each other without end: a viewport met again inside its own drawing is
// skipped, at any depth.
TEST_F(Viewport, ViewportsThatDrawEachOtherStopAtTheSecondVisit) {
  ENTBASE *left = Make<ENTBASE>("EntNull", "Left", nullptr);
  ENTBASE *right = Make<ENTBASE>("EntNull", "Right", nullptr);
  auto *a = Make<ENTVIEWPORT>("Viewport", "A", left);
  auto *b = Make<ENTVIEWPORT>("Viewport", "B", right);
  Make<ENTTEST>("TestEnt", "inLeft", left);
  ASSERT_TRUE(a->SetVoid("entDrawRoot", right));
  ASSERT_TRUE(b->SetVoid("entDrawRoot", left));
  a->Draw();
  EXPECT_EQ(Log(), "inLeft:draw") << "A draws B, B draws the left tree without A";
  gEntTestLog.clear();
  // Later passes must still draw, so the mark of a viewport being drawn has to end with each draw.
  // The selected pass logs nothing because inLeft is not highlighted.
  a->DrawDev();
  a->DrawSelected();
  b->Draw();
  EXPECT_EQ(Log(), "inLeft:dev inLeft:draw");
}

TEST_F(Viewport, FadeIsABlackQuadThroughTheColourShader) {
  ASSERT_NE(ENTVIEWPORT::fadeShader, nullptr);
  EXPECT_STREQ(ENTVIEWPORT::fadeShader->GetName(), "COLORUNLIT");
  viewport->SetVoid("entDrawRoot", world);
  viewport->fadeAlpha = 0;
  record->draws.clear();
  viewport->Draw();
  EXPECT_TRUE(record->draws.empty()) << "alpha 0 draws no fade";
  viewport->fadeAlpha = 0.5f;
  viewport->Draw();
  ASSERT_EQ(record->draws.size(), 1u);
  EXPECT_EQ(record->draws[0].primitive, D3DPT_TRIANGLEFAN);
  EXPECT_FLOAT_EQ(Vertex(record->draws[0], 0).x, -1);
  EXPECT_FLOAT_EQ(Vertex(record->draws[0], 0).z, 0.01f);
  // 0.5 * 255 is 127.5, cut to 127 in the alpha byte; the zero colour bytes make the quad black.
  EXPECT_EQ(I3dGetShaderColorArgb(0), 127u << 24);
  // With an identity projection the corner at x = -1 lies on the left edge of the viewport,
  // whatever the camera.
  EXPECT_TRUE(Mat4IsIdentity(&gDx9.projection));
  EXPECT_EQ(gDx9.cache.zEnable, 1u) << "depth test back on";

  EcViewport(nullptr, ECM_RELEASE, 0, nullptr, 0);
  EXPECT_EQ(ENTVIEWPORT::fadeShader, nullptr);
}

TEST_F(Viewport, ListenerFollowsTheCameraOnlyWhenAsked) {
  ASSERT_EQ(Ds2Init("", 4), 0);
  Aim();
  camera->SetPosXYZ(3, 4, 5);
  VECTOR3 start(0, 0, 0);
  // A known start position, so that x = 0 after the first draw proves the listener was left alone.
  Ds2SetListenerPos(&start);
  viewport->Draw();
  EXPECT_FLOAT_EQ(Ds2GetListenerPos()->x, 0) << "setEarPos off";
  viewport->SetBool("setEarPos", true);
  viewport->Draw();
  EXPECT_FLOAT_EQ(Ds2GetListenerPos()->x, 3);
  EXPECT_FLOAT_EQ(Ds2GetListenerPos()->z, 5);
  Ds2Shutdown();
}

}  // namespace
