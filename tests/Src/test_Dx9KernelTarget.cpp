// The kernel's off-screen targets on the recording back end: a pass into a
// table texture and the shadow-map pass switch sizes and targets and put
// them back, refuse bad handles and nesting, block a reset while their
// surfaces live; the copy of the current target and the shadow-map dump.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Dx9KernelFixture.h"
#include "Src/D3dTex.h"
#include "Src/Dx9KernelTarget.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"

namespace {

class Dx9KernelTargetTest : public Dx9KernelTest {
protected:
  void SetUp() override {
    Dx9KernelTest::SetUp();
    // The table has four entries, so handles run from 0 to 3 and 4 is the first one outside.
    ASSERT_EQ(D3dTexInit(4), 0);
    CreateFullScreen(640, 480);
  }
  void TearDown() override {
    // The table's textures are freed while the device still exists; the base class takes the rest
    // down after that.
    D3dTexShutdown();
    Dx9KernelTest::TearDown();
  }
  // Reads one texel of level 0 as a 32-bit word, so it suits only formats of four bytes per texel.
  // Rows are found through the pitch, which may be larger than the width times four.
  uint32_t TableTexel(int handle, int x, int y) {
    void *bits;
    int w, h, pitch, format;
    EXPECT_EQ(D3dTextureLock(handle, 0, &bits, &w, &h, &pitch, &format), 0);
    uint32_t v;
    std::memcpy(&v, static_cast<uint8_t *>(bits) + y * pitch + x * 4, 4);
    D3dTextureUnlock(handle, 0);
    return v;
  }
  bool TargetIsBackBuffer() {
    Dx9Surface *target = nullptr;
    gDx9.device->GetRenderTarget(0, &target);
    bool backBuffer = target->GetKind() == Dx9Surface::BACKBUFFER;
    // GetRenderTarget added a reference. Kept, it would hold the pass's surface alive and block a
    // later reset.
    target->Release();
    return backBuffer;
  }
  void ExpectSizes(int screenW, int screenH, int targetW, int targetH) {
    EXPECT_EQ(gDx9.screenWidth, screenW);
    EXPECT_EQ(gDx9.screenHeight, screenH);
    EXPECT_EQ(gDx9.targetWidth, targetW);
    EXPECT_EQ(gDx9.targetHeight, targetH);
  }
};

TEST_F(Dx9KernelTargetTest, RenderToTextureSwitchesAndPutsBack) {
  int handle = D3dTexCreate(128, 64, TEXFMT_A8R8G8B8, 1, "capture", 0);
  ASSERT_GE(handle, 0);
  // The value differs from the 640 of the back buffer, so the check after the pass proves that the
  // saved sizes return, not ones worked out again from the device.
  gDx9.targetWidth = 700;  // sizes of before, whatever they are
  ASSERT_EQ(D3dBeginRenderToTexture(handle), 0);
  ExpectSizes(128, 64, 128, 64);
  EXPECT_FALSE(TargetIsBackBuffer());
  EXPECT_EQ(D3dResetDevice(), D3DERR_INVALIDCALL);  // the pass's surfaces live
  EXPECT_EQ(D3dBeginRenderToTexture(handle), -1);   // no nesting
  EXPECT_EQ(D3dBeginShadowMap(), -1);

  // The right and bottom edges are exclusive, so only texels (0, 0) and (1, 0) turn white, and (2,
  // 0) keeps the colour of the full clear.
  D3DRECT corner = {0, 0, 2, 1};
  ASSERT_EQ(gDx9.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF204060, 1.0f, 0), D3D_OK);
  ASSERT_EQ(gDx9.device->Clear(1, &corner, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0), D3D_OK);
  ASSERT_EQ(D3dEndRenderToTexture(), 0);
  ExpectSizes(640, 480, 700, 480);
  EXPECT_TRUE(TargetIsBackBuffer());
  EXPECT_EQ(TableTexel(handle, 1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(TableTexel(handle, 2, 0), 0xFF204060u);
  EXPECT_EQ(TableTexel(handle, 127, 63), 0xFF204060u);
  EXPECT_EQ(record->Count(DX9CALL_UPDATESURFACE), 1);

  EXPECT_EQ(D3dEndRenderToTexture(), -1);
  // The pass must give up its default-pool surfaces when it ends, or the reset that follows would
  // be refused as it was during the pass.
  EXPECT_EQ(gDx9.device->LiveDefaultPoolResources(), 0);
  EXPECT_EQ(D3dResetDevice(), 0);
  Dx9Surface *depth = nullptr;
  ASSERT_EQ(gDx9.device->GetDepthStencilSurface(&depth), D3D_OK);
  EXPECT_EQ(depth->GetKind(), Dx9Surface::AUTODEPTH);
  depth->Release();
}

TEST_F(Dx9KernelTargetTest, BadHandlesChangeNothing) {
  int used = D3dTexCreate(8, 8, TEXFMT_A8R8G8B8, 1, "used", 0);
  int freed = D3dTexCreate(8, 8, TEXFMT_A8R8G8B8, 1, "freed", 0);
  D3dTexFree(freed);
  record->Forget();
  // Takes one below the table, the first index past its four entries, one far outside and a slot
  // that was in use but has been freed.
  for (int handle : {-1, 4, 1000, freed}) {
    EXPECT_EQ(D3dBeginRenderToTexture(handle), -1) << handle;
    EXPECT_EQ(D3dCopyTargetToTexture(handle, 0, 0, 4, 4), -1) << handle;
  }
  ExpectSizes(640, 480, 640, 480);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERTARGET), 0);
  EXPECT_EQ(gDx9.device->LiveDefaultPoolResources(), 0);
  D3dTexFree(used);
}

TEST_F(Dx9KernelTargetTest, CopyTargetTakesARectangleOfTheBackBuffer) {
  int handle = D3dTexCreate(16, 16, TEXFMT_X8R8G8B8, 1, "copy", 0);
  int narrow = D3dTexCreate(16, 16, TEXFMT_R5G6B5, 1, "narrow", 0);
  ASSERT_GE(narrow, 0);
  D3DRECT block = {100, 50, 104, 52};
  gDx9.device->Clear(1, &block, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
  // Copies 6 x 3 pixels to the texture's top left corner, with right and bottom exclusive. The
  // green block is 4 x 2, so texel (3, 1) is its last one, and (4, 1) and (0, 2) already show the
  // screen.
  ASSERT_EQ(D3dCopyTargetToTexture(handle, 100, 50, 106, 53), 0);
  EXPECT_EQ(TableTexel(handle, 0, 0), 0xFF00FF00u);
  EXPECT_EQ(TableTexel(handle, 3, 1), 0xFF00FF00u);
  EXPECT_EQ(TableTexel(handle, 4, 1), 0xFF000000u);  // the screen's black, blanked at creation
  EXPECT_EQ(TableTexel(handle, 0, 2), 0xFF000000u);
  EXPECT_EQ(TableTexel(handle, 6, 0), 0u);  // outside the copy
  // The refused cases are a rectangle over the screen's right edge at 640, one of 17 pixels for a
  // texture 16 wide, an empty one, and a texture whose format differs from the screen's.
  struct Bad {
    int handle, left, top, right, bottom;
  } bad[] = {{handle, 630, 0, 650, 4}, {handle, 0, 0, 17, 4}, {handle, 4, 4, 4, 8}, {narrow, 0, 0, 4, 4}};
  for (const Bad &b : bad)
    EXPECT_EQ(D3dCopyTargetToTexture(b.handle, b.left, b.top, b.right, b.bottom), -1) << b.left;
  EXPECT_EQ(gDx9.device->LiveDefaultPoolResources(), 0);
}

TEST_F(Dx9KernelTargetTest, ShadowMapPassRunsInOrder) {
  // Neither the pass nor the binding works before the shadow map has been created.
  EXPECT_EQ(D3dBeginShadowMap(), -1);
  EXPECT_EQ(D3dSetShadowMapTexture(0), -1);
  ASSERT_EQ(D3dCreateShadowMap(256), 0);
  EXPECT_EQ(D3dResetDevice(), D3DERR_INVALIDCALL);  // default-pool textures live
  record->Forget();

  ASSERT_EQ(D3dBeginShadowMap(), 0);
  ExpectSizes(256, 256, 256, 256);
  EXPECT_EQ(D3dBeginRenderToTexture(0), -1);
  ASSERT_EQ(D3dEndShadowMap(), 0);
  ExpectSizes(640, 480, 640, 480);
  EXPECT_EQ(D3dEndShadowMap(), -1);
  // The order matters here, not just the count: colour target, then depth surface, both when the
  // pass begins and when it ends.
  std::vector<Dx9Call> switches;
  for (const Dx9Call &c : record->calls)
    if (c.kind == DX9CALL_SETRENDERTARGET || c.kind == DX9CALL_SETDEPTHSTENCILSURFACE)
      switches.push_back(c);
  ASSERT_EQ(switches.size(), 4u);
  EXPECT_EQ(switches[0].kind, DX9CALL_SETRENDERTARGET);
  EXPECT_EQ(switches[0].b, 1u);  // a texture level
  EXPECT_EQ(switches[1].kind, DX9CALL_SETDEPTHSTENCILSURFACE);
  EXPECT_EQ(switches[2].kind, DX9CALL_SETRENDERTARGET);
  EXPECT_EQ(switches[2].b, 0u);  // the back buffer again
  EXPECT_EQ(switches[3].a, 1u);  // the automatic depth buffer again

  // A made-up handle stands in the cache so that its change to -1 can be seen. The shadow map is
  // not in the texture table, so an old handle would no longer describe what is bound to the
  // stage.
  gDx9.cache.stage[2].textureHandle = 3;
  ASSERT_EQ(D3dSetShadowMapTexture(2), 0);
  EXPECT_EQ(gDx9.cache.stage[2].textureHandle, -1);
  Dx9Texture *bound = nullptr;
  gDx9.device->GetTexture(2, &bound);
  EXPECT_EQ(bound, gDx9.shadowDepth);
  // GetTexture added a reference, which has to be returned before the shadow map can really go
  // away.
  bound->Release();
  ASSERT_EQ(D3dSetShadowMapColor(2), 0);
  gDx9.device->GetTexture(2, &bound);
  EXPECT_EQ(bound, gDx9.shadowColor);
  bound->Release();
  // Stages run from 0 to 7; these are the nearest values outside.
  for (int stage : {-1, 8})
    EXPECT_EQ(D3dSetShadowMapColor(stage), -1);

  // A bound texture is held by the device, so it is unbound first. Otherwise it could outlive
  // D3dFreeShadowMap and block the reset.
  gDx9.device->SetTexture(2, nullptr);
  D3dFreeShadowMap();
  EXPECT_EQ(gDx9.shadowSize, 0);
  EXPECT_EQ(D3dResetDevice(), 0);
}

TEST_F(Dx9KernelTargetTest, FreeingTheShadowMapEndsItsPass) {
  ASSERT_EQ(D3dCreateShadowMap(32), 0);
  ASSERT_EQ(D3dBeginShadowMap(), 0);
  // The pass is still open, so freeing must first put back the back buffer and the sizes; the
  // surfaces being freed are the current target.
  D3dFreeShadowMap();
  ExpectSizes(640, 480, 640, 480);
  EXPECT_TRUE(TargetIsBackBuffer());
  EXPECT_EQ(gDx9.device->LiveDefaultPoolResources(), 0);
}

TEST_F(Dx9KernelTargetTest, ShutdownDuringAPassLeavesNothingBehind) {
  int handle = D3dTexCreate(32, 32, TEXFMT_A8R8G8B8, 1, "capture", 0);
  ASSERT_EQ(D3dCreateShadowMap(16), 0);
  ASSERT_EQ(D3dBeginRenderToTexture(handle), 0);
  // The table goes away while one of its textures is the destination of an open pass, so
  // D3dShutdown has to clean up without that texture.
  D3dTexShutdown();
  ASSERT_EQ(D3dShutdown(), 0);  // the leak checker sees what stays
  EXPECT_EQ(gDx9.renderTexture, nullptr);
  EXPECT_EQ(gDx9.shadowColor, nullptr);
}

TEST_F(Dx9KernelTargetTest, DumpWritesTheDepthWords) {
  EXPECT_EQ(D3dDumpShadowMap(), -1);
  ASSERT_EQ(D3dCreateShadowMap(8), 0);
  char path[SL_MAX_PATH];
  // The dump takes no path; the test looks for it under this name beside the executable.
  SlMakeExePath(path, "test.raw");
  ASSERT_EQ(D3dDumpShadowMap(), 0);
  void *data = nullptr;
  // The file holds one four-byte word per texel and no header: 8 * 8 * 4 = 256 bytes.
  EXPECT_EQ(SlLoadFile(&data, path, 0), 8 * 8 * 4);
  // The loaded buffer belongs to the caller, and the file is deleted so that a later run cannot
  // pass on an old dump.
  SlFree(data);
  SlFileDelete(path);
  D3dFreeShadowMap();
}

}  // namespace
