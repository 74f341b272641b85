// The camera classes: the spring that eases camera vectors, the view record
// each camera fills (against matrices worked out by hand), and a viewport
// drawing its subtree through one of them on the recording back end.
#include <gtest/gtest.h>

#include <cmath>

#include "Graphics/D3dPrimitives.h"
#include "Graphics/I3dScene.h"
#include "Graphics/ImmediateFixture.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dViewport.h"
#include "Src/MathMat4View.h"
#include "Src/MathPick.h"
#include "entity/EntClass.h"
#include "entity/EntClassTestKit.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "entity/EntViewport.h"
#include "world/CamView.h"
#include "world/EntCamOrbit.h"
#include "world/EntCameraFixed.h"
#include "world/EntOrthoCamera.h"

namespace {

// A spring embedded the way owners embed it.
struct SpringOwner {
  SPRINGVECTOR3 spring;
};

// Worked from rest at the origin, the numbers fit a critically damped step with rate 2 / 0.2 = 10.
// Over 1/60 s the decay factor is about 0.84668, so velocity is 16.6667 * 0.84668 = 14.111 and x
// is 10 - 11.6667 * 0.84668 = 0.1221. The y target mirrors x, and z has no distance to cover.
TEST(CamSpring, OneStepMatchesTheWorkedValues) {
  SpringOwner o;
  o.spring.SetSmoothTime(0.2f);
  o.spring.SetTarget(VECTOR3(10, -10, 0));
  o.spring.Update(1.0f / 60.0f);
  EXPECT_NEAR(o.spring.GetValue().x, 0.1221015f, 1e-6f);
  EXPECT_NEAR(o.spring.velocity.x, 14.11128f, 1e-4f);
  EXPECT_NEAR(o.spring.GetValue().y, -0.1221015f, 1e-6f) << "axes step alike";
  EXPECT_EQ(o.spring.GetValue().z, 0.0f);
}

TEST(CamSpring, ZeroStepSnapAndSetValue) {
  SpringOwner o;
  o.spring.SetSmoothTime(0.5f);
  o.spring.SetTarget(VECTOR3(4, 0, 0));
  o.spring.Update(0.1f);
  // Both are taken mid-flight, with the spring moving, so an unchanged result after the zero step
  // means more than it would at rest.
  VECTOR3 value = o.spring.GetValue();
  float velocity = o.spring.velocity.x;
  o.spring.Update(0);
  EXPECT_EQ(o.spring.GetValue().x, value.x) << "dt 0 moves nothing";
  EXPECT_EQ(o.spring.velocity.x, velocity);

  o.spring.SetValue(VECTOR3(1, 1, 1));
  EXPECT_EQ(o.spring.velocity.x, velocity) << "SetValue keeps the velocity";

  // Snap has to clear the velocity as well as move the value, or the next Update would carry the
  // spring past its target.
  o.spring.Snap();
  EXPECT_EQ(o.spring.GetValue().x, 4.0f);
  EXPECT_EQ(o.spring.velocity.x, 0.0f);
  o.spring.Update(0.1f);
  EXPECT_EQ(o.spring.GetValue().x, 4.0f) << "a snapped spring rests at its target";
}

// As the float spring does: a smooth time of 0, below 0 or not a number
// snaps to the target (the step would divide by it or diverge).
TEST(CamSpring, SmoothTimesOfZeroOrLessSnapLikeTheFloatSpring) {
  for (float smoothTime : {0.0f, -0.5f, NAN}) {
    SpringOwner o;
    o.spring.SetSmoothTime(smoothTime);
    // The spring starts with a velocity so that the zero read back below shows the snap cleared
    // it.
    o.spring.velocity = VECTOR3(3, 3, 3);
    o.spring.SetTarget(VECTOR3(2, -4, 6));
    o.spring.Update(0.1f);
    EXPECT_EQ(o.spring.GetValue().x, 2.0f) << smoothTime;
    EXPECT_EQ(o.spring.GetValue().z, 6.0f) << smoothTime;
    EXPECT_EQ(o.spring.velocity.y, 0.0f) << smoothTime;
  }
}

TEST(CamSpring, EasesTowardTheTargetWithoutOvershoot) {
  SpringOwner o;
  o.spring.SetSmoothTime(0.3f);
  o.spring.SetTarget(VECTOR3(0, 5, 0));
  float last = 0;
  // 120 steps of 1/60 s make 2 s, more than six smooth times, which leaves the spring well within
  // 0.01 of its target. Each step is checked against the one before, so a single backward move or
  // a value above 5 stops the test.
  for (int i = 0; i < 120; ++i) {
    o.spring.Update(1.0f / 60.0f);
    ASSERT_GE(o.spring.GetValue().y, last);
    ASSERT_LE(o.spring.GetValue().y, 5.0f);
    last = o.spring.GetValue().y;
  }
  EXPECT_NEAR(last, 5.0f, 0.01f);
}

// The tolerance is absolute, 1e-5 for each element, which suits the small translations used here
// but would be tight for positions in the thousands.
bool SameMatrix(const MATRIX4 &a, const MATRIX4 &b) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (std::fabs(a.m[i][j] - b.m[i][j]) > 1e-5f)
        return false;
  return true;
}

// The view of a camera at pos turned by pitch about x then yaw about y,
// written out: camera rows are Rx(p) x Ry(y), the view their transpose
// with the position carried through.
MATRIX4 PitchYawView(float p, float y, VECTOR3 pos) {
  float sp = std::sin(p), cp = std::cos(p), sy = std::sin(y), cy = std::cos(y);
  // The rows are the camera's right, up and forward axes in world space. Forward is (cp * sy, -sp,
  // cp * cy), so a positive pitch lowers it and a positive yaw swings it toward +x.
  float r[3][3] = {{cy, 0, -sy}, {sp * sy, cp, sp * cy}, {cp * sy, -sp, cp * cy}};
  MATRIX4 v;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      v.m[i][j] = r[j][i];
    v.m[i][3] = 0;
    // Points are row vectors, so the translation sits in row 3. Each part is minus the position's
    // dot product with one camera axis, which sends the camera's own position to the origin.
    v.m[3][i] = -(pos.x * r[i][0] + pos.y * r[i][1] + pos.z * r[i][2]);
  }
  v.m[3][3] = 1;
  return v;
}

// With a view matrix the result is in camera space: x to the right, y up and z the distance ahead.
VECTOR3 Apply(const MATRIX4 &m, VECTOR3 p) {
  VECTOR3 out;
  Mat4TransformPoint(&p, &m, &out);
  return out;
}

// A slope that depends on x alone, so the expected height is easy to work out: x = 8 gives 4. The
// entity argument is ignored.
int TestTerrainHeight(ENTBASE *, const VECTOR3 *pos, float *out) {
  *out = pos->x / 2;
  return 0;
}

class Cameras : public ImmediateTest {
protected:
  void SetUp() override {
    ImmediateTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(EntTestStartClasses({EcCamOrbit, EcCameraFixed, EcOrthoCamera}));
    ENTTYPICAL::ResetClass();
    root = EntCreate("EntNull", nullptr);
    ASSERT_NE(root, nullptr);
    root->SetName("Root");
  }
  // The tree goes before the registry stops, because its entities belong to the registered
  // classes. The terrain function and the detail factor are global, so they are put back here to
  // keep one test from affecting the next.
  void TearDown() override {
    if (root)
      root->DestroyTree();
    EntClassRegistryStop();
    EntSetTerrainHeightFn(nullptr);
    ENTTYPICAL::ResetClass();
    D3dSetLodFactor(1);
    ImmediateTest::TearDown();
  }
  // The cast is unchecked, so T must be the class that className creates. The entity is made under
  // root, which lets TearDown free it with the tree.
  template <class T>
  T *Make(const char *className, const char *name = "cam") {
    return static_cast<T *>(EntTestMake(className, name, root));
  }

  ENTBASE *root = nullptr;
};

TEST_F(Cameras, FixedCameraViewIsStoredAtRefreshAndHandedToPicking) {
  auto *cam = Make<ENTCAMERAFIXED>("CameraFixed");
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fov, 1.0471799f) << "Init writes its own fov, not the property's";
  // A fixed camera does not enter its class's instance list, while the orbit camera does, as its
  // own test checks.
  EXPECT_EQ(ENTCAMERAFIXED::statics.instances, nullptr);
  EXPECT_EQ(cam->localBox.max.x, 1.0f);
  // This writes the property table's defaults over what Init set, so the values that matter below
  // are set after it.
  cam->GetVarDb()->ResetDefaults(cam);
  EXPECT_STREQ(cam->GetName(), "!") << "the table's default name";

  cam->SetVector3("pos", 1, 2, 3);
  cam->SetFloat("pitch", 0.4f);
  cam->SetFloat("yaw", 1.1f);
  cam->SetFloat("fov", 1.5f);
  EXPECT_EQ(cam->Start(), 1);
  EntView view;
  EXPECT_EQ(cam->GetCameraView(&view), 1);
  MATRIX4 expected = PitchYawView(0.4f, 1.1f, VECTOR3(1, 2, 3));
  EXPECT_TRUE(SameMatrix(view.view, expected));
  EXPECT_EQ(view.perspective, 1);
  EXPECT_FLOAT_EQ(view.fov, 1.5f);
  EXPECT_FLOAT_EQ(view.eye.z, 3);
  // GetCameraView does more than fill the record: it also passes the view to picking, so calling
  // it has an effect beyond its argument.
  EXPECT_TRUE(SameMatrix(*PickGetView(), expected));
  EXPECT_TRUE(Mat4IsIdentity(&cam->matrix)) << "its own matrix stays as it was";
  // The world box has moved with the camera, so it spans the camera's height of 2.
  EXPECT_LT(cam->worldBox.min.y, 2.0f);
  EXPECT_GT(cam->worldBox.max.y, 2.0f);

  // SetPitch changes the stored angle but not the view matrix, which is built in Refresh. Code
  // that turns the camera must call Refresh before the change shows.
  cam->SetPitch(1.0f);
  EXPECT_FLOAT_EQ(cam->GetPitch(), 1.0f);
  cam->GetCameraView(&view);
  EXPECT_TRUE(SameMatrix(view.view, expected)) << "a new pitch waits for Refresh";
  cam->Refresh();
  cam->GetCameraView(&view);
  EXPECT_TRUE(SameMatrix(view.view, PitchYawView(1.0f, 1.1f, VECTOR3(1, 2, 3))));
}

TEST_F(Cameras, PositivePitchLooksDownAndPositiveYawTowardPlusX) {
  auto *cam = Make<ENTCAMERAFIXED>("CameraFixed");
  ASSERT_NE(cam, nullptr);
  cam->SetFloat("pitch", 0.5f);
  cam->Refresh();
  // The point lies one unit along the expected line of sight, at about (0, -0.479, 0.878). If the
  // camera looks that way, the point lands on its z axis at distance 1.
  VECTOR3 ahead = Apply(cam->view, VECTOR3(0, -std::sin(0.5f), std::cos(0.5f)));
  EXPECT_NEAR(ahead.x, 0, 1e-6f);
  EXPECT_NEAR(ahead.y, 0, 1e-6f);
  EXPECT_NEAR(ahead.z, 1, 1e-6f);
  cam->SetFloat("pitch", 0);
  // A quarter turn, so the point straight ahead becomes (1, 0, 0).
  cam->SetFloat("yaw", 1.5707963f);
  cam->Refresh();
  ahead = Apply(cam->view, VECTOR3(1, 0, 0));
  EXPECT_NEAR(ahead.z, 1, 1e-6f);
}

TEST_F(Cameras, OrbitEyeCirclesTheCentreAndLooksAtIt) {
  auto *cam = Make<ENTCAMORBIT>("CamOrbit");
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->radius, 10);
  EXPECT_FLOAT_EQ(cam->angVel, 1.0f) << "Init's rate, the property's is 0.1";
  EXPECT_EQ(ENTCAMORBIT::statics.instances, cam);

  // With agl at 0 the centre keeps the y given in pos and does not follow the terrain.
  cam->agl = 0;
  cam->SetVector3("pos", 1, 2, 3);
  cam->SetFloat("radius", 5);
  cam->SetFloat("elevation", 0);
  cam->SetFloat("angVel", 0.1f);
  EXPECT_EQ(cam->Start(), 1);
  // A step of 0 places the eye without advancing the azimuth. At azimuth 0 and elevation 0 it
  // stands one radius along +x from the centre: 1 + 5 = 6.
  cam->Update(0);
  EXPECT_NEAR(cam->eye.x, 6, 1e-5f);
  EXPECT_NEAR(cam->eye.y, 2, 1e-5f);
  EXPECT_NEAR(cam->eye.z, 3, 1e-5f);

  EntView view;
  // Picking is given a known matrix first, so the check further down can tell whether
  // GetCameraView replaced it.
  PickSetView(&cam->matrix);
  EXPECT_EQ(cam->GetCameraView(&view), 1);
  // From (6, 2, 3) toward (1, 2, 3): z axis (-1, 0, 0), x axis up x z =
  // (0, 0, 1), y axis (0, 1, 0); the axes are the view's columns.
  MATRIX4 expected;
  Mat4Identity(&expected);
  float rows[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      expected.m[i][j] = rows[i][j];
  // Minus the eye's dot product with each axis: (6, 2, 3) gives 3 along x, 2 along y and -6 along
  // z, hence -3, -2 and 6.
  expected.m[3][0] = -3;
  expected.m[3][1] = -2;
  expected.m[3][2] = 6;
  EXPECT_TRUE(SameMatrix(view.view, expected));
  EXPECT_FLOAT_EQ(view.eye.x, 6);
  EXPECT_EQ(view.perspective, 1);
  EXPECT_TRUE(SameMatrix(*PickGetView(), cam->matrix)) << "the orbit camera leaves picking alone";

  cam->SetFloat("elevation", 0.5f);
  // 628 steps of 0.1 s at 0.1 radians per second add up to 6.28. The raised elevation lifts the
  // eye by 5 * sin(0.5), about 2.4.
  for (int i = 0; i < 628; ++i)
    cam->Update(0.1f);
  EXPECT_NEAR(cam->azimuth, 6.28f, 1e-3f) << "a turn in about 62.8 seconds, not wrapped";
  EXPECT_NEAR(cam->eye.y, 2 + 5 * std::sin(0.5f), 1e-5f);
}

TEST_F(Cameras, OrbitCentreStandsAboveTheTerrain) {
  EntSetTerrainHeightFn(TestTerrainHeight);
  // The height function never looks at its entity, so a plain EntNull can stand in for the
  // terrain.
  Make<ENTBASE>("EntNull", "Terrain");
  auto *cam = Make<ENTCAMORBIT>("CamOrbit");
  ASSERT_NE(cam, nullptr);
  cam->SetVector3("pos", 8, 0, 0);
  cam->SetFloat("aglOffset", 1.5f);
  cam->agl = 1;
  cam->Start();
  // The slope gives 8 / 2 = 4 and aglOffset adds 1.5. The y of 0 in pos is replaced, and the
  // matrix carries the same height in its translation row.
  EXPECT_FLOAT_EQ(cam->position.y, 5.5f);
  EXPECT_FLOAT_EQ(cam->matrix.m[3][1], 5.5f);
}

TEST_F(Cameras, OrthoCameraLooksStraightDownAndRaisesTheDetail) {
  auto *cam = Make<ENTORTHOCAMERA>("OrthoCamera");
  ASSERT_NE(cam, nullptr);
  cam->SetVector3("pos", 10, 50, -4);
  cam->SetFloat("viewWidth", 300);
  // The property is looked up by this exact spelling.
  cam->SetFloat("viewHieght", 200);
  EXPECT_EQ(cam->Start(), 0);
  // The factor is set to 1 after Start, so the 100000 read below must come from GetCameraView.
  // That value is global and stays until something else sets it.
  D3dSetLodFactor(1);
  EntView view;
  EXPECT_EQ(cam->GetCameraView(&view), 1);
  EXPECT_FLOAT_EQ(D3dGetLodFactor(), 100000);
  EXPECT_EQ(view.perspective, 0);
  EXPECT_FLOAT_EQ(view.width, 300);
  EXPECT_FLOAT_EQ(view.height, 200);
  EXPECT_FLOAT_EQ(view.fov, 1.0471799f);
  // The camera is at height 50 and the point at 20, directly underneath, so it should appear 30
  // ahead with no sideways offset.
  VECTOR3 below = Apply(view.view, VECTOR3(10, 20, -4));
  EXPECT_NEAR(below.x, 0, 1e-4f);
  EXPECT_NEAR(below.y, 0, 1e-4f);
  EXPECT_NEAR(below.z, 30, 1e-4f) << "the ground below lies straight ahead";
  // This point is 10 further along z than the camera, 6 - (-4), and that distance shows up as
  // screen height.
  VECTOR3 north = Apply(view.view, VECTOR3(10, 20, 6));
  EXPECT_NEAR(north.y, 10, 1e-4f) << "+z is up on the screen at yaw 0";

  // SetPitch leaves the angle at a quarter turn, so the camera keeps looking straight down.
  cam->SetPitch(0.2f);
  EXPECT_FLOAT_EQ(cam->GetPitch(), 1.570796f) << "only the property turns it";
}

TEST_F(Cameras, EditorMarksShowWhereTheCamerasLook) {
  ASSERT_EQ(D3dPrimitivesInit(), 0);
  auto *fixed = Make<ENTCAMERAFIXED>("CameraFixed");
  auto *orbit = Make<ENTCAMORBIT>("CamOrbit");
  ASSERT_TRUE(fixed && orbit);
  fixed->SetVector3("pos", 1, 2, 3);
  fixed->Refresh();
  // Draws recorded so far are dropped so that indices 0 and 1 below belong to this DrawDev call.
  record->draws.clear();
  fixed->DrawDev();
  ASSERT_GE(record->draws.size(), 2u);
  EXPECT_EQ(record->draws[0].primCount, 3u);
  EXPECT_EQ(record->draws[1].primCount, 3u);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_TEXTUREFACTOR, 0x3F00FF00u), 1);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_ZWRITEENABLE, 0u), 1);

  record->draws.clear();
  // The flags are shared by the whole class, so they are put back right after the draw, before the
  // result is checked.
  ENTCAMERAFIXED::statics.classFlags = ECF_DEFAULT & ~ECF_DRAWDEV;
  fixed->DrawDev();
  ENTCAMERAFIXED::statics.classFlags = ECF_DEFAULT;
  EXPECT_TRUE(record->draws.empty());

  orbit->agl = 0;
  orbit->SetVector3("pos", 4, 5, 6);
  orbit->Start();
  ENTCAMORBIT::statics.classFlags = ECF_DEFAULT & ~ECF_DRAWDEV;
  orbit->DrawDev();
  ENTCAMORBIT::statics.classFlags = ECF_DEFAULT;
  ASSERT_FALSE(record->draws.empty()) << "the sphere has no class-flag test";
  EXPECT_EQ(record->draws.back().primCount, 224u);
  // The sphere is drawn at twice unit scale, centred on the orbit's pos rather than on the eye.
  EXPECT_FLOAT_EQ(gDx9.world.m[0][0], 2);
  EXPECT_FLOAT_EQ(gDx9.world.m[3][2], 6);
  D3dPrimitivesShutdown();
}

TEST_F(Cameras, PickingFollowsTheLastCameraThatHandedItsViewOver) {
  ENTBASE *world = Make<ENTBASE>("EntNull", "World");
  auto *first = Make<ENTCAMERAFIXED>("CameraFixed", "First");
  auto *second = Make<ENTCAMERAFIXED>("CameraFixed", "Second");
  auto *orbit = Make<ENTCAMORBIT>("CamOrbit", "Orbit");
  auto *left = Make<ENTVIEWPORT>("Viewport", "Left");
  auto *right = Make<ENTVIEWPORT>("Viewport", "Right");
  ASSERT_TRUE(world && first && second && orbit && left && right);
  first->SetVector3("pos", 1, 0, 0);
  second->SetVector3("pos", 0, 0, 9);
  first->Refresh();
  second->Refresh();
  for (ENTVIEWPORT *v : {left, right})
    ASSERT_TRUE(v->SetVoid("entDrawRoot", world));
  left->SetCamera(first);
  right->SetCamera(second);
  left->Draw();
  right->Draw();
  // Both viewports handed a view over while drawing, and the right one drew last.
  EXPECT_TRUE(SameMatrix(*PickGetView(), second->view));
  // Now only the left viewport's camera passes its view to picking, so the first camera's view
  // survives the right viewport's draw.
  right->SetCamera(orbit);
  left->Draw();
  right->Draw();
  EXPECT_TRUE(SameMatrix(*PickGetView(), first->view)) << "the orbit camera hands nothing over";
}

// Draws record the view they were drawn with.
class ENTVIEWPROBE : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }
  // The view is copied during the draw, because the global matrix may change again before the test
  // reads it.
  int Draw() override {
    ++draws;
    seen = gDx9.view;
    return 1;
  }
  int draws = 0;
  MATRIX4 seen;
};
const EntClassInfo ENTVIEWPROBE::classInfo("ENTVIEWPROBE", &ENTTYPICAL::classInfo);
// This is the name EntCreate looks up, so it must match the string used in the test.
ENTCLASSSTATICS ENTVIEWPROBE::statics("ViewProbe");
intptr_t EcViewProbe(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTVIEWPROBE::statics, EntMake<ENTVIEWPROBE>, node, kind, a, p, b);
}

TEST_F(Cameras, ViewportDrawsThroughACamera) {
  ASSERT_EQ(EntCreateClass(EcViewProbe, nullptr, 0), 0);
  ENTBASE *world = Make<ENTBASE>("EntNull", "World");
  // The probe sits under world because the viewport draws the subtree of its entDrawRoot. The
  // cameras and the viewport hang from root, outside that subtree.
  ENTBASE *probeEntity = EntCreate("ViewProbe", world);
  ASSERT_NE(probeEntity, nullptr);
  auto *probe = static_cast<ENTVIEWPROBE *>(probeEntity);
  auto *cam = Make<ENTCAMERAFIXED>("CameraFixed", "MainCamera");
  auto *viewport = Make<ENTVIEWPORT>("Viewport", "Viewport");
  ASSERT_TRUE(cam && viewport);
  cam->SetVector3("pos", 0, 5, -20);
  cam->SetFloat("pitch", 0.25f);
  cam->SetFloat("fov", 1.2f);
  cam->Start();
  ASSERT_TRUE(viewport->SetVoid("entDrawRoot", world));
  ASSERT_TRUE(viewport->SetVoid("entCamera", cam));
  viewport->SetFloat("farClip", 900);

  viewport->Draw();
  ASSERT_EQ(probe->draws, 1);
  EXPECT_TRUE(SameMatrix(probe->seen, PitchYawView(0.25f, 0, VECTOR3(0, 5, -20))));
  EXPECT_FLOAT_EQ(gDx9.eyePosition.z, -20);
  MATRIX4 projection;
  // The field of view comes from the camera, while the far distance of 900 comes from the
  // viewport's own farClip.
  I3dPerspectiveMatrix(&projection, 1.2f, I3dGetAspect(), 0.1f, 900);
  EXPECT_TRUE(SameMatrix(gDx9.projection, projection));

  auto *ortho = Make<ENTORTHOCAMERA>("OrthoCamera", "Map");
  ASSERT_NE(ortho, nullptr);
  ortho->Start();
  viewport->SetCamera(ortho);
  viewport->Draw();
  EXPECT_EQ(probe->draws, 2);
  // The near and far distances are still the viewport's, so changing the camera alters the kind of
  // projection but not the depth range.
  Mat4OrthoLH(&projection, 1024, 1024, 0.1f, 900);
  EXPECT_TRUE(SameMatrix(gDx9.projection, projection)) << "the volume fills the viewport";
  EXPECT_EQ(gDx9.projectionWord, 1u);
}

}  // namespace
