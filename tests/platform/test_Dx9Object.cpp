/*
 * Checks what a Dx9Object answers about formats, modes, caps and device creation, and how loading
 * the library can fail. The tests steer these answers through the settings in Dx9Hooks, which are
 * shared by the whole program. The fixture therefore resets them before it creates the object and
 * again after releasing it, and the loader test, which has no fixture, does the same itself.
 * Within a test a hook is changed midway, so that one object is seen answering both ways.
 */
#include <gtest/gtest.h>

#include "Dx9TestDevice.h"

namespace {

class Dx9ObjectTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dx9HooksReset();
    object = Dx9Object::Create(D3D_SDK_VERSION);
    ASSERT_NE(object, nullptr);
  }
  void TearDown() override {
    object->Release();
    Dx9HooksReset();
  }
  Dx9Object *object = nullptr;
};

TEST_F(Dx9ObjectTest, AcceptsOnlyTheDepthFormatsGlGives) {
  // Both queries must give the same verdict for a format, so one expected value serves the two.
  struct Case {
    uint32_t format;
    HRESULT expected;
  } cases[] = {{D3DFMT_D32, D3DERR_NOTAVAILABLE},     {D3DFMT_D24S8, D3D_OK},
               {D3DFMT_D24X4S4, D3DERR_NOTAVAILABLE}, {D3DFMT_D24X8, D3D_OK},
               {D3DFMT_D15S1, D3DERR_NOTAVAILABLE},   {D3DFMT_D16, D3D_OK}};
  for (const Case &c : cases) {
    EXPECT_EQ(object->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL,
                                        D3DRTYPE_SURFACE, c.format),
              c.expected)
        << c.format;
    EXPECT_EQ(object->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, c.format),
              c.expected)
        << c.format;
  }
  // The list replaces the default one and is consulted at the call: D24S8, accepted above by this
  // same object, is now refused.
  Dx9Hooks().depthFormats = {D3DFMT_D16};
  EXPECT_EQ(object->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_D24S8),
            D3DERR_NOTAVAILABLE);
}

TEST_F(Dx9ObjectTest, ListsEveryModeUnderBoth32And16Bits) {
  ASSERT_GE(object->GetAdapterCount(), 1u);
  uint32_t n32 = object->GetAdapterModeCount(0, D3DFMT_X8R8G8B8);
  uint32_t n16 = object->GetAdapterModeCount(0, D3DFMT_R5G6B5);
  EXPECT_GE(n32, 1u);
  EXPECT_EQ(n16, n32);
  D3DDISPLAYMODE mode;
  ASSERT_EQ(object->EnumAdapterModes(0, D3DFMT_R5G6B5, 0, &mode), D3D_OK);
  EXPECT_EQ(mode.Format, static_cast<uint32_t>(D3DFMT_R5G6B5));
  EXPECT_GT(mode.Width, 0u);
  // Valid indices run from 0 to n16 - 1, so the count itself is the first one refused.
  EXPECT_EQ(object->EnumAdapterModes(0, D3DFMT_R5G6B5, n16, &mode), D3DERR_INVALIDCALL);
  ASSERT_EQ(object->GetAdapterDisplayMode(0, &mode), D3D_OK);
  // The display mode is 32-bit, although the same struct held a 16-bit mode just before.
  EXPECT_EQ(mode.Format, static_cast<uint32_t>(D3DFMT_X8R8G8B8));
  D3DADAPTER_IDENTIFIER9 id;
  EXPECT_EQ(object->GetAdapterIdentifier(0, 0, &id), D3D_OK);
  EXPECT_EQ(object->GetAdapterIdentifier(99, 0, &id), D3DERR_INVALIDCALL);
}

TEST_F(Dx9ObjectTest, CapsReportHardwareLightingUnlessHooked) {
  D3DCAPS9 caps;
  ASSERT_EQ(object->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
  EXPECT_EQ(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT, static_cast<uint32_t>(D3DDEVCAPS_HWTRANSFORMANDLIGHT));
  EXPECT_EQ(caps.MaxSimultaneousTextures, 8u);
  Dx9Hooks().noHardwareTnL = true;
  object->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps);
  EXPECT_EQ(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT, 0u);
}

TEST_F(Dx9ObjectTest, CreateDeviceRefusals) {
  // The recording back end needs no window, which lets the null window handle below succeed.
  Dx9Hooks().recordBackend = true;
  Dx9Device *device = nullptr;
  D3DPRESENT_PARAMETERS pp = Dx9TestParams(32, 32, D3DFMT_D32);
  EXPECT_EQ(object->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &pp, &device), D3DERR_INVALIDCALL);
  pp = Dx9TestParams(32, 32, D3DFMT_D24S8);
  // The parameters are valid from here on, so this failure can come only from the hook.
  Dx9Hooks().createDeviceResult = D3DERR_OUTOFVIDEOMEMORY;
  EXPECT_EQ(object->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &pp, &device), D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(device, nullptr);
  Dx9Hooks().createDeviceResult = D3D_OK;
  uint32_t flags = D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED;
  ASSERT_EQ(object->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, flags, &pp, &device), D3D_OK);
  D3DDEVICE_CREATION_PARAMETERS cp;
  device->GetCreationParameters(&cp);
  EXPECT_EQ(cp.BehaviorFlags, flags);
  device->Release();
  // Repeats the null window without the recording back end, where it is refused.
  Dx9Hooks().recordBackend = false;
  EXPECT_EQ(object->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &pp, &device), D3DERR_INVALIDCALL);  // no window
}

TEST(Dx9Library, LoadFailsWhenHooked) {
  Dx9HooksReset();
  void *lib = Dx9LibraryLoad();
  ASSERT_NE(lib, nullptr);
  EXPECT_NE(Dx9LibraryEntry(lib), nullptr);
  Dx9Hooks().libraryMissing = true;
  EXPECT_EQ(Dx9LibraryLoad(), nullptr);
  EXPECT_EQ(Dx9LibraryEntry(nullptr), nullptr);
  EXPECT_EQ(Dx9Object::Create(31), nullptr);
  Dx9HooksReset();
}

}  // namespace
