/*
 * Checks the conversions between text and numbers: the parsers must give a set result for
 * malformed, null and oversized input too, and the formatter writes six decimals.
 */
#include <gtest/gtest.h>

#include "Src/SlNumText.h"

#include <cmath>
#include <cstdint>

namespace {

// Leading blanks and one sign are taken, then digits up to the first other character. "- 3" gives
// 0 because the sign must touch its digits. Values out of range stop at the nearest limit.
TEST(SlNumText, Integers)
{
  struct {
    const char *text;
    int32_t value;
  } cases[] = {{"42", 42},          {" \t-12abc", -12},        {"+5", 5},
               {"", 0},             {"abc", 0},                {"- 3", 0},
               {"2147483647", INT32_MAX}, {"99999999999", INT32_MAX}, {"-2147483648", INT32_MIN},
               {"-99999999999", INT32_MIN}, {"007", 7}};
  for (const auto &c : cases)
    EXPECT_EQ(SlTextToInt(c.text), c.value) << c.text;
  EXPECT_EQ(SlTextToInt(nullptr), 0);
}

TEST(SlNumText, Floats)
{
  struct {
    const char *text;
    double value;
  } cases[] = {{"1.5", 1.5},   {" -2.5e1x", -25.0}, {"+.5", 0.5},  {"3.", 3.0},     {"1,5", 1.0},
               {"abc", 0.0},   {"+-1", 0.0},       {"", 0.0},     {"1e-999", 0.0}, {"-0.125", -0.125}};
  // Exact comparison works because each expected value is a sum of powers of two.
  for (const auto &c : cases)
    EXPECT_EQ(SlTextToDouble(c.text), c.value) << c.text;
  EXPECT_EQ(SlTextToDouble("1e999"), HUGE_VAL);
  EXPECT_EQ(SlTextToDouble("-1e999"), -HUGE_VAL);
  EXPECT_TRUE(std::isinf(SlTextToDouble("inf")));
  EXPECT_EQ(SlTextToDouble(nullptr), 0.0);
}

TEST(SlNumText, FloatText)
{
  struct {
    double value;
    const char *text;
  } cases[] = {{0.1, "0.100000"}, {-2.0, "-2.000000"}, {1e-7, "0.000000"}, {1234567.125, "1234567.125000"}};
  char out[64];
  for (const auto &c : cases)
    EXPECT_STREQ(SlFloatToText(out, sizeof(out), c.value), c.text) << c.value;
  char small[6];
  // "12.500000" needs ten bytes with its terminator. Six are too few, so the result is empty, not
  // cut short.
  EXPECT_STREQ(SlFloatToText(small, sizeof(small), 12.5), "");
  EXPECT_STREQ(SlFloatToText(out, sizeof(out), 3.4e38), "339999999999999996123846586046231871488.000000");
}

}  // namespace
