#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <thread>

#include "Src/SlSys.h"

// The generator must replay the engine's exact sequence: scripted stages and
// recorded sessions depend on it.
TEST(SlRand, DrawsFollowTheEnginesSequenceFromStateOne) {
  SlRandSetState(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  for (int value : expected)
    EXPECT_EQ(SlRandDraw(), value);
}

TEST(SlRand, EachThreadStartsAtStateOne) {
  SlRandSetState(12345);
  SlRandDraw();
  int first = -1;
  std::thread([&] { first = SlRandDraw(); }).join();
  EXPECT_EQ(first, 41);
}

TEST(SlRand, IntegerRangesStayInsideTheirBounds) {
  SlRandSetState(7);
  for (int i = 0; i < 2000; ++i) {
    EXPECT_EQ(SlRand(1), 0);
    EXPECT_EQ(SlRand(0), 0);
    EXPECT_EQ(SlRandRange(5, 5), 5);
    int r = SlRandRange(3, 7);
    EXPECT_GE(r, 3);
    EXPECT_LE(r, 6);
  }
}

// A span wider than 65536 overflowed 32-bit products and gave values far
// outside the range.
TEST(SlRand, WideSpansDoNotOverflow) {
  SlRandSetState(99);
  for (int i = 0; i < 5000; ++i) {
    int r = SlRandRange(INT_MIN, INT_MAX);
    int n = SlRand(INT_MAX);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, INT_MAX);
    EXPECT_LT(r, INT_MAX);
    int s = SlRandRange(-1000000, 1000000);
    EXPECT_GE(s, -1000000);
    EXPECT_LT(s, 1000000);
  }
  // The largest draw lands just under the top of the span.
  SlRandSetState(0);
  uint32_t state = 0;
  for (;;) {  // find a state whose next draw is 32767
    uint32_t next = state * 214013u + 2531011u;
    if (((next >> 16) & 0x7FFF) == 32767)
      break;
    ++state;
  }
  SlRandSetState(state);
  EXPECT_EQ(SlRandRange(0, 2000000000), (int)(32767LL * 2000000000 / 32768));
}

TEST(SlRand, FloatRangesFollowTheirSign) {
  SlRandSetState(3);
  for (int i = 0; i < 2000; ++i) {
    float f = SlRandFloatRange(2.0f, 1.0f);
    EXPECT_GT(f, 1.0f);
    EXPECT_LE(f, 2.0f);
    float g = SlRandFloat(4.0f);
    EXPECT_GE(g, 0.0f);
    EXPECT_LT(g, 4.0f);
    float b = SlRandBell(10.0f, 20.0f);
    EXPECT_GE(b, 10.0f);
    EXPECT_LT(b, 20.0f);
  }
}
