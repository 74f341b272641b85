// A fixture for drawing the placed world classes on the GL back end: a
// hidden GL window with the device, the shared buffers and shaders, the
// particle-quad system, the engine and world classes registered with a
// scratch data folder, a null root, and an eye at (0, 0, -10) looking along
// +z with a 90 degree perspective. Rgb reads a back-buffer pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "Graphics/GlScreen.h"
#include "support/TestSupport.h"

class ENTBASE;

class PlacedGlTest : public ::testing::Test {
protected:
  static constexpr int kSize = 32;

  void SetUp() override;
  void TearDown() override;

  ENTBASE *Make(const char *className, ENTBASE *parent = nullptr);
  // Clears colour (r, g, b in 0..1) and depth.
  void Clear(float r, float g, float b);
  static uint32_t Rgb(int x, int y);  // 0xRRGGBB

  GlScreen screen{kSize};
  TmbTempDir data;
  ENTBASE *root = nullptr;
  I3DTEXTURE2 *white = nullptr;  // the default texture: opaque white
};
