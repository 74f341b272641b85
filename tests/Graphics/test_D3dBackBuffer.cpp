// The developer noise effect over the render target's corner (recording back
// end and GL window) and the plain pixel copy of image records.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GlScreen.h"
#include "Graphics/D3dBackBuffer.h"
#include "Src/Dx9KernelFixture.h"
#include "Src/Image.h"

namespace {

using D3dScrambleTest = Dx9KernelTest;

// Every pixel of the recorded target holds its own index; after the effect
// the corner block holds only values from inside itself, its border and
// everything outside it are unchanged, and the inner pixels moved.
TEST_F(D3dScrambleTest, NeighboursStayInsideTheCornerBlock) {
  struct Case {
    int width, height, block[2];
  } cases[] = {{128, 112, {100, 100}}, {64, 48, {64, 48}}};
  for (const Case &c : cases) {
    CreateFullScreen(c.width, c.height);
    for (size_t i = 0; i < record->pixels.size(); ++i)
      record->pixels[i] = static_cast<uint32_t>(i);
    const std::vector<uint32_t> before = record->pixels;
    D3dScrambleBackBuffer();
    int moved = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        uint32_t v = record->pixels[static_cast<size_t>(y) * c.width + x];
        bool inner = x > 0 && y > 0 && x < c.block[0] - 1 && y < c.block[1] - 1;
        if (!inner) {
          EXPECT_EQ(v, before[static_cast<size_t>(y) * c.width + x]) << x << "," << y;
          continue;
        }
        int fromX = static_cast<int>(v % c.width), fromY = static_cast<int>(v / c.width);
        EXPECT_TRUE(fromX < c.block[0] && fromY < c.block[1]) << x << "," << y;
        moved += v != before[static_cast<size_t>(y) * c.width + x];
      }
    EXPECT_GT(moved, (c.block[0] - 2) * (c.block[1] - 2) / 2);
    D3dShutdown();
    gDx9 = DX9KERNELSTATE{};
    ASSERT_EQ(D3dInit(), 0);
  }
}

// On the GL window the changed block lands where it was read: top left.
TEST(D3dScrambleGl, WritesTheCornerBackInPlace) {
  GlScreen screen(128);
  ASSERT_TRUE(screen.ready);
  const D3DRECT quarters[4] = {{0, 0, 50, 50}, {50, 0, 128, 50}, {0, 50, 50, 128}, {50, 50, 128, 128}};
  const uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  for (int q = 0; q < 4; ++q)
    gDx9.device->Clear(1, &quarters[q], D3DCLEAR_TARGET, colours[q], 1.0f, 0);
  IMAGE *before = D3dReadBackBuffer(128, 128);
  ASSERT_NE(before, nullptr);
  D3dScrambleBackBuffer();
  IMAGE *after = D3dReadBackBuffer(128, 128);
  ASSERT_NE(after, nullptr);
  int moved = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      uint32_t a, b;
      std::memcpy(&a, before->pixels + y * before->pitch + x * 4, 4);
      std::memcpy(&b, after->pixels + y * after->pitch + x * 4, 4);
      if (x >= 100 || y >= 100) {
        EXPECT_EQ(a, b) << x << "," << y;
      }
      moved += a != b;
    }
  EXPECT_GT(moved, 0);
  ImgFree(before);
  ImgFree(after);
}

TEST(D3dImageCopyPixels, CopiesWhatFits) {
  IMAGE *src = ImgCreate(4, 3, IMGFMT_A8R8G8B8);
  IMAGE *dst = ImgCreate(4, 3, IMGFMT_A8R8G8B8);
  IMAGE *small = ImgCreate(4, 2, IMGFMT_A8R8G8B8);
  ASSERT_TRUE(src && dst && small);
  for (int i = 0; i < 3 * src->pitch; ++i)
    src->pixels[i] = static_cast<uint8_t>(i);
  std::memset(dst->pixels, 0, static_cast<size_t>(3 * dst->pitch));
  EXPECT_EQ(D3dImageCopyPixels(dst, src), 0);
  EXPECT_EQ(std::memcmp(dst->pixels, src->pixels, static_cast<size_t>(3 * src->pitch)), 0);
  EXPECT_EQ(D3dImageCopyPixels(small, src), -1);
  EXPECT_EQ(D3dImageCopyPixels(nullptr, src), -1);
  EXPECT_EQ(D3dImageCopyPixels(dst, nullptr), -1);
  ImgFree(src);
  ImgFree(dst);
  ImgFree(small);
}

}  // namespace
