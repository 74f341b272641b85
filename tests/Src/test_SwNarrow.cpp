#include <gtest/gtest.h>

#include <string>

#include "Src/SwNarrow.h"

namespace {

TEST(SwNarrow, CopiesLatin1AndCutsAtEitherBound) {
  const char16_t unterminated[3] = {u'a', u'b', u'c'};
  struct Case {
    const char16_t *text;
    int outSize, textMax;
    const char *expected;
  } cases[] = {
      {u"Caf\u00E9 \u0152!", 16, 16, "Caf\xE9 ?!"},  // above 0xFF shows as '?'
      {u"abcdef", 4, 16, "abc"},                     // cut to fit out
      {unterminated, 16, 3, "abc"},                  // read no further than textMax
      {u"abc", 16, 0, ""},
      {nullptr, 16, 16, ""},
  };
  for (const Case &c : cases) {
    char out[16];
    const int n = SwNarrow(out, c.outSize, c.text, c.textMax);
    EXPECT_EQ(std::string(out), c.expected);
    EXPECT_EQ(n, (int)std::string(c.expected).size());
  }
}

TEST(SwNarrow, WritesNothingWithoutRoom) {
  char out[2] = {'x', 'y'};
  EXPECT_EQ(SwNarrow(out, 0, u"abc", 3), 0);
  EXPECT_EQ(out[0], 'x');
}

}  // namespace
