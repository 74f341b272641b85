// The camera follower riding with the rail camera: placed at its offset in
// the frame along the rail, swayed by the script table's springs, turning
// its named nodes, and left alone by anything that is no rail camera.
#include <gtest/gtest.h>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include <cmath>

#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3TestModel.h"
#include "Src/GfxLogCapture.h"
#include "entity/EntClass.h"
#include "entity/LuaCameraFollower.h"
#include "entity/LuaEntity.h"
#include "entity/ScriptMgr.h"
#include "game/EntTmb1Camera.h"
#include "game/GameClasses.h"
#include "world/EntCameraFollower.h"
#include "world/WorldTestKit.h"

namespace {

class CameraFollower : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    for (int i = 0; i < gGameClassCount; ++i)
      ASSERT_EQ(EntCreateClass(gGameClasses[i].proc, dir.Path().c_str(), 0), 0);
    // A model with a node "Fan" under its root.
    Mdl3TestModel m;
    int top = m.AddNode("Body", -1);
    m.AddSquareFacingMinusZ(top, 1, 0);
    int fan = m.AddNode("Fan", top);
    m.AddSquareFacingMinusZ(fan, 0.5f, 1);
    ASSERT_EQ(Mdl3Write(m.Finish(), dir.File("Cart.md3").c_str()), 0);
    // A straight rail along +x at height 5, the camera at its second node.
    ENTBASE *rail = Make("EntNull", "Rail");
    for (int i = 0; i < 5; ++i) {
      ENTBASE *w = Make("CameraWaypoint", ("W" + std::to_string(i)).c_str(), rail);
      w->SetVector3("pos", 20.0f * i, 5, 0);
      w->SetFloat("speed", 10);
    }
    for (ENTBASE *w = rail->GetChild(); w; w = w->GetNext())
      w->Start();
    camera = MakeAs<ENTTMB1CAMERA>("Tmb1Camera", "MainCamera");
    camera->SetString("initWaypoint", "W1");
    camera->Start();
    camera->Update(0);
  }
  ENTCAMERAFOLLOWER *Follower(const char *cameraName) {
    auto *f = MakeAs<ENTCAMERAFOLLOWER>("CameraFollower", "Cart");
    f->SetString("modelFile", "Cart");
    f->SetString("cameraName", cameraName);
    f->SetString("node0Name", "Fan");
    f->SetInt("node0Axis", 1);
    f->SetFloat("node0Rate", 2);
    f->SetVector3("offset", 0, -1, 2);
    f->Start();
    return f;
  }
  // A script state with the follower tables and the follower as "cart".
  static lua_State *ScriptReaching(ENTCAMERAFOLLOWER *cart) {
    SCRIPTMGR *manager = ScriptMgrGet();
    if (!manager)
      return nullptr;
    ScriptOpenEntity(manager);
    ScriptOpenCameraFollower();
    manager->SetGlobalPointer(cart, "cart");
    return manager->GetState();
  }
  ENTTMB1CAMERA *camera = nullptr;
};

TEST_F(CameraFollower, RidesAtItsOffsetAlongTheRail) {
  ENTCAMERAFOLLOWER *cart = Follower("MainCamera");
  EXPECT_EQ(cart->GetFollowed(), camera);
  cart->Update(0.1f);
  cart->Draw();
  // Travel is along +x: the frame's forward is +x, its right -z.
  EXPECT_NEAR(cart->matrix.m[3][0], camera->position.x + 2, 1e-3f);
  EXPECT_NEAR(cart->matrix.m[3][1], 5 - 1, 1e-3f);
  EXPECT_NEAR(cart->matrix.m[3][2], 0, 1e-3f);
  EXPECT_NEAR(cart->matrix.m[2][0], 1, 1e-4f);
  EXPECT_NEAR(cart->matrix.m[0][2], -1, 1e-4f);

  camera->speedSpring.Reset(10);
  for (int i = 0; i < 10; ++i) {
    camera->Update(0.1f);
    cart->Update(0.1f);
  }
  cart->Draw();
  EXPECT_NEAR(cart->position.x, camera->position.x, 1e-4f) << "it travels with the camera";
  EXPECT_NEAR(cart->matrix.m[3][0], camera->position.x + 2, 1e-3f);
}

TEST_F(CameraFollower, NodesSpinOnlyForItsOwnDraw) {
  ENTCAMERAFOLLOWER *cart = Follower("MainCamera");
  ASSERT_NE(cart->model, nullptr);
  MDL3NODE *fan = cart->nodes[0].node;
  ASSERT_NE(fan, nullptr);
  EXPECT_EQ(cart->nodes[2].node, nullptr) << "the slots without properties never bind";
  cart->Update(0.5f);
  EXPECT_FLOAT_EQ(cart->nodes[0].angle, 1);
  cart->Draw();
  EXPECT_EQ(fan->extraMatrix, nullptr) << "the shared model is left unturned";
  EXPECT_NEAR(cart->nodes[0].turn.m[0][0], std::cos(1.0f), 1e-6f) << "turned about y by its angle";
  EXPECT_NEAR(cart->nodes[0].turn.m[2][0], std::sin(1.0f), 1e-6f);
}

// Only a rail camera is followed; anything else leaves the follower where
// its properties put it, facing along yaw.
TEST_F(CameraFollower, AnythingButARailCameraIsNotFollowed) {
  MakePoint("Post", VECTOR3(70, 0, 70));
  for (const char *name : {"Post", "Nobody"}) {
    GfxLogCapture log;
    auto *cart = MakeAs<ENTCAMERAFOLLOWER>("CameraFollower", "Cart");
    cart->SetString("cameraName", name);
    cart->SetVector3("pos", 3, 4, 5);
    cart->SetBool("agl", false);
    cart->SetYaw(1.5707963f);
    cart->Start();
    EXPECT_EQ(cart->GetFollowed(), nullptr) << name;
    EXPECT_TRUE(log.Saw(std::string(name) + (name[0] == 'P' ? " is not a rail camera" : " is not found")))
        << log.Text();
    cart->Update(0.1f);
    cart->Draw();
    EXPECT_FLOAT_EQ(cart->matrix.m[3][0], 3) << name;
    EXPECT_FLOAT_EQ(cart->matrix.m[3][2], 5);
    EXPECT_NEAR(cart->matrix.m[2][0], 1, 1e-6f) << "facing along its yaw";
    cart->SetVoid("entCamera", root->FindName("Post"));
    EXPECT_EQ(cart->GetFollowed(), nullptr) << "nor through the pointer property";
    cart->DestroyTree();
  }
}

// A NaN or an infinity from a script, as angle or smooth time, would
// poison the follower's spring for good: the table refuses it.
TEST_F(CameraFollower, ScriptOffsetsThatAreNoFiniteNumbersAreRefused) {
  ENTCAMERAFOLLOWER *cart = Follower("MainCamera");
  lua_State *L = ScriptReaching(cart);
  ASSERT_NE(L, nullptr);
  for (const char *source : {"CameraFollower.SetYawOffset(cart, 30, 0/0)", "CameraFollower.SetPitchOffset(cart, 1/0, 1)",
                             "CameraFollower.SetRollOffset(cart, 5, -1/0)", "CameraFollower.SetYawOffset(cart, 0/0, 1)"}) {
    ASSERT_NE(luaL_dostring(L, source), 0) << source;
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("is not a finite number."), std::string::npos) << source;
    lua_pop(L, 1);
  }
  for (int i = 0; i < 4; ++i)
    cart->Update(0.05f);
  for (const FLTSPRING *spring : {&cart->yawOffset, &cart->pitchOffset, &cart->rollOffset}) {
    EXPECT_TRUE(std::isfinite(spring->smoothTime));
    EXPECT_TRUE(std::isfinite(spring->GetValue()));
  }
  ScriptMgrDestroy();
}

// The script table turns degrees into radians with the yaw negated; the
// springs' values are applied negated again, so a positive script yaw
// turns the model toward +x.
TEST_F(CameraFollower, ScriptSwayEasesTheModel) {
  ENTCAMERAFOLLOWER *cart = Follower("MainCamera");
  lua_State *L = ScriptReaching(cart);
  ASSERT_NE(L, nullptr);
  ASSERT_EQ(luaL_dostring(L, "CameraFollower.SetYawOffset(cart, 30, 0.2) CameraFollower.SetRollOffset(cart, 5, 1)"),
            0)
      << lua_tostring(L, -1);
  EXPECT_FLOAT_EQ(cart->yawOffset.target, -30 * 0.017453f);
  EXPECT_FLOAT_EQ(cart->rollOffset.target, 5 * 0.017453f);
  float last = 0;
  for (int i = 0; i < 40; ++i) {
    cart->Update(0.05f);
    ASSERT_LE(cart->yawOffset.GetValue(), last) << "smoothly, without overshoot";
    ASSERT_GE(cart->yawOffset.GetValue(), -30 * 0.017453f - 1e-5f);
    last = cart->yawOffset.GetValue();
  }
  cart->SetRollOffset(0, 0.001f);
  for (int i = 0; i < 40; ++i)
    cart->Update(0.05f);
  cart->Draw();
  // The model's forward, +x along the rail, turned 30 degrees about y
  // toward the frame's right (-z).
  EXPECT_NEAR(cart->matrix.m[2][0], std::cos(30 * 0.017453f), 1e-3f);
  EXPECT_NEAR(cart->matrix.m[2][2], -std::sin(30 * 0.017453f), 1e-3f);
  ScriptMgrDestroy();
}

}  // namespace
