// The shipped start world rendered on GL as the game shows it: loaded from
// the build's data folder with every class the start-up script registers,
// seen by a viewport through a camera looking a little up across the
// plain; the upper half of the picture is sky (the sky dome's colours,
// with clouds and sun), never black.
#include <gtest/gtest.h>

#include <memory>

#include "Graphics/GlScreen.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Src/Dx9Kernel.h"
#include "world/EntSkyDome.h"
#include "world/StartWorldKit.h"

namespace {

constexpr int kSize = 96;

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

TEST(StartWorldShot, TheUpperHalfIsSky) {
  auto screen = std::make_unique<GlScreen>(kSize);
  ASSERT_TRUE(screen->ready);
  StartWorld start;
  ASSERT_NO_FATAL_FAILURE(start.Load());
  ENTBASE *root = start.root, *view = start.view;
  for (int frame = 0; frame < 4; ++frame) {
    root->UpdateTree(1.0f / 30);
    I3dSetClearColor(0, 0, 0);
    I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    view->DrawTree();
  }

  auto *dome = static_cast<ENTSKYDOME *>(root->FindName("SkyDome"));
  ASSERT_NE(dome, nullptr);
  int sum[3] = {0, 0, 0}, count = 0;
  for (int y = 2; y < kSize / 2; y += 3)
    for (int x = 2; x < kSize; x += 3) {
      uint32_t pixel = D3dReadBackBufferPixel(x, y);
      ASSERT_GT(Channel(pixel, 16) + Channel(pixel, 8) + Channel(pixel, 0), 150)
          << "dark sky at " << x << "," << y << ": " << std::hex << pixel;
      for (int c = 0; c < 3; ++c)
        sum[c] += Channel(pixel, 16 - 8 * c);
      ++count;
    }
  // On average between the horizon's and the sky's colours, a little lighter
  // where clouds and the sun are.
  for (int c = 0; c < 3; ++c) {
    int horizon = Channel(dome->fogColor, 16 - 8 * c), sky = Channel(dome->skyColor, 16 - 8 * c);
    int mean = sum[c] / count;
    EXPECT_GE(mean, std::min(horizon, sky) - 30) << "channel " << c;
    EXPECT_LE(mean, std::max(horizon, sky) + 45) << "channel " << c;
  }
}

}  // namespace
