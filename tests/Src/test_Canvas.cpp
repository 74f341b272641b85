/*
 * Draws into a small 8-bit buffer through the canvas functions and compares the resulting pixels,
 * mostly as text. The canvas is shared global state: the fixture points it at the buffer before
 * each test and resets it afterwards, and the target and clip rectangle set by one call govern the
 * drawing calls that follow. Corners of rectangles are inclusive, so the full clip of the 8 x 6
 * target is 0, 0, 7, 5.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Src/Canvas.h"

namespace {

// An 8 x 6 grey canvas over a buffer with a pitch of 10, plus a guard row.
class CanvasTest : public testing::Test {
protected:
  static const int kWidth = 8, kHeight = 6, kPitch = 10;
  // Row y starts at byte 10 * y, its bytes 8 and 9 are padding, and bytes 60 to 69 are the guard
  // row. Tests must leave those at 0, because TearDown takes any other value for a stray write.
  std::vector<uint8_t> target = std::vector<uint8_t>(kPitch * (kHeight + 1), 0);

  void SetUp() override { ASSERT_EQ(0, CanvasSetTarget(target.data(), kPitch, kWidth, kHeight, IMGFMT_L8)); }
  void TearDown() override {
    CanvasReset();
    for (int x = 0; x < kPitch; x++)
      EXPECT_EQ(0, target[kHeight * kPitch + x]) << "guard row written";
    for (int y = 0; y < kHeight; y++)
      EXPECT_EQ(0, target[y * kPitch + 8] | target[y * kPitch + 9]) << "padding written";
  }

  uint8_t At(int x, int y) const { return target[y * kPitch + x]; }

  // The canvas as text, one character per pixel ('.' for 0).
  std::string Picture() const {
    // Values print modulo 10, so a pixel of 10 shows as '0' and stays distinct from the '.' of an
    // empty one.
    std::string s;
    for (int y = 0; y < kHeight; y++) {
      for (int x = 0; x < kWidth; x++)
        s += At(x, y) ? (char)('0' + At(x, y) % 10) : '.';
      s += '\n';
    }
    return s;
  }
};

struct OwnedBitmap : BITMAP {
  // The pixels go in as one run, row after row without padding. The list must not exceed w * h
  // values, since only its own length bounds the copy; a shorter list leaves the remaining pixels
  // as BmpCreate made them.
  OwnedBitmap(int w, int h, std::vector<uint8_t> pixels) {
    EXPECT_EQ(0, BmpCreate(this, w, h, IMGFMT_L8));
    std::copy(pixels.begin(), pixels.end(), this->pixels);
  }
  ~OwnedBitmap() { BmpFree(this); }
};

}  // namespace

TEST_F(CanvasTest, ClipRectangleAndOutcodes) {
  int l, t, r, b;
  CanvasGetClip(&l, &t, &r, &b);
  EXPECT_EQ(std::vector<int>({0, 0, 7, 5}), std::vector<int>({l, t, r, b}));
  CanvasSetClip(-5, 1, 100, 4);
  CanvasGetClip(&l, &t, &r, &b);
  EXPECT_EQ(std::vector<int>({0, 1, 7, 4}), std::vector<int>({l, t, r, b}));

  CanvasSetClip(2, 1, 5, 4);
  struct Case {
    int x, y, code;
  } cases[] = {{2, 1, 0}, {5, 4, 0}, {1, 2, CANVAS_LEFT}, {3, 0, CANVAS_ABOVE},
               {6, 2, CANVAS_RIGHT}, {3, 5, CANVAS_BELOW}, {0, 9, CANVAS_LEFT | CANVAS_BELOW}};
  // With the clip at columns 2 to 5 and rows 1 to 4, the edges themselves count as inside. Point
  // 0, 9 is both left of 2 and below 4, so its code combines two bits.
  for (const Case &c : cases) {
    EXPECT_EQ(c.code, CanvasOutcode(c.x, c.y)) << c.x << "," << c.y;
    EXPECT_EQ(c.code ? -1 : 0, CanvasTestPoint(c.x, c.y));
  }

  // Columns 0 to 3 and rows 2 to 9 meet the clip in columns 2 to 3 and rows 2 to 4. The second
  // rectangle starts at column 6, past the right edge 5, so nothing is left and the result is -1.
  int x0 = 0, y0 = 2, x1 = 3, y1 = 9;
  EXPECT_EQ(0, CanvasClipRect(&x0, &y0, &x1, &y1));
  EXPECT_EQ(std::vector<int>({2, 2, 3, 4}), std::vector<int>({x0, y0, x1, y1}));
  x0 = 6, y0 = 0, x1 = 9, y1 = 9;
  EXPECT_EQ(-1, CanvasClipRect(&x0, &y0, &x1, &y1));
}

TEST_F(CanvasTest, ClipBlitMovesSourceWithDestination) {
  CanvasSetClip(2, 1, 5, 4);
  // In the third case the destination 4, 3 leaves two columns and two rows before the clip ends at
  // 5, 4, so the source 10..19 by 20..29 shrinks to 10..11 by 20..21. In the second, the
  // destination moves by 2, 1 and the source start moves with it.
  struct Case {
    int in[6], out[6], result;  // dx, dy, sx0, sy0, sx1, sy1
  } cases[] = {
      {{3, 2, 0, 0, 1, 1}, {3, 2, 0, 0, 1, 1}, 0},
      {{0, 0, 0, 0, 9, 9}, {2, 1, 2, 1, 5, 4}, 0},
      {{4, 3, 10, 20, 19, 29}, {4, 3, 10, 20, 11, 21}, 0},
      {{6, 1, 0, 0, 3, 3}, {}, -1},
      {{-100, 1, 0, 0, 3, 3}, {}, -1},
  };
  for (const Case &c : cases) {
    int v[6] = {c.in[0], c.in[1], c.in[2], c.in[3], c.in[4], c.in[5]};
    ASSERT_EQ(c.result, CanvasClipBlit(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]));
    if (c.result == 0) {
      EXPECT_EQ(std::vector<int>(c.out, c.out + 6), std::vector<int>(v, v + 6));
    }
  }
}

TEST_F(CanvasTest, DrawOpaqueTransparentAndClipped) {
  OwnedBitmap b(3, 2, {1, 0, 2, 0, 3, 0});
  CanvasFillRows(0, kHeight, 9);
  // The opaque draw writes the bitmap's zeros, seen as '.', while the transparent one skips them
  // and leaves the 9 beneath.
  ASSERT_EQ(0, CanvasDraw(&b, 0, 0));
  ASSERT_EQ(0, CanvasDrawTransparent(&b, 5, 4));
  EXPECT_EQ("1.299999\n.3.99999\n99999999\n99999999\n99999192\n99999939\n", Picture());
  EXPECT_EQ(-1, CanvasDraw(&b, 6, 0));  // would leave the target
  EXPECT_EQ(-1, CanvasDraw(&b, 0, -1));
  EXPECT_EQ(-1, CanvasDrawTransparent(&b, 0, 5));

  CanvasFillRows(0, kHeight, 0);
  // Only column 1 to 2 of row 1 survives from the bitmap at 0, 0, which gives the 3 there. At 5, 4
  // just the top row's 1 and 0 are inside, and the 0 is transparent.
  CanvasSetClip(1, 1, 6, 4);
  EXPECT_EQ(0, CanvasDrawClipped(&b, 0, 0));
  EXPECT_EQ(0, CanvasDrawTransparentClipped(&b, 5, 4));
  EXPECT_EQ(0, CanvasDrawPart(&b, 3, 2, 1, 1, 2, 1, false));
  EXPECT_EQ(0, CanvasDrawClipped(&b, 50, 50));                 // wholly outside: nothing to do
  EXPECT_EQ(-1, CanvasDrawPart(&b, 3, 2, 1, 1, 3, 1, false));  // source past the bitmap
  EXPECT_EQ("........\n.3......\n...3....\n........\n.....1..\n........\n", Picture());
}

TEST_F(CanvasTest, ScaledDrawing) {
  OwnedBitmap b(2, 2, {1, 2, 3, 0});
  // Corners 0 and 3 are inclusive, so 2 x 2 pixels fill 4 x 4 and each becomes a 2 x 2 block.
  ASSERT_EQ(0, CanvasDrawScaled(&b, 0, 0, 3, 3));
  EXPECT_EQ("1122....\n1122....\n33......\n33......\n........\n........\n", Picture());
  CanvasFillRows(0, kHeight, 5);
  ASSERT_EQ(0, CanvasDrawScaledTransparent(&b, 4, 2, 7, 5));
  EXPECT_EQ("55555555\n55555555\n55551122\n55551122\n55553355\n55553355\n", Picture());
  CanvasFillRows(0, kHeight, 0);
  // The scale comes from the full 4 x 4 rectangle, not from the part that fits: the four visible
  // pixels all show the top left source pixel.
  ASSERT_EQ(0, CanvasDrawScaled(&b, 6, 4, 9, 7));  // clipped at the target
  EXPECT_EQ("........\n........\n........\n........\n......11\n......11\n", Picture());

  OwnedBitmap wide(3, 1, {1, 2, 3});
  ASSERT_EQ(0, CanvasDrawScaled(&wide, 0, 0, 1, 0));  // columns 0 and 3 / 2 = 1
  EXPECT_EQ(1, At(0, 0));
  EXPECT_EQ(2, At(1, 0));
  EXPECT_EQ(-1, CanvasDrawScaled(&wide, 3, 0, 2, 0));
}

TEST_F(CanvasTest, RowsDotsAndGradient) {
  CanvasFillRows(-2, 3, 7);  // only row 0 exists of those
  CanvasFillRows(5, 100, 4);
  CanvasSetClip(1, 0, 6, 5);
  // Dots fall on every second column, here the odd ones like the start at -3; the clip from 1 to 6
  // keeps 1, 3 and 5.
  CanvasDottedLine(-3, 20, 2, 1);
  EXPECT_EQ("77777777\n........\n.1.1.1..\n........\n........\n44444444\n", Picture());

  CanvasSetClip(0, 0, 7, 5);
  // The four values belong to the top left, top right, bottom left and bottom right corners.
  // Halfway down the left edge lies between 0 and 80, hence 40.
  ASSERT_EQ(0, CanvasFillGradient(0, 1, 4, 3, 0, 40, 80, 120));
  EXPECT_EQ(0, At(0, 1));
  EXPECT_EQ(20, At(2, 1));
  EXPECT_EQ(40, At(4, 1));
  EXPECT_EQ(40, At(0, 2));
  EXPECT_EQ(80, At(4, 2));
  EXPECT_EQ(80, At(0, 3));
  EXPECT_EQ(120, At(4, 3));
  CanvasSetClip(1, 1, 6, 4);
  // A gradient is refused rather than cut: column 0 here, and row 5 in the next call, lie outside
  // the clip.
  EXPECT_EQ(-1, CanvasFillGradient(0, 1, 4, 3, 0, 0, 0, 0));
  EXPECT_EQ(-1, CanvasFillGradient(2, 1, 4, 5, 0, 0, 0, 0));
}

TEST_F(CanvasTest, ReadingBack) {
  // Each pixel encodes its own place as 10 * y + x, so 23 can only come from column 3 of row 2.
  for (int y = 0; y < kHeight; y++)
    for (int x = 0; x < kWidth; x++)
      target[y * kPitch + x] = (uint8_t)(10 * y + x);
  BITMAP copy;
  ASSERT_EQ(0, CanvasReadNew(&copy, 2, 1, 4, 2));
  EXPECT_EQ(3, copy.width);
  EXPECT_EQ(std::vector<uint8_t>({12, 13, 14, 22, 23, 24}),
            std::vector<uint8_t>(copy.pixels, copy.pixels + 6));
  ASSERT_EQ(0, CanvasRead(&copy, 5, 4));
  EXPECT_EQ(std::vector<uint8_t>({45, 46, 47, 55, 56, 57}),
            std::vector<uint8_t>(copy.pixels, copy.pixels + 6));
  // Copies canvas pixels 0, 0 to 1, 0 into the bitmap from its column 1, row 1 on; the other
  // pixels keep the earlier read.
  ASSERT_EQ(0, CanvasReadRect(&copy, 1, 1, 0, 0, 1, 0));
  EXPECT_EQ(std::vector<uint8_t>({45, 46, 47, 55, 0, 1}),
            std::vector<uint8_t>(copy.pixels, copy.pixels + 6));
  EXPECT_EQ(-1, CanvasRead(&copy, 6, 0));
  EXPECT_EQ(-1, CanvasReadRect(&copy, 2, 0, 0, 0, 1, 0));
  BmpFree(&copy);
  // Column 8 is past the last one, 7. The failed read leaves a null pixel pointer, so there is
  // nothing to free.
  EXPECT_EQ(-1, CanvasReadNew(&copy, 0, 0, 8, 0));
  EXPECT_EQ(nullptr, copy.pixels);
}

TEST_F(CanvasTest, TargetsAndSizes) {
  EXPECT_EQ(0, CanvasSetSize(4, 3));
  int l, t, r, b;
  CanvasGetClip(&l, &t, &r, &b);
  EXPECT_EQ(3, r);
  EXPECT_EQ(2, b);
  EXPECT_EQ(-1, CanvasSetSize(9, 3));

  OwnedBitmap colour(1, 1, {});
  colour.type = IMGFMT_R5G6B5;
  EXPECT_EQ(-1, CanvasDraw(&colour, 0, 0));
  // A refused format also drops the old target: the width becomes 0 and even a matching grey
  // bitmap can no longer be drawn.
  EXPECT_EQ(-1, CanvasSetTarget(target.data(), kPitch, kWidth, kHeight, IMGFMT_R5G6B5));
  EXPECT_EQ(0, CanvasGetWidth());
  OwnedBitmap grey(1, 1, {6});
  EXPECT_EQ(-1, CanvasDraw(&grey, 0, 0));

  OwnedBitmap surface(3, 2, {0, 0, 0, 0, 0, 0});
  EXPECT_EQ(-1, CanvasSetTargetBitmap(&surface));  // needs its row table
  ASSERT_EQ(0, BmpBuildRowTable(&surface));
  ASSERT_EQ(0, CanvasSetTargetBitmap(&surface));
  ASSERT_EQ(0, CanvasDraw(&grey, 2, 1));
  // Column 2 of row 1 in a bitmap 3 wide is byte 1 * 3 + 2 = 5.
  EXPECT_EQ(6, surface.pixels[5]);
}
