#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Src/SwPrintf.h"
#include "Src/TimeFormat.h"

namespace {

std::u16string Widen(const char *s) {
  std::u16string out;
  for (; *s; s++) out += static_cast<char16_t>(static_cast<unsigned char>(*s));
  return out;
}

TEST(TimeFormat, SplitRoundsToTheNearestHundredth) {
  int h, m, s, c;
  TimeSplit(3723.456f, &h, &m, &s, &c);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(s, 3);
  EXPECT_EQ(c, 46);
}

TEST(TimeFormat, Texts) {
  struct Case {
    float t;
    const char *clock, *centis, *hours;
  } cases[] = {
      {59.996f, "1:00", "1:00.00", "0:01"},
      {59.994f, ":59", "59.99", "0:00"},
      {5.0f, ":05", "5.00", "0:00"},
      {61.5f, "1:01", "1:01.50", "0:01"},
      {0.0f, ":00", "0.00", "0:00"},
      {3600.0f, "60:00", "60:00.00", "1:00"}, // past an hour the minutes go on counting
      {3725.0f, "62:05", "62:05.00", "1:02"},
      {-3.7f, ":00", "0.00", "0:00"},       // negative times count as 0
      {NAN, ":00", "0.00", "0:00"},
      {1e30f, "357913:56", "357913:56.47", "5965:13"},
  };
  for (const Case &c : cases) {
    char narrow[TIMEFORMAT_MAX];
    char16_t wide[TIMEFORMAT_MAX];
    TimeFormatClockA(narrow, c.t);
    EXPECT_STREQ(narrow, c.clock) << c.t;
    TimeFormatClock(wide, c.t);
    EXPECT_EQ(std::u16string(wide), Widen(c.clock)) << c.t;
    TimeFormatCentis(wide, c.t);
    EXPECT_EQ(std::u16string(wide), Widen(c.centis)) << c.t;
    TimeFormatHours(wide, c.t);
    EXPECT_EQ(std::u16string(wide), Widen(c.hours)) << c.t;
  }
}

TEST(SwPrintf, Conversions) {
  char16_t out[64];
  SwPrintf(out, 64, u"%i:%02i.%02i", 3, 7, 5);
  EXPECT_EQ(std::u16string(out), u"3:07.05");
  SwPrintf(out, 64, u"[%d|%5d|%-4i|%03d|%u|%x|%X]", -42, 17, 9, -7, 4000000000u, 255, 255);
  EXPECT_EQ(std::u16string(out), u"[-42|   17|9   |-07|4000000000|ff|FF]");
  SwPrintf(out, 64, u"%s %c%c %S %% %ld", u"Jäger", u'\u00e9', 'x', "abc", -123456789l);
  EXPECT_EQ(std::u16string(out), u"Jäger éx abc % -123456789");
  SwPrintf(out, 64, u"%q %");
  EXPECT_EQ(std::u16string(out), u"%q %");
}

TEST(SwPrintf, CutsAtTheBufferSize) {
  char16_t out[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
  EXPECT_EQ(SwPrintf(out, 5, u"%s-%i", u"abc", 12345), 4);
  EXPECT_EQ(std::u16string(out), u"abc-");
  EXPECT_EQ(out[5], u'#');
  EXPECT_EQ(SwPrintf(out, 0, u"abc"), 0);
  EXPECT_EQ(out[0], u'a');
}

} // namespace
