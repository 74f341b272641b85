// The device kernel on the recording back end with a 64 x 48 screen and no
// buffers remembered as bound, for tests of textures, buffers and meshes.
#pragma once

#include "Graphics/D3dVb.h"
#include "Graphics/I3dDraw.h"
#include "Src/Dx9KernelFixture.h"

class GfxDeviceTest : public Dx9KernelTest {
protected:
  void SetUp() override {
    Dx9KernelTest::SetUp();
    CreateFullScreen(64, 48);
    I3dForgetBoundBuffers();
    D3dVbForgetBound();
  }
};
