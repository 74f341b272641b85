// The cameras moved by people and callers: the look-at camera's springs,
// the attached and avatar cameras,
// the observer on the key bindings, mouse and pad in real time, and the
// strategy camera's input table (opposite keys, drag or rotate, limits,
// the ground, edge scrolling at the real screen's edges).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Src/Dx9KernelState.h"
#include "Src/InputMap.h"
#include "Src/SlEvent.h"
#include "Src/SlPad.h"
#include "WorldTestKit.h"
#include "world/CamHost.h"
#include "world/EntCameraAttach.h"
#include "world/EntCameraAvatar1.h"
#include "world/EntCameraLookAt.h"
#include "world/EntCameraRts1.h"
#include "world/EntObserver2.h"

namespace {

SLEVENT Event(int type, int a = 0, int b = 0) { return SLEVENT{type, a, b, 0}; }

// The pointer's place travels as float bits in the event's data fields, so it is copied and not
// converted; a conversion to whole numbers would cut 63.5 to 63.
SLEVENT PointerAt(float x, float y) {
  SLEVENT e = Event(SL_MOUSEPOS);
  memcpy(&e.data0, &x, sizeof(float));
  memcpy(&e.data1, &y, sizeof(float));
  return e;
}

// The shell's clocks as the tests set them: real time runs, game time may stop.
float gRealStep = 0.1f, gGameStep = 0.1f;
// gCaptures is the balance of mouse captures and releases: 1 while held, 0 once given back. gShape
// is the last cursor shape asked for, -1 while there was none.
int gCaptures = 0, gShape = -1;

// The cameras get their clocks, mouse capture and cursor shape through CAMHOST lambdas that touch
// only the globals above. A test steers time by writing gRealStep or gGameStep and reads back what
// the camera asked for.
class FreeCameras : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    gRealStep = gGameStep = 0.1f;
    gCaptures = 0;
    gShape = -1;
    const CAMHOST host = {[] { return gRealStep; }, [] { return gGameStep; },
                          [](bool on) { gCaptures += on ? 1 : -1; }, [](int shape) { gShape = shape; }};
    CamSetHost(&host);
  }
  void TearDown() override {
    CamSetHost(nullptr);
    SlPadsClear();
    WorldTest::TearDown();
  }
};

TEST_F(FreeCameras, LookAtSpringsGlideOrSnap) {
  auto *camera = MakeAs<ENTCAMERALOOKAT>("CameraLookAt", "Camera");
  camera->SetVector3("pos", 0, 5, -10);
  // This eye goal must lose: Start takes pos, so the eye's z is -10 and not 0.
  camera->MoveEyeTo(VECTOR3(100, 0, 0), 0.2f, false);
  camera->Start();
  EXPECT_FLOAT_EQ(camera->eye.GetValue().z, -10) << "Start snaps the eye to pos";
  camera->MoveTargetTo(VECTOR3(0, 5, 10), 0.4f, false);
  camera->Update(0.1f);
  float firstStep = camera->lookAt.GetValue().z;
  EXPECT_GT(firstStep, 0);
  EXPECT_LT(firstStep, 10) << "without snap it glides";
  camera->MoveTargetTo(VECTOR3(0, 5, 20), 0.4f, false);
  EXPECT_FLOAT_EQ(camera->lookAt.GetValue().z, firstStep) << "a new goal does not jump";
  for (int i = 0; i < 60; ++i)
    camera->Update(0.1f);
  EXPECT_NEAR(camera->lookAt.GetValue().z, 20, 1e-3f);

  camera->MoveEyeTo(VECTOR3(3, 4, 5), 0.4f, true);
  // A step of zero gives a gliding spring no time to move, so only the snap can bring the eye to
  // its goal.
  camera->Update(0);
  EntView view;
  camera->GetCameraView(&view);
  EXPECT_FLOAT_EQ(view.eye.x, 3) << "snapped: the next view is there";
  EXPECT_FLOAT_EQ(view.eye.z, 5);
  EXPECT_FLOAT_EQ(view.fov, 1.0471799f);
  // From (3, 4, 5) to (0, 5, 20) is (-3, 1, 15), of length 15.33. Row 2 of the matrix is the unit
  // view direction, so it holds about -0.196 in x and 0.978 in z.
  const float length = std::sqrt(3.0f * 3 + 1 + 15 * 15);
  EXPECT_NEAR(camera->matrix.m[2][0], -3 / length, 1e-4f) << "looking at (0, 5, 20)";
  EXPECT_NEAR(camera->matrix.m[2][2], 15 / length, 1e-4f);

  // With the eye on the look-at point there is no direction: the last stays.
  MATRIX4 last = camera->matrix;
  camera->MoveTargetTo(VECTOR3(3, 4, 5), 0.1f, true);
  camera->Update(0.1f);
  EXPECT_EQ(memcmp(&last, &camera->matrix, sizeof(last)), 0);
}

TEST_F(FreeCameras, ObserverFliesOnTheBindingsInRealTime) {
  auto *observer = MakeAs<ENTOBSERVER2>("Observer2", "Observer0");
  observer->Start();
  SLEVENT ahead = Event(GFN_THRT_UP);
  EXPECT_EQ(observer->OnInput(&ahead), 0);
  // The game step and Update's argument are both zero, so any movement has to come from the host's
  // real step of 0.1 s.
  gGameStep = 0;  // the game is paused
  observer->Update(0);
  observer->Update(0);
  EXPECT_FLOAT_EQ(observer->forward.target, 1);
  EXPECT_FLOAT_EQ(observer->forward.smoothTime, 1.2f);
  EXPECT_GT(observer->position.z, 0) << "it flies on while the game is paused";
  EXPECT_GT(observer->velocity.z, 0);

  // Nothing has released GFN_THRT_UP, so the target becomes 1 - 1 = 0 and the smoothing time drops
  // from 1.2 to 0.2.
  SLEVENT back = Event(GFN_THRT_DN);
  observer->OnInput(&back);
  observer->Update(0);
  EXPECT_FLOAT_EQ(observer->forward.target, 0) << "forward and back cancel";
  EXPECT_FLOAT_EQ(observer->forward.smoothTime, 0.2f);

  // One count of mouse motion is worth 0.003 radians: 100 gives 0.3 and 50 gives 0.15. The same
  // event is sent twice, and only the one after the button press counts.
  SLEVENT turn = Event(SL_MOUSEMOVE, 100, 50);
  observer->OnInput(&turn);
  EXPECT_FLOAT_EQ(observer->yaw, 0) << "the mouse turns it only with the right button";
  SLEVENT held = Event(SL_MOUSE1DOWN), released = Event(SL_MOUSE1UP);
  observer->OnInput(&held);
  EXPECT_EQ(gCaptures, 1);
  observer->OnInput(&turn);
  EXPECT_FLOAT_EQ(observer->yaw, 0.3f);
  EXPECT_FLOAT_EQ(observer->pitch, 0.15f);
  SLEVENT dive = Event(SL_MOUSEMOVE, 0, 1000);
  observer->OnInput(&dive);
  observer->OnInput(&released);
  EXPECT_EQ(gCaptures, 0);
  observer->Update(0);
  EXPECT_FLOAT_EQ(observer->pitch, 1.57077f) << "cut at straight down";
  SLEVENT space = Event(SL_KEYDOWN, 57);
  observer->OnInput(&space);
  EXPECT_EQ(gShape, 0);
}

TEST_F(FreeCameras, ObserverPadDrivesAndZooms) {
  auto *observer = MakeAs<ENTOBSERVER2>("Observer2", "Observer0");
  observer->Start();
  observer->SetPad(0);
  SLPAD *pad = SlGetPad(0);
  pad->buttons = SLPAD_LSHOULDER;
  gRealStep = 0.5f;
  // 20 updates of 0.5 s at 0.2 radians a second add 2. The next 20 would pass the upper limit, and
  // 80 on the other shoulder button would pass the lower one, so the fov stops at each.
  for (int i = 0; i < 20; ++i)
    observer->Update(0);
  EXPECT_NEAR(observer->fov, 1.0471799f + 2, 1e-4f) << "10 s on the left shoulder";
  for (int i = 0; i < 20; ++i)
    observer->Update(0);
  EXPECT_FLOAT_EQ(observer->fov, 3.141592f);
  pad->buttons = SLPAD_RSHOULDER;
  for (int i = 0; i < 80; ++i)
    observer->Update(0);
  EXPECT_FLOAT_EQ(observer->fov, 0.01f);

  // This assignment also lets go of the shoulder button. Half deflection squares to 0.25, and at
  // half a turn a second for 0.1 s that is about 0.079 radians.
  pad->buttons = SLPAD_B;
  pad->leftX = 0.5f;
  gRealStep = 0.1f;
  observer->Update(0);
  EXPECT_FLOAT_EQ(observer->padDrive.target, 1);
  EXPECT_NEAR(observer->yaw, 3.141592f * 0.25f * 0.1f, 1e-6f) << "the stick's signed square";
  EXPECT_GT(observer->padDrive.GetValue(), 0);
}

class StrategyCamera : public FreeCameras {
protected:
  ENTCAMERARTS1 *Make() {
    auto *camera = MakeAs<ENTCAMERARTS1>("CameraRts1", "Rts");
    camera->SetVector3("pos", 500, 0, 500);
    camera->Start();
    return camera;
  }
  static void Press(ENTCAMERARTS1 *camera, std::initializer_list<int> scanCodes) {
    for (int code : scanCodes) {
      SLEVENT e = Event(SL_KEYDOWN, code);
      camera->OnInput(&e);
    }
  }
  static void ReleaseAll(ENTCAMERARTS1 *camera) {
    // Every scan code the tests press has to be in this list; one left out would stay down into
    // the next case.
    for (int code : {17, 31, 30, 32, 18, 16, 19, 33}) {
      SLEVENT e = Event(SL_KEYUP, code);
      camera->OnInput(&e);
    }
  }
};

// The pitched view's forward row carries the forward moves: cos 45 degrees
// of each step reaches the ground plane.
const float kAhead = std::cos(0.785398f);

// One update lasts 0.1 s, so 8 units mean a speed of 80 a second, 0.15 radians mean 1.5 and a zoom
// change of 6 means 60. The turn stays in yawGoal after its case, so the moving cases have to come
// before it: their dx and dz assume an unturned view.
TEST_F(StrategyCamera, OppositeKeysCancel) {
  ENTCAMERARTS1 *camera = Make();
  EXPECT_FLOAT_EQ(camera->zoom, 40) << "Init's zoom for a camera made in code";
  struct Case {
    std::initializer_list<int> keys;
    float dx, dz, dyaw, dzoom;
  } cases[] = {
      {{17}, 0, 8 * kAhead, 0, 0},          {{17, 31}, 0, 0, 0, 0}, {{32}, 8, 0, 0, 0}, {{30, 32}, 0, 0, 0, 0},
      {{18}, 0, 0, 0.15f, 0},      {{18, 16}, 0, 0, 0, 0}, {{19}, 0, 0, 0, -6}, {{19, 33}, 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    VECTOR3 before = camera->focus;
    float yaw = camera->yawGoal, zoom = camera->zoom;
    Press(camera, c.keys);
    camera->Update(0.1f);
    ReleaseAll(camera);
    EXPECT_NEAR(camera->focus.x - before.x, c.dx, 1e-4f);
    EXPECT_NEAR(camera->focus.z - before.z, c.dz, 1e-4f);
    EXPECT_NEAR(camera->yawGoal - yaw, c.dyaw, 1e-5f);
    EXPECT_NEAR(camera->zoom - zoom, c.dzoom, 1e-4f);
  }
}

// In this update 10 counts drag the focus 1 unit sideways and -20 counts move it 2 ahead. Had the
// first motion been added, the sideways step would be 6.
TEST_F(StrategyCamera, DragOrRotateAndOnlyTheLastMotionCounts) {
  ENTCAMERARTS1 *camera = Make();
  SLEVENT right = Event(SL_MOUSE1DOWN), left = Event(SL_MOUSE0DOWN);
  SLEVENT first = Event(SL_MOUSEMOVE, 50, 50), last = Event(SL_MOUSEMOVE, 10, -20);
  camera->OnInput(&right);
  EXPECT_EQ(gCaptures, 1);
  camera->OnInput(&first);
  camera->OnInput(&last);
  VECTOR3 before = camera->focus;
  camera->Update(0.1f);
  EXPECT_EQ(camera->mode, RTS_MODE_DRAG);
  EXPECT_EQ(gShape, 2);
  EXPECT_NEAR(camera->focus.x - before.x, 1, 1e-4f) << "the last motion's counts, not the sum";
  EXPECT_NEAR(camera->focus.z - before.z, 2 * kAhead, 1e-4f);

  // The right button is still down, so now both are held. The 10 and -20 counts turn the goals by
  // 0.1 and -0.2 radians, 0.01 a count.
  camera->OnInput(&left);
  camera->OnInput(&last);
  float yaw = camera->yawGoal, pitch = camera->pitchGoal;
  before = camera->focus;
  camera->Update(0.1f);
  EXPECT_EQ(camera->mode, RTS_MODE_ROTATE) << "both buttons rotate";
  EXPECT_EQ(gShape, 3);
  EXPECT_NEAR(camera->yawGoal - yaw, 0.1f, 1e-5f);
  EXPECT_NEAR(camera->pitchGoal - pitch, -0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(camera->focus.x, before.x);
  camera->Update(0.1f);
  EXPECT_NEAR(camera->yawGoal - yaw, 0.1f, 1e-5f) << "motion is used once";
}

TEST_F(StrategyCamera, StaysInsideItsLimitsOnTheGround) {
  MakeSlopedGround();
  ENTCAMERARTS1 *camera = Make();
  EXPECT_FLOAT_EQ(camera->focus.y, 250) << "the focus starts on the ground";
  // These keys stay down for 10 s. The focus needs 140 units on each axis to reach 640 and could
  // make about 566 ahead and 800 sideways, so it is the limits that stop it.
  Press(camera, {17, 32, 33});
  SLEVENT wheel = Event(SL_MOUSEWHEEL, -100000);
  camera->OnInput(&wheel);
  for (int i = 0; i < 100; ++i)
    camera->Update(0.1f);
  EXPECT_FLOAT_EQ(camera->focus.x, 640);
  EXPECT_FLOAT_EQ(camera->focus.z, 640);
  // The sloped ground is half of x: 500 gives 250 at the start and 640 gives 320 here.
  EXPECT_FLOAT_EQ(camera->focus.y, 320);
  EXPECT_FLOAT_EQ(camera->zoom, 100);
  SLEVENT dive = Event(SL_MOUSEMOVE, 0, 100000), middle = Event(SL_MOUSE2DOWN);
  camera->OnInput(&middle);
  camera->OnInput(&dive);
  camera->Update(0.1f);
  EXPECT_FLOAT_EQ(camera->pitchGoal, 1.4f);
  // The springs get 5 s to settle before the eye's distance is compared with the zoom.
  for (int i = 0; i < 50; ++i)
    camera->Update(0.1f);
  EXPECT_NEAR(Vec3Distance(&camera->focusSpring.GetValue(), &camera->position), 100, 1e-2f)
      << "the eye sits zoom units back along the view";
  EntView view;
  camera->GetCameraView(&view);
  EXPECT_FLOAT_EQ(view.fov, 1.0471799f);

  gGameStep = 0;
  // Key 32 has to be let go first: still down, it would cancel key 30 and the camera would stand
  // still even with time running. Update is given 0.1, so it is the host's game step that holds
  // the camera.
  ReleaseAll(camera);
  Press(camera, {30});
  VECTOR3 before = camera->focus;
  camera->Update(0.1f);
  EXPECT_FLOAT_EQ(camera->focus.x, before.x) << "still while the game is paused";
  EXPECT_EQ(camera->keys[RTS_KEY_A], 1) << "though its input is taken";
}

// Edge scrolling against the screen the game really has (64 x 48 here).
TEST_F(StrategyCamera, EdgeScrollAtTheRealScreenEdges) {
  ASSERT_EQ(gDx9.screenWidth, 64);
  ASSERT_EQ(gDx9.screenHeight, 48);
  ENTCAMERARTS1 *camera = Make();
  float side, ahead;
  // The right margin begins at 1024 x 0.985 = 1008.64; on the 64-wide screen that is 63.04, so
  // 63.5 scrolls. The 200 is a speed: 0.1 s of it makes the 20 units expected below.
  camera->EdgeScroll(1020, 300, 1024, 768, &side, &ahead);
  EXPECT_FLOAT_EQ(side, 200) << "1020 lies beyond 1008.64";
  EXPECT_FLOAT_EQ(ahead, 0);

  VECTOR3 start = camera->focus;
  camera->Update(0.1f);
  EXPECT_FLOAT_EQ(camera->focus.x, start.x) << "no scrolling before the pointer is known";
  struct Case {
    float x, y, dx, dz;
  } cases[] = {{63.5f, 24, 20, 0}, {0.5f, 24, -20, 0}, {32, 47.5f, 0, -20 * kAhead}, {32, 0.2f, 0, 20 * kAhead},
               {32, 24, 0, 0}};
  for (const Case &c : cases) {
    SLEVENT at = PointerAt(c.x, c.y);
    camera->OnInput(&at);
    VECTOR3 before = camera->focus;
    camera->Update(0.1f);
    EXPECT_NEAR(camera->focus.x - before.x, c.dx, 1e-3f) << c.x << "," << c.y;
    EXPECT_NEAR(camera->focus.z - before.z, c.dz, 1e-3f) << c.x << "," << c.y;
  }
  camera->SetBool("edgeScrollEnable", false);
  SLEVENT corner = PointerAt(63.9f, 47.9f);
  camera->OnInput(&corner);
  VECTOR3 before = camera->focus;
  camera->Update(0.1f);
  EXPECT_FLOAT_EQ(camera->focus.x, before.x);
}

}  // namespace

namespace {

TEST_F(FreeCameras, AttachedCameraLooksOutOfItsPlatform) {
  auto *camera = MakeAs<ENTCAMERAATTACH>("CameraAttach", "Ride");
  camera->Start();
  EntView view;
  camera->GetCameraView(&view);
  EXPECT_TRUE(Mat4IsIdentity(&view.view)) << "attached to nothing";
  EXPECT_FLOAT_EQ(view.eye.y, 0);

  SLEVENT far = Event(SL_MOUSEMOVE, 200, 0);
  camera->OnInput(&far);
  EXPECT_FLOAT_EQ(camera->yaw, 0) << "no mouse look without the right button";
  SLEVENT held = Event(SL_MOUSE1DOWN);
  camera->OnInput(&held);
  camera->OnInput(&far);
  EXPECT_FLOAT_EQ(camera->yaw, 1.0471973f) << "2 radians asked, the limit given";

  ENTBASE *platform = MakePoint("Platform", VECTOR3(0, 0, 0));
  MATRIX4 frame;
  Mat4Identity(&frame);
  // The quarter turn points the platform's forward along +x and row 3 holds its place, so an eye
  // 0.2 ahead lands at 10 + 0.2 = 10.2 in world x.
  Mat4RotateY(&frame, 1.5707963f);  // facing +x
  frame.m[3][0] = 10;
  platform->SetMatrix(&frame.m[0][0]);
  EXPECT_EQ(camera->AttachToPlatform(platform), 0);
  for (int i = 0; i < 100; ++i)
    camera->Update(0.1f);
  camera->GetCameraView(&view);
  EXPECT_NEAR(view.eye.x, 10.2f, 1e-4f) << "the eye 0.2 ahead in the platform's frame";
  EXPECT_NEAR(view.eye.y, 0.85f, 1e-4f);
  // The yaw kept from the mouse is 60 degrees, so the platform's forward appears in view space
  // with z = cos 60 = 0.5.
  VECTOR3 ahead(1, 0, 0), seen;  // the platform's forward
  Mat4TransformVector(&ahead, &view.view, &seen);
  EXPECT_NEAR(seen.z, std::cos(1.0471973f), 1e-3f) << "the view turned 60 degrees off it";

  platform->DestroyTree();
  camera->GetCameraView(&view);
  EXPECT_TRUE(Mat4IsIdentity(&view.view)) << "a platform since destroyed is nothing";
}

TEST_F(FreeCameras, AvatarFollowsBehindItsPlayer) {
  auto *camera = MakeAs<ENTCAMERAAVATAR1>("CameraAvatar1", "Third");
  EXPECT_EQ(ENTCAMERAAVATAR1::statics.instances, nullptr);
  ENTBASE *player = MakePoint("Player", VECTOR3(10, 2, 30));
  camera->SetVoid("entPlayer", player);
  EntView view;
  camera->Update(0.1f);
  camera->GetCameraView(&view);
  EXPECT_FLOAT_EQ(view.eye.y, 20) << "without a cube entity: the fixed view";
  EXPECT_FLOAT_EQ(view.eye.z, -20);

  camera->SetVoid("entCube", MakePoint("Cube", VECTOR3(0, 0, 0)));
  // The goals are offsets from the player at (10, 2, 30): the eye at 10 + 8 = 18 and 2 + 3 = 5,
  // the look-at point at 10 - 50 = -40 and 2 + 4 = 6.
  player->SetUserValue(2);  // facing -x: the eye 8 toward +x
  for (int i = 0; i < 100; ++i)
    camera->Update(0.1f);
  EXPECT_NEAR(camera->eye.GetValue().x, 18, 1e-3f);
  EXPECT_NEAR(camera->eye.GetValue().y, 5, 1e-3f);
  EXPECT_NEAR(camera->lookAt.GetValue().x, -40, 1e-2f);
  EXPECT_NEAR(camera->lookAt.GetValue().y, 6, 1e-3f);

  // Under facing 2 the eye goal would move to x = 50 + 8 = 58. The 18 is the x kept from before,
  // while y becomes 12 + 3 = 15.
  player->SetUserValue(7);
  player->SetVector3("pos", 50, 12, 30);
  for (int i = 0; i < 100; ++i)
    camera->Update(0.1f);
  EXPECT_NEAR(camera->eyeGoal.x, 18, 1e-5f) << "an unknown facing keeps x and z";
  EXPECT_NEAR(camera->eyeGoal.y, 15, 1e-5f) << "while y follows the player";
  camera->GetCameraView(&view);
  EXPECT_NEAR(view.eye.y, 15, 1e-3f);
}

}  // namespace
