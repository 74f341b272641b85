// The rail camera: travel time along a segment, where its speed comes from,
// stopping at a waypoint and going on, the keys, zero-length segments and
// unknown names, the offsets and field of view, a rail relative to a
// moving entity, and the script table "Camera" in degrees.
#include <gtest/gtest.h>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include <cmath>

#include "Src/GfxLogCapture.h"
#include "Src/MathMat4Inverse.h"
#include "Src/SlEvent.h"
#include "entity/EntClass.h"
#include "entity/LuaEntity.h"
#include "entity/ScriptMgr.h"
#include "game/EntTmb1Camera.h"
#include "game/GameClasses.h"
#include "game/LuaCamera.h"
#include "world/EntCameraWaypoint.h"
#include "world/WorldTestKit.h"

namespace {

// Builds a loop of camera waypoints in a test world, puts a rail camera on it and steps it by hand
// to check where it is, how fast it goes and which way it looks. Waypoints must be made and
// started before the camera, and the camera takes its first segment only in its first update, so
// many tests begin with an update of 0 seconds. Fixed time steps and evenly spaced waypoints let
// expected positions be worked out on paper. The later tests reach the same camera through a
// moving parent frame and through Lua.
class RailCamera : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    for (int i = 0; i < gGameClassCount; ++i)
      ASSERT_EQ(EntCreateClass(gGameClasses[i].proc, nullptr, 0), 0);
  }
  // A closed rail of count waypoints under parent, each spacing apart along
  // +x (the last one closes the loop back to the first), speed each,
  // looking along +z.
  ENTBASE *Rail(int count, float spacing, float speed, const char *prefix = "W") {
    ENTBASE *parent = Make("EntNull", "Rail");
    for (int i = 0; i < count; ++i) {
      ENTBASE *w = Make("CameraWaypoint", (prefix + std::to_string(i)).c_str(), parent);
      w->SetVector3("pos", spacing * i, 5, 0);
      w->SetFloat("speed", speed);
      w->SetFloat("targetDist", 10);  // looking along +z, a quarter turn off the rail
    }
    // Starting waits for a second pass because a waypoint's links and curve depend on siblings
    // that come after it in the list. Anyone who moves a waypoint later has to start the rail
    // again.
    for (ENTBASE *w = parent->GetChild(); w; w = w->GetNext())
      w->Start();
    return parent;
  }
  // The waypoint's name has to be set before Start. The camera is returned with no segment yet.
  ENTTMB1CAMERA *Camera(const char *init = "W1") {
    auto *camera = MakeAs<ENTTMB1CAMERA>("Tmb1Camera", "MainCamera");
    camera->SetString("initWaypoint", init);
    camera->Start();
    return camera;
  }
  const char *Current(ENTTMB1CAMERA *camera) {
    ENTCAMERAWAYPOINT *w = camera->GetCurrentWaypoint();
    return w ? w->GetName() : "";
  }
  // Rounding keeps the step count right when the float division lands just under a whole number:
  // 4.9 s in steps of 0.1 must be 49 updates, and a plain cast could give 48.
  static void Run(ENTTMB1CAMERA *camera, float seconds, float step = 0.1f) {
    for (int n = static_cast<int>(std::lround(seconds / step)); n > 0; --n)
      camera->Update(step);
  }
};

// 50 units at 10 units a second: the segment is left after 5 s exactly.
TEST_F(RailCamera, FiftyUnitsAtTenTakeFiveSeconds) {
  Rail(6, 50, 10);
  ENTTMB1CAMERA *camera = Camera();
  EXPECT_EQ(camera->GetAheadPoint(nullptr), nullptr) << "no segment before the first update";
  camera->Update(0);
  ASSERT_STREQ(Current(camera), "W1");
  EXPECT_NEAR(camera->position.x, 50, 1e-4f);
  camera->speedSpring.Reset(10);  // skip the ease-in
  // 49 steps of 0.1 s at 10 units a second make 49 of the 50 units, so t is 49 / 50 = 0.98 and x
  // is 50 + 49 = 99.
  Run(camera, 4.9f);
  EXPECT_STREQ(Current(camera), "W1");
  EXPECT_NEAR(camera->t, 0.98f, 1e-4f);
  EXPECT_NEAR(camera->position.x, 99, 1e-2f);
  Run(camera, 0.1f);
  EXPECT_STREQ(Current(camera), "W2");
  EXPECT_FLOAT_EQ(camera->t, 0);

  VECTOR3 ahead;
  ASSERT_NE(camera->GetAheadPoint(&ahead), nullptr);
  // The result is an offset from the camera, not a place in the world: the camera stands at x =
  // 100 here, yet x is 0.5.
  EXPECT_NEAR(ahead.x, 0.5f, 1e-3f) << "a hundredth of the 50-unit segment ahead";
  EXPECT_NEAR(ahead.y, 0, 1e-4f);
}

TEST_F(RailCamera, SpeedFromWaypointsDataOrScript) {
  ENTBASE *rail = Rail(6, 50, 4);
  // Only W2 differs from the rail's speed of 4, so a target of 12 can come from nowhere but
  // entering W2.
  rail->FindName("W2")->SetFloat("speed", 12);
  ENTTMB1CAMERA *camera = Camera();
  camera->Update(0);
  EXPECT_EQ(camera->speedMode, TMB1CAM_SPEED_WAYPOINTS);
  EXPECT_FLOAT_EQ(camera->speedSpring.target, 4);
  EXPECT_FLOAT_EQ(camera->speedSpring.smoothTime, 0.25f);
  camera->GoNextWaypoint();
  EXPECT_FLOAT_EQ(camera->speedSpring.target, 12) << "each waypoint entered sets it";

  // Setting the property alone is not what is tested; the call after it switches the camera to its
  // own speed.
  camera->SetFloat("speed", 7);
  camera->SetSpeedFromData(0.5f);
  EXPECT_FLOAT_EQ(camera->speedSpring.target, 7);
  camera->GoNextWaypoint();
  EXPECT_FLOAT_EQ(camera->speedSpring.target, 7) << "data mode keeps the camera's own speed";
  // The 0.5 passed above does not last beyond the next waypoint.
  EXPECT_FLOAT_EQ(camera->speedSpring.smoothTime, 0.25f);

  camera->SetSpeed(30, 2);
  camera->GoNextWaypoint();
  EXPECT_EQ(camera->speedMode, TMB1CAM_SPEED_SCRIPT);
  EXPECT_FLOAT_EQ(camera->speedSpring.target, 30) << "a script's speed outlasts the segment";
  EXPECT_FLOAT_EQ(camera->speedSpring.smoothTime, 2);

  // The camera is on W4 by now, whose speed is 4. The target changes at once, without entering
  // another waypoint.
  camera->SetSpeedFromWaypoints(0.3f);
  EXPECT_FLOAT_EQ(camera->speedSpring.target, 4);
}

TEST_F(RailCamera, StopsAtAWaypointAndGoesOn) {
  Rail(8, 20, 10);
  ENTTMB1CAMERA *camera = Camera();
  camera->StopAtWaypoint("W3");
  camera->Update(0);
  camera->speedSpring.Reset(10);
  // W3 lies 40 units from W1, 4 s away at full speed, so 4.5 s is enough to enter its segment and
  // start braking.
  Run(camera, 4.5f);
  EXPECT_STREQ(Current(camera), "W3") << "it passed W2";
  EXPECT_FLOAT_EQ(camera->speedSpring.target, 0);
  Run(camera, 20);
  EXPECT_STREQ(Current(camera), "W3") << "halted on the stop waypoint's segment";
  EXPECT_LT(camera->speedSpring.GetValue(), 1e-3f);
  float halted = camera->position.x;
  // The speed eases to zero only after W3 is entered, so the camera rests somewhere between W3 at
  // 60 and W4 at 80, not on the waypoint itself.
  EXPECT_GT(halted, 60);
  EXPECT_LT(halted, 80);

  camera->StopAtWaypoint(nullptr);
  camera->SetSpeed(10, 0.1f);
  // About 50 units at 10 a second: enough to leave the 20-unit segment, too little to come round
  // the loop to W3 again.
  Run(camera, 5);
  EXPECT_STRNE(Current(camera), "W3") << "and goes on when asked";
}

TEST_F(RailCamera, KeysStepAlongTheRail) {
  Rail(6, 30, 10);
  ENTTMB1CAMERA *camera = Camera("W2");
  // Half a second moves the camera into W2's segment, so the t of 0 checked below shows that a key
  // step starts the new segment from its beginning.
  camera->Update(0.5f);
  SLEVENT next = {SL_KEYDOWN, TMB1CAM_KEY_NEXT, 0, 0}, prev = {SL_KEYDOWN, TMB1CAM_KEY_PREV, 0, 0};
  SLEVENT up = {SL_KEYUP, TMB1CAM_KEY_NEXT, 0, 0}, other = {SL_KEYDOWN, 30, 0, 0};
  EXPECT_EQ(camera->OnInput(&next), 1) << "events pass on";
  EXPECT_STREQ(Current(camera), "W3");
  EXPECT_FLOAT_EQ(camera->t, 0);
  EXPECT_FLOAT_EQ(camera->position.x, 90);
  camera->OnInput(&up);
  camera->OnInput(&other);
  EXPECT_STREQ(Current(camera), "W3");
  camera->OnInput(&prev);
  camera->OnInput(&prev);
  EXPECT_STREQ(Current(camera), "W1");
  camera->Command("Next Wpt");
  EXPECT_STREQ(Current(camera), "W2");
}

// A segment of no length is passed without a division by zero; names of
// no waypoint (or of another kind of entity) change nothing.
TEST_F(RailCamera, ZeroLengthSegmentsAndUnknownNames) {
  ENTBASE *rail = Rail(6, 20, 10);
  for (const char *name : {"W1", "W2", "W3"})
    rail->FindName(name)->SetVector3("pos", 0, 5, 0);  // on top of W0: W1 to W2 has no length
  // Rail already started these waypoints at their old positions; a second Start makes them take up
  // the new ones.
  for (ENTBASE *w = rail->GetChild(); w; w = w->GetNext())
    w->Start();
  ENTTMB1CAMERA *camera = Camera();
  camera->Update(0);
  EXPECT_STREQ(Current(camera), "W2") << "W1's segment passed at once";
  // W0 to W3 share one spot, so the curve from W1 to W2 has nothing to stretch it. The curve from
  // W2 to W3 also feels W4 at x = 80 and so has a length.
  EXPECT_GT(camera->segmentLength, 0) << "W3's neighbour bends the next one";
  EXPECT_TRUE(std::isfinite(camera->t));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      ASSERT_TRUE(std::isfinite(camera->matrix.m[i][j]));

  // An entity of this name exists but is no camera waypoint, so finding the name is not enough.
  Make("WaypointGeneric", "Door");
  for (const char *name : {"Nowhere", "Door", ""}) {
    // A fresh capture for each name keeps an earlier name's message from satisfying the check.
    GfxLogCapture log;
    camera->JumpToWaypoint(name);
    EXPECT_STREQ(Current(camera), "W2") << name;
    EXPECT_TRUE(log.Saw("no camera waypoint named")) << name;
  }
  auto *lost = MakeAs<ENTTMB1CAMERA>("Tmb1Camera", "Lost");
  lost->SetString("initWaypoint", "Nowhere");
  lost->Start();
  lost->SetVector3("pos", 1, 2, 3);
  lost->Update(0.1f);
  EXPECT_EQ(lost->GetCurrentWaypoint(), nullptr);
  EXPECT_EQ(lost->started, 1);
  EXPECT_FLOAT_EQ(lost->position.z, 3) << "without a waypoint it stays put";
}

TEST_F(RailCamera, RailEndsWhereTheChainEnds) {
  ENTBASE *parent = Make("EntNull", "Open");
  const char *names[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    ENTBASE *w = Make("CameraWaypoint", names[i], parent);
    w->SetVector3("pos", 10.0f * i, 0, 0);
    // Without automatic links the chain is just what next and prev say, so it stays open at C.
    w->SetBool("autoLink", false);
    if (i < 2)
      w->SetString("next", names[i + 1]);
    if (i > 0)
      w->SetString("prev", names[i - 1]);
  }
  for (ENTBASE *w = parent->GetChild(); w; w = w->GetNext())
    w->Start();
  ENTTMB1CAMERA *camera = Camera("A");
  camera->SetSpeed(10, 0.01f);
  // 5 s at 10 units a second is far more than the 20 units of rail, so the camera must be held at
  // the end of B's segment.
  Run(camera, 5);
  EXPECT_STREQ(Current(camera), "B") << "C has no next node: no segment starts there";
  EXPECT_FLOAT_EQ(camera->t, 1);
  EXPECT_NEAR(camera->position.x, 20, 1e-4f);
}

TEST_F(RailCamera, OffsetsFieldOfViewAndRecoilShapeTheView) {
  // A speed of 0 keeps the camera at W1, so changes in the matrix come from the offsets alone.
  Rail(6, 40, 0);
  ENTTMB1CAMERA *camera = Camera();
  camera->Update(0);
  EntView view;
  camera->GetCameraView(&view);
  EXPECT_FLOAT_EQ(view.fov, 1.0471799f);
  // Row 2 of the matrix is the forward axis and row 3 the position.
  VECTOR3 forward(camera->matrix.m[2][0], camera->matrix.m[2][1], camera->matrix.m[2][2]);
  EXPECT_NEAR(forward.x, 0, 1e-4f) << "looking at the target curve, a quarter turn off the rail";
  EXPECT_NEAR(forward.z, 1, 1e-4f);

  camera->SetFovTarget(0.5236f, 0.5f);
  camera->SetHeightOffset(2, 0.01f);
  camera->SetPanOffset(-0.3f, 0.01f);
  Run(camera, 5);
  camera->GetCameraView(&view);
  EXPECT_NEAR(view.fov, 0.5236f, 1e-3f);
  // The waypoints lie at y = 5, and the offset adds 2.
  EXPECT_NEAR(camera->matrix.m[3][1], 7, 1e-3f) << "raised by the height offset";
  EXPECT_NEAR(camera->matrix.m[2][0], std::sin(0.3f), 1e-3f) << "the pan's sign is turned back";
  MATRIX4 inverse;
  Mat4InvertRigid(&camera->matrix, &inverse);
  EXPECT_NEAR(view.view.m[3][2], inverse.m[3][2], 1e-4f);

  EXPECT_NEAR(camera->matrix.m[2][1], 0, 1e-3f);
  camera->Kick(-0.25f, 0.025f, 0.3f);
  // One millisecond is short enough that the jolt has hardly begun to fade, so nearly the full
  // angle shows.
  camera->Update(0.001f);
  EXPECT_NEAR(camera->matrix.m[2][1], -std::sin(0.25f), 1e-3f) << "the jolt turns the view about x";
  Run(camera, 3);
  EXPECT_NEAR(camera->matrix.m[2][1], 0, 1e-3f) << "and it comes back";
}

TEST_F(RailCamera, RelativeRailMovesWithItsTarget) {
  Rail(6, 40, 0);
  ENTBASE *boat = Make("WaypointGeneric", "Boat");
  auto *camera = MakeAs<ENTTMB1CAMERA>("Tmb1Camera", "Rider");
  camera->SetString("initWaypoint", "W1");
  camera->SetBool("entRelative", true);
  camera->SetString("targetName", "Boat");
  camera->Start();
  MATRIX4 frame;
  Mat4Identity(&frame);
  frame.m[3][2] = 100;
  boat->SetMatrix(&frame.m[0][0]);
  // An update of 0 seconds reads the boat's frame afresh without moving along the rail: z is the
  // rail's 0 plus the boat's 100, then 150, while x stays at W1's 40.
  camera->Update(0);
  EXPECT_NEAR(camera->position.z, 100, 1e-4f);
  frame.m[3][2] = 150;
  boat->SetMatrix(&frame.m[0][0]);
  camera->Update(0);
  EXPECT_NEAR(camera->position.z, 150, 1e-4f);
  EXPECT_NEAR(camera->position.x, 40, 1e-4f);
}

// The script table turns degrees into radians (pan negated) and refuses
// entities that are no rail camera.
TEST_F(RailCamera, ScriptTableInDegrees) {
  Rail(6, 40, 6);
  ENTTMB1CAMERA *camera = Camera();
  camera->Update(0);
  SCRIPTMGR *manager = ScriptMgrGet();
  ASSERT_NE(manager, nullptr);
  ScriptOpenEntity(manager);
  ScriptOpenCamera(manager);
  manager->SetGlobalPointer(camera, "cam");
  manager->SetGlobalPointer(root->FindName("W3"), "wpt");
  lua_State *L = manager->GetState();
  ASSERT_EQ(luaL_dostring(L,
                          "Camera.SetPanOffset(cam, 30, 0.5)\n"
                          "Camera.SetTiltOffset(cam, -10, 0.25)\n"
                          "Camera.SetRollOffset(cam, 5, 1)\n"
                          "Camera.SetHeightOffset(cam, 3, 2)\n"
                          "Camera.SetFov(cam, 30, 0.5)\n"
                          "Camera.StopAtWaypoint(cam, 'W4')\n"
                          "Camera.JumpToWaypoint(cam, 'W3')\n"
                          "Camera.SetSpeed(cam, 9, 0.75)\n"),
            0)
      << lua_tostring(L, -1);
  // The rounded factor matters: 30 * 0.017453 is 0.52359, and an exact pi / 180 would give
  // 0.523599, too far off for a float comparison this tight.
  EXPECT_FLOAT_EQ(camera->panSpring.target, -30 * 0.017453f);
  EXPECT_FLOAT_EQ(camera->panSpring.smoothTime, 0.5f);
  EXPECT_FLOAT_EQ(camera->tiltSpring.target, -10 * 0.017453f);
  EXPECT_FLOAT_EQ(camera->rollSpring.target, 5 * 0.017453f);
  EXPECT_FLOAT_EQ(camera->heightSpring.target, 3);
  EXPECT_FLOAT_EQ(camera->heightSpring.smoothTime, 2);
  EXPECT_FLOAT_EQ(camera->fovSpring.target, 0.52359f);
  EXPECT_STREQ(Current(camera), "W3");
  EXPECT_FLOAT_EQ(camera->speedSpring.target, 9);
  ASSERT_EQ(luaL_dostring(L, "Camera.SetSpeedFromWaypoints(cam, 0.2)"), 0);
  EXPECT_FLOAT_EQ(camera->speedSpring.target, 6);
  ASSERT_EQ(luaL_dostring(L, "Camera.SetSpeedFromData(cam, 0.2)"), 0);
  // No test line sets this camera's own speed, so 10 is its default.
  EXPECT_FLOAT_EQ(camera->speedSpring.target, 10);

  // A NaN or an infinity would poison a spring for good.
  for (const char *bad : {"Camera.SetFov(wpt, 30, 1)", "Camera.SetSpeed(nil, 1, 1)", "Camera.SetPanOffset(cam, 0/0, 1)",
                          "Camera.SetTiltOffset(cam, 5, 1/0)", "Camera.SetSpeed(cam, 1, 0/0)"}) {
    ASSERT_NE(luaL_dostring(L, bad), 0) << bad;
    // A failed chunk leaves its error message on the Lua stack.
    lua_pop(L, 1);
  }
  // Refused calls must leave the springs as the first script set them, including the tilt call
  // whose target was valid and only its time infinite.
  EXPECT_FLOAT_EQ(camera->panSpring.target, -30 * 0.017453f);
  EXPECT_FLOAT_EQ(camera->tiltSpring.smoothTime, 0.25f);
  ASSERT_NE(luaL_dostring(L, "Camera.SetFov(wpt, 30, 1)"), 0);
  // Lua names a chunk run from a string after its source, and the error carries that name and the
  // line in front of the message.
  EXPECT_STREQ(lua_tostring(L, -1), "[string \"Camera.SetFov(wpt, 30, 1)\"]:1: Entity is not a rail camera.");
  // The globals cam and wpt point at entities of this test's world, so the Lua state must not
  // outlive it.
  ScriptMgrDestroy();
}

}  // namespace
