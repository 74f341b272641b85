// The device test of every pass: a lost device is reset when it can be, with
// the shared buffers, default states and the game's hooks around the reset.
#include <gtest/gtest.h>

#include "AppTestKit.h"
#include "Src/Dx9Kernel.h"
#include "app/GameApp.h"
#include "platform/d3d9/Dx9TestHooks.h"

namespace {

// Each hook appends a word to gAppLog, and the two device hooks add ":buffers" if the shared
// vertex buffer exists at that moment, so a single string shows both the call order and the
// buffer's lifetime.
class RECORDINGAPP : public GAMEAPP {
public:
  void OnDeviceLost() override { gAppLog.push_back(sharedVertexBuffer ? "lost:buffers" : "lost"); }
  void OnDeviceReset() override { gAppLog.push_back(sharedVertexBuffer ? "reset:buffers" : "reset"); }
  void Render() override { gAppLog.push_back("render"); }
  void Update() override { gAppLog.push_back("update"); }
  int MakeDevice() { return CreateDevice(); }
  void DropDevice() { ReleaseDevice(); }
};

class GameAppDeviceTest : public AppDeviceTest {
protected:
  void SetUp() override {
    AppDeviceTest::SetUp();
    D3dShutdown();  // the application makes its own device
    app.windowed = false;
    app.backBufferWidth = 64;
    app.backBufferHeight = 48;
    ASSERT_EQ(app.MakeDevice(), 0);
    ASSERT_NE(app.sharedVertexBuffer, nullptr);
    ASSERT_NE(app.sharedIndexBuffer, nullptr);
  }
  // Undoes SetUp in reverse: the application's device goes before the base fixture's teardown.
  void TearDown() override {
    app.DropDevice();
    AppDeviceTest::TearDown();
  }
  // Asks the device itself, so the tests see the state it really holds.
  uint32_t DeviceState(uint32_t state) {
    uint32_t v = 0;
    gDx9.device->GetRenderState(state, &v);
    return v;
  }
  void Answer(std::initializer_list<HRESULT> answers) { Dx9Hooks().cooperativeAnswers = answers; }

  RECORDINGAPP app;
};

TEST_F(GameAppDeviceTest, AHealthyDeviceRendersEveryPass) {
  app.Present();
  app.Present();
  EXPECT_EQ(Log(), "render render");
  EXPECT_FALSE(app.deviceLost);
}

TEST_F(GameAppDeviceTest, ALostDeviceDrawsNothingUntilItCanBeResetThenRecovers) {
  // While the device only answers "lost", the pass calls no hook at all, not even OnDeviceLost.
  Answer({D3DERR_DEVICELOST, D3DERR_DEVICELOST});
  app.Present();
  EXPECT_TRUE(app.deviceLost);
  EXPECT_EQ(Log(), "");

  // Moves culling off its default, so the 3 read below shows that the recovery set the default
  // states again.
  gDx9.device->SetRenderState(D3DRS_CULLMODE, 1);
  Answer({D3DERR_DEVICENOTRESET, D3DERR_DEVICENOTRESET});
  app.Present();
  // The buffers are gone before the game's release hook and back before its restore hook.
  EXPECT_EQ(Log(), "lost reset:buffers render");
  EXPECT_FALSE(app.deviceLost);
  EXPECT_NE(app.sharedVertexBuffer, nullptr);
  EXPECT_NE(app.sharedIndexBuffer, nullptr);
  EXPECT_EQ(DeviceState(D3DRS_CULLMODE), 3u);
  EXPECT_EQ(DeviceState(D3DRS_ALPHAREF), 2u);
  EXPECT_EQ(DeviceState(D3DRS_ALPHAFUNC), 5u);
}

TEST_F(GameAppDeviceTest, AFailedResetKeepsTheDeviceLostAndIsRetriedNextPass) {
  // The device may be reset, but the reset itself fails: the release hook has run, the restore
  // hook and the drawing have not.
  Dx9Hooks().resetResult = D3DERR_DEVICELOST;
  Answer({D3DERR_DEVICENOTRESET, D3DERR_DEVICENOTRESET});
  app.Present();
  EXPECT_TRUE(app.deviceLost);
  EXPECT_EQ(Log(), "lost");

  Dx9Hooks().resetResult = D3D_OK;
  Answer({D3DERR_DEVICENOTRESET, D3DERR_DEVICENOTRESET});
  app.Present();
  EXPECT_FALSE(app.deviceLost);
  // The log still holds the first pass's "lost"; the retry adds its own, so OnDeviceLost can run
  // twice with no OnDeviceReset between.
  EXPECT_EQ(Log(), "lost lost reset:buffers render");
}

TEST_F(GameAppDeviceTest, AFrameUpdatesAndPresentsOnlyWhileActiveAndEndsAtItsLimit) {
  // Not active yet, so this frame neither updates nor draws.
  app.Frame();
  EXPECT_EQ(Log(), "");
  app.active = true;
  // With a limit of 2, the second active frame still updates and renders, and also asks to quit.
  app.SetFrameLimit(2);
  app.Frame();
  EXPECT_FALSE(app.quitRequested);
  app.Frame();
  EXPECT_TRUE(app.quitRequested);
  EXPECT_EQ(Log(), "update render update render");
}

}  // namespace
