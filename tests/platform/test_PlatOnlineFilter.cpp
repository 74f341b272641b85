/*
 * Checks the translation of client filter and sort text into SQL fragments. Both parsers take the
 * same list of permitted field names, and text outside their small grammar is refused as a whole
 * instead of being passed on in part. A filter yields SQL plus a list of numbers to bind, a sort
 * yields SQL alone, and in both cases a refusal must leave the output empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/online/PlatOnlineFilter.h"

namespace {
// The null entry ends the list, as the parsers are given no count.
const char *const kFields[] = {"category", "profileId", "score", nullptr};
}

// What a filter turns into: only quoted known names, fixed operators and
// placeholders; the numbers travel separately.
TEST(PlatOnlineFilter, ParsesFiltersIntoPlaceholders) {
  struct Case {
    const char *text;
    const char *sql;
    // In the order of the question marks: in the third row -20 belongs to the second placeholder
    // and 5, written as +5, to the third.
    std::vector<int64_t> values;
  } cases[] = {
      {"category = 3", "(\"category\" = ?)", {3}},
      {"category = 103 and profileId = 7", "(\"category\" = ? AND \"profileId\" = ?)", {103, 7}},
      {"category=3 AND score>=-20 or score <> +5",
       "(\"category\" = ? AND \"score\" >= ? OR \"score\" != ?)", {3, -20, 5}},
      {" ( score < 1 Or score > 2 ) and category != 0 ",
       "((\"score\" < ? OR \"score\" > ?) AND \"category\" != ?)", {1, 2, 0}},
      {"score <= -9223372036854775808", "(\"score\" <= ?)", {INT64_MIN}},
      {"score = 9223372036854775807", "(\"score\" = ?)", {INT64_MAX}},
      {"", "", {}},
      {"  \t", "", {}},
  };
  for (const Case &c : cases) {
    PLATFILTERSQL out;
    ASSERT_EQ(PlatFilterParse(c.text, kFields, &out), 0) << c.text;
    EXPECT_EQ(out.sql, c.sql) << c.text;
    EXPECT_EQ(out.values, c.values) << c.text;
  }
}

TEST(PlatOnlineFilter, RefusesWhatIsNotAFilterOverKnownFields) {
  // The two longest numbers lie one past each end of the 64-bit range; the ends themselves are
  // accepted in the test above.
  const char *cases[] = {
      "category = 3; DROP TABLE accounts",
      "category = 3 -- comment",
      "category = 3 or 1 = 1",
      "category = '3'",
      "category = \"3\"",
      "category = 3 and",
      "and category = 3",
      "Category = 3",            // field names keep their case
      "data = 1",                // not an allowed field
      "category == 3",
      "category = 3 3",
      "category = 3.5",
      "category = 0x10",
      "category = 9223372036854775808",
      "category = -9223372036854775809",
      "(category = 3",
      "category = 3)",
      "()",
      "category = score",
      "category in (1, 2)",
      "((((((((( category = 3 )))))))))",  // deeper than allowed
  };
  for (const char *text : cases) {
    PLATFILTERSQL out;
    // Filled beforehand so that a parser which fails without clearing its output is caught.
    out.sql = "stale";
    EXPECT_EQ(PlatFilterParse(text, kFields, &out), -1) << text;
    EXPECT_TRUE(out.sql.empty() && out.values.empty()) << text;
  }
  PLATFILTERSQL out;
  // Together with the last row of the table this pins the nesting limit from both sides.
  EXPECT_EQ(PlatFilterParse("((((((((category = 3))))))))", kFields, &out), 0) << "deepest allowed";
}

TEST(PlatOnlineFilter, ParsesSortsOfKnownFields) {
  struct Case {
    const char *text;
    int result;
    const char *sql;
  } cases[] = {
      {"score desc", 0, "\"score\" DESC"},
      {"score DESC, profileId", 0, "\"score\" DESC, \"profileId\" ASC"},
      {"category asc ,score desc", 0, "\"category\" ASC, \"score\" DESC"},
      {"", 0, ""},
      {"score desc;", -1, ""},
      {"score descending", -1, ""},
      {"score desc,", -1, ""},
      {"data desc", -1, ""},
      {"random()", -1, ""},
      {"score desc, (select 1)", -1, ""},
  };
  for (const Case &c : cases) {
    // An empty sort and a refused one both end with empty text, so only the result tells them
    // apart. A field without a direction comes out as ASC.
    std::string sql = "stale";
    EXPECT_EQ(PlatSortParse(c.text, kFields, &sql), c.result) << c.text;
    EXPECT_EQ(sql, c.sql) << c.text;
  }
}
