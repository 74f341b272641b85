// The device kernel started on the recording back end (no GL), for tests of
// the kernel and of the drawing layer above it.
#pragma once

#include <gtest/gtest.h>

#include "Src/Dx9Kernel.h"
#include "platform/d3d9/Dx9RecordBackend.h"
#include "platform/d3d9/Dx9TestHooks.h"

class Dx9KernelTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dx9HooksReset();
    Dx9Hooks().recordBackend = true;
    gDx9 = DX9KERNELSTATE{};
    ASSERT_EQ(D3dInit(), 0);
  }
  void TearDown() override {
    D3dShutdown();
    gDx9 = DX9KERNELSTATE{};
    Dx9HooksReset();
  }
  // A full-screen device needs no window; its screen is width x height.
  void CreateFullScreen(int width = 640, int height = 480, int flags = 0) {
    ASSERT_EQ(D3dCreateDevice(0, nullptr, 0, width, height, D3DFMT_X8R8G8B8, flags), 0);
    record = Dx9HooksRecord(gDx9.device);
    ASSERT_NE(record, nullptr);
  }
  uint32_t DeviceRenderState(uint32_t state) {
    uint32_t v = 0;
    gDx9.device->GetRenderState(state, &v);
    return v;
  }
  Dx9RecordBackend *record = nullptr;
};
