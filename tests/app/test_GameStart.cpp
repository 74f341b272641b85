// The game's start and stop of the drawing services, and what a device reset
// does to their buffers, on the recording device. The data folder has no
// font and no textures here: the start must go on without them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AppTestKit.h"
#include "Graphics/CxbFont.h"
#include "Graphics/Hyp2.h"
#include "Graphics/I3dParticleGroup.h"
#include "Graphics/I3dParticles.h"
#include "Graphics/I3dQuads.h"
#include "Graphics/I3dShaders.h"
#include "Graphics/Shader1.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelState.h"
#include "app/Game.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "gui/TexFont2.h"
#include "platform/d3d9/Dx9Device.h"
#include "platform/d3d9/Dx9TestHooks.h"
#include "support/TestSupport.h"

namespace {

// What the game's own device hooks see: live default-pool buffers and the
// drawing layer's shared vertex buffer.
struct HookView {
  int liveBuffers = -1;
  I3DVERTEXBUFFER *shared = nullptr;
};

class STARTGAME : public GAME {
public:
  void OnDeviceLost() override {
    GAME::OnDeviceLost();
    lost = Look();
  }
  void OnDeviceReset() override {
    GAME::OnDeviceReset();
    reset = Look();
  }
  int MakeDevice() { return CreateDevice(); }
  void DropDevice() { ReleaseDevice(); }
  static HookView Look() { return {gDx9.device->LiveDefaultPoolResources(), I3dGetDynamicVertexBuffer()}; }

  HookView lost, reset;
};

void NoFill(void *) {}

class GameStartTest : public AppDeviceTest {
protected:
  void SetUp() override {
    AppDeviceTest::SetUp();
    const char *old = getenv("XDG_DATA_HOME");
    oldDataHome = old ? old : "";
    hadDataHome = old != nullptr;
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    D3dShutdown();  // the application makes its own device
    game.windowed = false;
    game.enableSound = false;
    game.backBufferWidth = 64;
    game.backBufferHeight = 48;
    ASSERT_EQ(game.MakeDevice(), 0);
    game.Init();
  }
  void TearDown() override {
    if (!stopped)
      game.Shutdown();
    game.DropDevice();
    if (hadDataHome)
      setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    AppDeviceTest::TearDown();
  }
  void Stop() {
    game.Shutdown();
    stopped = true;
  }

  TmbTempDir home;
  std::string oldDataHome;
  bool hadDataHome = false;
  bool stopped = false;
  STARTGAME game;
};

TEST_F(GameStartTest, StartBringsUpTheDrawingServicesWithoutAFontAndStopTakesThemDown) {
  EXPECT_EQ(I3dGetShaderCount(), I3D_BUILTIN_SHADERS);
  SHADER1 *fontPass = SHADER1::Find("FontBasic");
  ASSERT_NE(fontPass, nullptr);
  EXPECT_EQ(fontPass->Release(), 1);  // only the table holds it
  const int slot = I3dParticlesAddEmitter(10, NoFill, nullptr);
  EXPECT_EQ(slot, 0);
  I3dParticlesRemoveEmitter(slot);
  EXPECT_EQ(I3dGetDynamicVertexBuffer(), game.sharedVertexBuffer);
  EXPECT_EQ(I3dGetDynamicIndexBuffer(), game.sharedIndexBuffer);
  EXPECT_EQ(Hyp2GetMaxVertices(), 7000);
  EXPECT_NE(Hyp2GetSharedBuffer(), nullptr);
  // No font file: no font, and a frame still draws.
  EXPECT_EQ(game.font, nullptr);
  game.Render();
  EXPECT_EQ(CXBFont::GetDefault(), nullptr);
  EXPECT_FALSE(game.deviceLost);

  Stop();
  EXPECT_EQ(I3dGetShaderCount(), 0);
  EXPECT_EQ(SHADER1::Find("FontBasic"), nullptr);  // gone with the table's reference
  EXPECT_EQ(I3dParticlesAddEmitter(10, NoFill, nullptr), -1);
  EXPECT_EQ(Hyp2GetSharedBuffer(), nullptr);
  EXPECT_EQ(Hyp2GetMaxVertices(), 0);
}

TEST_F(GameStartTest, ClassGlobalsArePublishedForTheStartupScript) {
  ASSERT_NE(game.scripts, nullptr);
  SCRIPT *probe = ScriptNew();
  ASSERT_NE(probe, nullptr);
  const char *kCheck =
      "published = (type(EcSun) == 'userdata' and type(EcNull) == 'userdata' and type(HudScore) == 'userdata'"
      " and type(EcCtl3Slideshow) == 'userdata' and EcRadialEfx == nil and EcEntNull == nil) and 1 or 0";
  ASSERT_EQ(probe->RunString(kCheck), 0);
  EXPECT_EQ(probe->GetGlobalInt("published"), 1) << "after the start";
  ASSERT_EQ(probe->RunString("EcSun = nil EcNull = nil HudScore = nil EcCtl3Slideshow = nil"), 0);
  game.PublishClasses();
  ASSERT_EQ(probe->RunString(kCheck), 0);
  EXPECT_EQ(probe->GetGlobalInt("published"), 1) << "published again";
  probe->Delete();
  for (int32_t shown : game.padNoticeShown)
    EXPECT_EQ(shown, 0);
}

TEST_F(GameStartTest, EveryFrameMakesTheEngineFontTheDefault) {
  game.font = new TEXFONT2;  // empty, but a font; Shutdown releases it
  CXBFont other;
  other.SetDefault();
  game.Render();
  EXPECT_EQ(CXBFont::GetDefault(), static_cast<CXBFont *>(game.font));
  Stop();
  EXPECT_EQ(game.font, nullptr);
  EXPECT_EQ(CXBFont::GetDefault(), nullptr);  // the released font is not left as the default
}

TEST_F(GameStartTest, AResetReleasesEveryDeviceBufferAndMakesThemAgain) {
  I3DPARTICLEGROUP *group = I3DPARTICLEGROUP::Create("Glow", 8);
  ASSERT_NE(group, nullptr);
  const int slot = I3dParticlesAddEmitter(10, NoFill, nullptr);
  ASSERT_GE(slot, 0);
  const VECTOR3 at(0, 0, 0);
  I3dParticlesAddQuad(slot, &at, 1.0f, 0xFFFFFFFFu);
  ASSERT_EQ(I3dParticlesGetSlotQuads(slot), 1);

  Dx9Hooks().cooperativeAnswers = {D3DERR_DEVICENOTRESET, D3DERR_DEVICENOTRESET};
  game.Present();
  // A buffer left alive would make the device refuse the reset.
  EXPECT_FALSE(game.deviceLost);
  EXPECT_EQ(game.lost.liveBuffers, 0);
  EXPECT_EQ(game.lost.shared, nullptr);  // the drawing layer keeps no freed buffer
  EXPECT_GT(game.reset.liveBuffers, 0);
  EXPECT_NE(game.reset.shared, nullptr);
  EXPECT_EQ(game.reset.shared, game.sharedVertexBuffer);
  EXPECT_EQ(I3dGetDynamicIndexBuffer(), game.sharedIndexBuffer);
  EXPECT_NE(Hyp2GetSharedBuffer(), nullptr);
  // The particle buffers are back and a new frame has begun.
  EXPECT_EQ(I3dParticlesGetSlotQuads(slot), 0);
  I3dParticlesAddQuad(slot, &at, 1.0f, 0xFFFFFFFFu);
  EXPECT_EQ(I3dParticlesGetSlotQuads(slot), 1);
  I3dParticlesRemoveEmitter(slot);
  const int withGroup = gDx9.device->LiveDefaultPoolResources();
  group->Release();  // the last group takes the groups' shared buffers with it
  EXPECT_EQ(gDx9.device->LiveDefaultPoolResources(), withGroup - 2);
}

}  // namespace
