// Table strings as print formats: only a string with exactly the expected
// conversions is used; a damaged one prints the numbers plainly.
#include <gtest/gtest.h>

#include <string>

#include "menus/MenuFormat.h"

namespace {

struct FormatCase {
  const char16_t *format;
  const char *kinds;
  bool matches;
};

TEST(MenuFormat, OnlyExactlyTheExpectedConversionsMatch) {
  const FormatCase cases[] = {
      {u"Stage %i-%i", "dd", true},      {u"%02d:%-3x %%", "dd", true},   {u"%ld pts", "d", true},
      {u"%s won", "s", true},            {u"Stage %i", "dd", false},      {u"Stage %i-%i-%i", "dd", false},
      {u"%s", "d", false},               {u"%f", "d", false},             {u"%*d", "d", false},
      {u"%.2d", "d", false},             {u"100%", "", false},            {u"no numbers", "", true},
      {nullptr, "", false},              {u"%n", "d", false},
  };
  for (const FormatCase &c : cases)
    EXPECT_EQ(MenuFormatMatches(c.format, c.kinds), c.matches) << (c.format ? std::u16string(c.format).size() : 0)
                                                               << " " << c.kinds;
}

TEST(MenuFormat, ADamagedStringPrintsTheNumbersPlainly) {
  char16_t out[32];
  const int values[2] = {2, 5};
  MenuFormatInts(out, 32, u"Stage %i-%i", 2, values);
  EXPECT_EQ(std::u16string(out), u"Stage 2-5");
  const char16_t *damaged[] = {u"Stage %s-%i", u"Stage %i", nullptr, u"%i%i%i%i%i%i%i%i%i"};
  for (const char16_t *format : damaged) {
    MenuFormatInts(out, 32, format, 2, values);
    EXPECT_EQ(std::u16string(out), u"2 5");
  }
  char16_t small[3];
  EXPECT_EQ(MenuFormatInts(small, 3, nullptr, 2, values), 2);
  EXPECT_EQ(std::u16string(small), u"2 ");
}

// An amount (credits, a price, a score target) reads in the game's one
// number format, in digit groups, where the string puts it; a string that
// does not take one integer shows the amount alone.
TEST(MenuFormat, AnAmountIsWrittenInDigitGroups) {
  const struct {
    const char16_t *format;
    int value;
    const char16_t *text;
  } cases[] = {
      {u"Credits: %d", 10980, u"Credits: 10,980"}, {u"Price: %d", 400, u"Price: 400"},
      {u"%5d%% off", 1000000, u"1,000,000% off"},  {u"Gold: %i", -2500, u"Gold: -2,500"},
      {u"%s", 10000, u"10,000"},                     {u"%d and %d", 10000, u"10,000"},
      {nullptr, 10000, u"10,000"},
  };
  for (const auto &c : cases) {
    char16_t out[32];
    EXPECT_EQ(MenuFormatAmount(out, 32, c.format, c.value), int(std::u16string(c.text).size())) << c.value;
    EXPECT_EQ(std::u16string(out), c.text) << c.value;
  }
  char16_t small[12];
  MenuFormatAmount(small, 12, u"Credits: %d", 10980);
  EXPECT_EQ(std::u16string(small), u"Credits: 10");  // cut to fit, terminated
}

}  // namespace
