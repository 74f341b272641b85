/*
 * Drives the Direct3D 9 kernel through its global state gDx9 and a device whose answers are
 * steered by Dx9Hooks: defaults, device creation, loss and reset, resizing, pixel read-back,
 * statistics and small helpers. The fixture tests find the library already loaded and create their
 * device with CreateFullScreen or D3dCreateDevice. The plain tests need no device and clear gDx9
 * themselves where they use it. A hook has to be set before the call it is meant to influence, and
 * gDx9 keeps its values from one table case to the next.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Src/Dx9KernelFixture.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dViewport.h"
#include "Src/I3dWideScale.h"
#include "platform/window/PlatWindow.h"

namespace {

// No device is created in this test, so it pins the values that later creation starts from. For
// instance, hardwareTnL at 1 is what lets creation choose hardware vertex processing.
TEST_F(Dx9KernelTest, InitSetsViewAndTableDefaults) {
  EXPECT_EQ(D3dLibraryLoaded(), 1);
  EXPECT_EQ(gDx9.numLights, 50);
  EXPECT_NE(gDx9.lights, nullptr);
  EXPECT_FLOAT_EQ(gDx9.farClip, 200000.0f);
  EXPECT_FLOAT_EQ(D3dGetLodFactor(), 1.0f);
  EXPECT_FLOAT_EQ(gDx9.colorWhite[3], 1.0f);
  EXPECT_EQ(gDx9.hardwareTnL, 1);
  EXPECT_EQ(D3dInit(), -1);  // the library is loaded once
}

TEST(Dx9KernelLibrary, InitFailsWithoutTheLibrary) {
  Dx9HooksReset();
  // State left by an earlier test could make the calls below succeed, so gDx9 is emptied before
  // the library is reported missing.
  gDx9 = DX9KERNELSTATE{};
  Dx9Hooks().libraryMissing = true;
  EXPECT_EQ(D3dInit(), -1);
  EXPECT_EQ(D3dShutdown(), -1);
  EXPECT_EQ(D3dCreateDevice(0, nullptr, 0, 640, 480, D3DFMT_X8R8G8B8, 0), -1);
  // The libraryMissing flag is global and would make D3dInit fail in whatever ran next.
  Dx9HooksReset();
}

// The kernel's own preference decides, not the order of the accepted list. D16 stands first in
// three lists and loses each time, and D32 wins over D24S8 although it brings no stencil.
TEST_F(Dx9KernelTest, DepthFormatIsTheFirstAcceptedInPreferenceOrder) {
  struct Case {
    std::vector<uint32_t> accepted;
    uint32_t chosen;
    int hasStencil;
  } cases[] = {
      {{}, D3DFMT_D24S8, 1},  // what GL gives: D24S8, D24X8, D16
      {{D3DFMT_D16, D3DFMT_D24X8}, D3DFMT_D24X8, 0},
      {{D3DFMT_D16, D3DFMT_D15S1}, D3DFMT_D15S1, 1},
      {{D3DFMT_D16, D3DFMT_D32, D3DFMT_D24S8}, D3DFMT_D32, 0},
  };
  for (const Case &c : cases) {
    Dx9Hooks().depthFormats = c.accepted;
    // The choice is checked directly and then again through device creation, so both paths have to
    // agree on the format, and hasStencil has to follow from it.
    EXPECT_EQ(D3dChooseDepthFormat(gDx9.d3d, 0, D3DFMT_X8R8G8B8), c.chosen);
    CreateFullScreen();
    EXPECT_EQ(gDx9.presentParams.AutoDepthStencilFormat, c.chosen);
    EXPECT_EQ(gDx9.hasStencil, c.hasStencil);
    // Only the device is dropped between cases while the library stays loaded. The pointer is
    // cleared so that nothing reaches the released object.
    gDx9.device->Release();
    gDx9.device = nullptr;
  }
  Dx9Hooks().depthFormats = {D3DFMT_D24X4S4 + 100};  // nothing usable: creation refused
  EXPECT_EQ(D3dCreateDevice(0, nullptr, 0, 640, 480, D3DFMT_X8R8G8B8, 0), -1);
  EXPECT_EQ(gDx9.device, nullptr);
}

TEST_F(Dx9KernelTest, CreationFlagsChooseProcessingAndPresentation) {
  struct Case {
    int flags;
    bool noHardwareTnL;
    uint32_t processing, interval, backBuffers, presentFlags;
  } cases[] = {
      {0, false, D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DPRESENT_INTERVAL_IMMEDIATE, 1, 0},
      {D3DK_SOFTWARE_VP, false, D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3DPRESENT_INTERVAL_IMMEDIATE, 1, 0},
      {0, true, D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3DPRESENT_INTERVAL_IMMEDIATE, 1, 0},
      {D3DK_VSYNC | D3DK_TWO_BACKBUFFERS | D3DK_LOCKABLE, false, D3DCREATE_HARDWARE_VERTEXPROCESSING,
       D3DPRESENT_INTERVAL_ONE, 2, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER},
  };
  for (const Case &c : cases) {
    // Written in both directions because gDx9 outlives the case. In the third case the flags are
    // 0, as in the first, and the cleared hardwareTnL alone turns the result to software
    // processing.
    gDx9.hardwareTnL = c.noHardwareTnL ? 0 : 1;
    CreateFullScreen(800, 600, c.flags);
    D3DDEVICE_CREATION_PARAMETERS cp;
    gDx9.device->GetCreationParameters(&cp);
    // Multithreaded creation is expected whatever the flags, on top of the one processing mode.
    EXPECT_EQ(cp.BehaviorFlags, c.processing | D3DCREATE_MULTITHREADED) << c.flags;
    const D3DPRESENT_PARAMETERS &pp = gDx9.device->GetPresentParameters();
    EXPECT_EQ(pp.PresentationInterval, c.interval);
    EXPECT_EQ(pp.BackBufferCount, c.backBuffers);
    EXPECT_EQ(pp.Flags, c.presentFlags);
    EXPECT_EQ(pp.BackBufferFormat, static_cast<uint32_t>(D3DFMT_X8R8G8B8));
    EXPECT_EQ(gDx9.screenWidth, 800);
    gDx9.device->Release();
    gDx9.device = nullptr;
  }
}

TEST_F(Dx9KernelTest, WindowedCreationTakesTheDesktopFormatAndClientSize) {
  PLATWINDOW *window = PlatWindowCreate("kernel", 320, 200, PLATWINDOW_HIDDEN);
  ASSERT_NE(window, nullptr);
  // The request disagrees with the window on purpose: 1024 x 768 in 16-bit colour against a 320 x
  // 200 client area, with a second back buffer that windowed mode does not grant.
  ASSERT_EQ(D3dCreateDevice(0, window, 1, 1024, 768, D3DFMT_R5G6B5, D3DK_VSYNC | D3DK_TWO_BACKBUFFERS), 0);
  const D3DPRESENT_PARAMETERS &pp = gDx9.device->GetPresentParameters();
  EXPECT_EQ(pp.BackBufferFormat, static_cast<uint32_t>(D3DFMT_X8R8G8B8));
  EXPECT_EQ(pp.BackBufferCount, 1u);
  // The same vsync flag gives D3DPRESENT_INTERVAL_ONE in full screen but the default interval in a
  // window.
  EXPECT_EQ(pp.PresentationInterval, static_cast<uint32_t>(D3DPRESENT_INTERVAL_DEFAULT));
  EXPECT_EQ(pp.BackBufferWidth, 1024u);
  // Two sizes part here. The back buffer and the target keep the requested width of 1024, while
  // the screen size and the viewport follow the client area, 320 x 200.
  EXPECT_EQ(gDx9.screenWidth, 320);
  EXPECT_EQ(gDx9.screenHeight, 200);
  EXPECT_EQ(gDx9.targetWidth, 1024);
  D3DVIEWPORT9 vp;
  gDx9.device->GetViewport(&vp);
  EXPECT_EQ(vp.Width, 320u);
  EXPECT_EQ(vp.Height, 200u);
  // An empty screen presents nothing and is not an error.
  record = Dx9HooksRecord(gDx9.device);
  D3dSetBackBufferSize(320, 0);
  EXPECT_EQ(D3dPresent(), 0);
  EXPECT_EQ(record->Count(DX9CALL_PRESENT), 0);
  // Unlike D3dPresent, beginning a scene on an empty screen is reported as a failure. In both
  // cases the device is not called.
  EXPECT_EQ(D3dBeginScene(), -1);
  EXPECT_EQ(record->Count(DX9CALL_BEGINSCENE), 0);
  // The device was created on this window, so it has to go first.
  D3dShutdown();
  PlatWindowDestroy(window);
}

TEST_F(Dx9KernelTest, CreationSetsTheKernelStatesOnTheDevice) {
  CreateFullScreen();
  // Float-valued render states travel as the bits of a float in a 32-bit word: 0x42800000 is 64.0
  // and 0x3F800000 is 1.0.
  struct Case {
    uint32_t state, value;
  } states[] = {
      {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL}, {D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL},
      {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL}, {D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL},
      {D3DRS_COLORVERTEX, 0}, {D3DRS_POINTSIZE_MAX, 0x42800000}, {D3DRS_POINTSCALE_C, 0x3F800000},
      {D3DRS_FILLMODE, D3DFILL_SOLID},
  };
  for (const Case &c : states)
    EXPECT_EQ(DeviceRenderState(c.state), c.value) << c.state;
  // The kernel's sampler and stage defaults are checked on stages 0 to 2; the reset test below
  // finds stage 3 without the mip filter.
  for (uint32_t s = 0; s < 3; ++s) {
    uint32_t v;
    gDx9.device->GetTextureStageState(s, D3DTSS_TEXTURETRANSFORMFLAGS, &v);
    EXPECT_EQ(v, static_cast<uint32_t>(D3DTTFF_COUNT2));
    gDx9.device->GetSamplerState(s, D3DSAMP_MIPFILTER, &v);
    EXPECT_EQ(v, static_cast<uint32_t>(D3DTEXF_LINEAR));
    gDx9.device->GetSamplerState(s, D3DSAMP_MIPMAPLODBIAS, &v);
    // These are the float bits of -1.0, a bias towards the larger, more detailed mip levels.
    EXPECT_EQ(v, 0xBF800000u);
  }
  D3DMATERIAL9 m;
  gDx9.device->GetMaterial(&m);
  EXPECT_FLOAT_EQ(m.Emissive.g, 1.0f);
  EXPECT_FLOAT_EQ(m.Power, 10.0f);
  EXPECT_EQ(gDx9.viewportWidth, 640);
  EXPECT_FLOAT_EQ(I3dGetAspect(), 640.0f / 480.0f);
}

TEST_F(Dx9KernelTest, WideScreenFlagSwitchesAspectAndScale) {
  CreateFullScreen(640, 480);
  EXPECT_FLOAT_EQ(I3dGetWideScale(), 1.0f);
  gDx9.wideScreen = 1.0f;  // nothing sets it in the game
  EXPECT_FLOAT_EQ(I3dGetAspect(), 1.7777778f);
  // The scale is not the quotient of the two aspects. 1.7777778 / 1.3333333 would give about
  // 1.3333334, which this comparison rejects, so neither value can be computed from the other.
  EXPECT_FLOAT_EQ(I3dGetWideScale(), 1.3328125f);
}

TEST_F(Dx9KernelTest, LostThenNotResetThenReset) {
  CreateFullScreen();
  // The answers are used up in order, one for each of the four checks that follow. Both functions
  // therefore meet a lost device first and a resettable one second.
  Dx9Hooks().cooperativeAnswers = {D3DERR_DEVICELOST, D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET,
                                   D3DERR_DEVICENOTRESET};
  EXPECT_EQ(D3dDeviceOk(), 0);
  EXPECT_EQ(D3dDeviceNeedsReset(), 0);  // merely lost: wait
  EXPECT_EQ(D3dDeviceOk(), 0);
  EXPECT_EQ(D3dDeviceNeedsReset(), 1);

  // Direct3D 9 refuses to reset a device while a D3DPOOL_DEFAULT resource is alive, so the same
  // D3dReset fails before the buffer's release and succeeds after it.
  Dx9VertexBuffer *dynamic = nullptr;
  ASSERT_EQ(gDx9.device->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT, &dynamic), D3D_OK);
  EXPECT_EQ(D3dReset(), -1);  // default-pool resources first
  dynamic->Release();
  // Stage 1 is moved off its kernel value, so reading LINEAR afterwards proves that the reset
  // applied the defaults again. Stage 3 reads NONE because those defaults do not extend to it.
  gDx9.device->SetSamplerState(1, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
  EXPECT_EQ(D3dReset(), 0);
  uint32_t v;
  gDx9.device->GetSamplerState(1, D3DSAMP_MIPFILTER, &v);
  EXPECT_EQ(v, static_cast<uint32_t>(D3DTEXF_LINEAR));
  gDx9.device->GetSamplerState(3, D3DSAMP_MIPFILTER, &v);
  EXPECT_EQ(v, static_cast<uint32_t>(D3DTEXF_NONE));
  EXPECT_EQ(D3dDeviceOk(), 1);

  Dx9Hooks().resetResult = D3DERR_DEVICELOST;
  // D3dResetDevice hands back the device's error code, whereas the failed D3dReset above answered
  // -1. Callers cannot test the two results in the same way.
  EXPECT_EQ(D3dResetDevice(), static_cast<int>(D3DERR_DEVICELOST));
  Dx9Hooks().cooperativeAnswers = {D3DERR_DEVICELOST};
  EXPECT_EQ(D3dCheckDevice(), -1);
}

TEST_F(Dx9KernelTest, ResizeChangesTheTargetButNotTheScreen) {
  CreateFullScreen();
  EXPECT_EQ(D3dResize(320, 240), 0);
  EXPECT_EQ(gDx9.targetWidth, 320);
  EXPECT_EQ(gDx9.presentParams.BackBufferHeight, 240u);
  // The screen size keeps its old value, so code that needs the size of the surface being drawn to
  // has to read the target size after a resize.
  EXPECT_EQ(gDx9.screenWidth, 640);
  EXPECT_EQ(gDx9.device->GetPresentParameters().BackBufferWidth, 320u);
}

TEST_F(Dx9KernelTest, ReadBackChecksCoordinatesAndTheLock) {
  CreateFullScreen(64, 32);
  // D3dClearRect has no colour argument and takes the colour from the cache, so it must be set
  // first. Its alpha is not zero, which keeps a real pixel distinct from the failure answer 0.
  gDx9.cache.clearColor = 0xFF123456;
  EXPECT_EQ(D3dClearRect(D3DCLEAR_TARGET, 0, 0, 64, 32), D3D_OK);
  // On a 64 x 32 screen the valid range is 0 to 63 and 0 to 31. The cases take both far corners
  // and the first coordinate beyond each edge.
  struct Case {
    int x, y;
    uint32_t expected;
  } cases[] = {{0, 0, 0xFF123456}, {63, 31, 0xFF123456}, {-1, 0, 0}, {64, 0, 0}, {0, 32, 0}, {5, -3, 0}};
  for (const Case &c : cases)
    EXPECT_EQ(D3dReadBackBufferPixel(c.x, c.y), c.expected) << c.x << "," << c.y;
  // The pixel (1, 1) is inside the screen, so the 0 below can only come from the failed lock.
  Dx9Hooks().lockResult = D3DERR_INVALIDCALL;
  EXPECT_EQ(D3dReadBackBufferPixel(1, 1), 0u);
}

TEST(Dx9KernelNames, FormatNames) {
  struct Case {
    uint32_t format;
    const char *name;
  } cases[] = {{20, "RGB 888"},    {21, "ARGB 8888"}, {22, "32bit color"}, {23, "16bit color"},
               {24, "XRGB 1555"},  {25, "ARGB 1555"}, {26, "ARGB 4444"},   {27, "RGB 332"},
               {35, "UNKNOWN"},    {0, "UNKNOWN"}};
  // Values without a name, such as 35 and 0, give a printable string and not a null pointer.
  for (const Case &c : cases)
    EXPECT_STREQ(D3dFormatName(c.format), c.name);
  // Depth bits exclude the stencil part, so D15S1 counts 15 and not 16, and a colour format counts
  // 0.
  EXPECT_EQ(D3dDepthBits(D3DFMT_D15S1), 15);
  EXPECT_EQ(D3dStencilBits(D3DFMT_D24X4S4), 4);
  EXPECT_EQ(D3dDepthBits(D3DFMT_A8R8G8B8), 0);
}

TEST(Dx9KernelStats, CountersEightAndNineAreNotTotalled) {
  gDx9 = DX9KERNELSTATE{};
  // Counter i holds i + 1, so a result shows which slot it came from: 9 is slot 8 and 13 is slot
  // 12. The eighth and ninth counters are indices 7 and 8; slot 8 still has its maximum tracked.
  for (int i = 0; i < DX9_STATS_COUNTERS; ++i)
    gDx9.statsCurrent[i] = i + 1;
  D3dStatsAccumulate();
  EXPECT_EQ(gDx9.statsTotal[0], 1);
  EXPECT_EQ(gDx9.statsTotal[7], 0);
  EXPECT_EQ(gDx9.statsTotal[8], 0);
  EXPECT_EQ(gDx9.statsMax[8], 9);
  EXPECT_EQ(gDx9.statsLast[12], 13);
  EXPECT_EQ(gDx9.statsCurrent[12], 0);
  // The reset clears the maxima but leaves the last frame's values readable.
  D3dStatsReset();
  EXPECT_EQ(gDx9.statsMax[8], 0);
  EXPECT_EQ(gDx9.statsLast[12], 13);
}

// The frame statistics count the calls that reached the device since the
// last accumulation: draws, state sets (texture bindings among them), clears.
TEST_F(Dx9KernelTest, StatsCountTheDeviceCallsOfTheFrame) {
  CreateFullScreen();
  D3dStatsAccumulate();  // creating the device set states
  // Accumulating adds the current counts to the totals, so the reset must come second. In the
  // other order the states set by creation would show up in statsTotal below.
  D3dStatsReset();
  // The expected four state changes are these two equal calls, the texture binding and the vertex
  // format. Repeated values count too, because the device itself does no filtering.
  gDx9.device->SetRenderState(D3DRS_ZENABLE, 0);
  gDx9.device->SetRenderState(D3DRS_ZENABLE, 0);
  gDx9.device->SetTexture(0, nullptr);
  gDx9.device->SetFVF(D3DFVF_XYZRHW);
  gDx9.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
  gDx9.device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);  // counted though it has no stream
  D3dStatsAccumulate();
  EXPECT_EQ(gDx9.statsLast[DX9STAT_DRAWCALLS], 1);
  EXPECT_EQ(gDx9.statsLast[DX9STAT_STATECHANGES], 4);
  EXPECT_EQ(gDx9.statsLast[DX9STAT_TEXTURESETS], 1);
  EXPECT_EQ(gDx9.statsLast[DX9STAT_CLEARS], 1);
  // A frame without calls gives zero for the last frame and leaves the total of 4 as it was.
  D3dStatsAccumulate();
  EXPECT_EQ(gDx9.statsLast[DX9STAT_DRAWCALLS], 0);
  EXPECT_EQ(gDx9.statsTotal[DX9STAT_STATECHANGES], 4);
}

TEST(Dx9KernelRows, CopyRowsHonoursBothPitches) {
  const uint8_t src[3][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
  uint8_t dst[3][6] = {};
  // Three bytes are copied from each of three rows, with steps of 6 in the destination and 4 in
  // the source. The 12 at the end of the last source row is therefore left out and dst[2][3] stays
  // 0.
  D3dCopyRows(dst, 6, src, 4, 3, 3);
  EXPECT_EQ(dst[1][0], 5);
  EXPECT_EQ(dst[2][2], 11);
  EXPECT_EQ(dst[2][3], 0);
}

}  // namespace
