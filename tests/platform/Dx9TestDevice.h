// A device on the recording back end (no GL) for tests of the layer and of
// the engine code above it.
#pragma once

#include <gtest/gtest.h>

#include "platform/d3d9/Dx9Device.h"
#include "platform/d3d9/Dx9Object.h"
#include "platform/d3d9/Dx9RecordBackend.h"
#include "platform/d3d9/Dx9TestHooks.h"

// Fields not set here stay zero from the value initialisation. The GL and recording fixtures share
// this, so a change reaches both.
inline D3DPRESENT_PARAMETERS Dx9TestParams(uint32_t width, uint32_t height, uint32_t depthFormat) {
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = width;
  pp.BackBufferHeight = height;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.Windowed = 1;
  pp.EnableAutoDepthStencil = 1;
  pp.AutoDepthStencilFormat = depthFormat;
  return pp;
}

class Dx9RecordTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dx9HooksReset();
    // Has to follow the reset and come before the device is made; that device is created with no
    // window.
    Dx9Hooks().recordBackend = true;
    object = Dx9Object::Create(D3D_SDK_VERSION);
    ASSERT_NE(object, nullptr);
    D3DPRESENT_PARAMETERS pp = Dx9TestParams(64, 48, D3DFMT_D24S8);
    ASSERT_EQ(object->CreateDevice(0, D3DDEVTYPE_HAL, nullptr,
                                   D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device),
              D3D_OK);
    record = Dx9HooksRecord(device);
    ASSERT_NE(record, nullptr);
  }
  // The null checks cover a SetUp that stopped early and tests that release the device themselves
  // and set the pointer to null.
  void TearDown() override {
    if (device)
      device->Release();
    if (object)
      object->Release();
    Dx9HooksReset();
  }
  Dx9Object *object = nullptr;
  Dx9Device *device = nullptr;
  // Belongs to the device made in SetUp and is not released here. A test that replaces the device
  // must fetch it again.
  Dx9RecordBackend *record = nullptr;
};
