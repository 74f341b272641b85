/*
 * Reads CSV text from memory and from files, and checks how it splits into fields and lines. The
 * reader is a cursor: ReadField advances within a line, SkipLine moves on to the next, and Rewind
 * starts over. A quote at the start of a field hides commas and line ends from both field reading
 * and line skipping, whereas ReadLine hands out raw lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Src/CsvReader.h"
#include "support/TestSupport.h"

namespace {

// Every line's fields, read as the string-table compiler reads them.
std::vector<std::vector<std::string>> ReadAll(const std::string &text, size_t fieldSize = 64) {
  CSVREADER csv;
  EXPECT_TRUE(csv.SetText(text.data(), text.size()));
  std::vector<std::vector<std::string>> lines;
  std::vector<char> field(fieldSize);
  while (!csv.AtEnd()) {
    std::vector<std::string> line;
    // The body runs before the test, so an empty line still yields one empty field. After a last
    // comma the cursor already stands at the line end, so ",x,," gives three fields, not four.
    do {
      csv.ReadField(field.data(), field.size());
      line.push_back(field.data());
    } while (!csv.AtLineEnd());
    lines.push_back(line);
    csv.SkipLine();
  }
  return lines;
}

using Lines = std::vector<std::vector<std::string>>;

}  // namespace

TEST(CsvReader, FieldRules) {
  struct Case {
    const char *what;
    std::string text;
    Lines lines;
  } cases[] = {
      {"plain", "a,b,c", {{"a", "b", "c"}}},
      {"empty fields", ",x,,\n", {{"", "x", ""}}},
      {"quoted comma", "\"a, b\",c", {{"a, b", "c"}}},
      {"doubled quote", "\"say \"\"hi\"\"\",x\"\"y", {{"say \"hi\"", "x\"y"}}},
      {"empty quoted", "\"\",\"\"\"\"", {{"", "\""}}},
      {"stray quote", "ab\"c,d", {{"abc", "d"}}},
      {"text after closing quote", "\"ab\"cd,e", {{"abcd", "e"}}},
      {"quoted newline", "\"one\ntwo\",x\ny", {{"one\ntwo", "x"}, {"y"}}},
      {"crlf", "a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
      {"carriage return in quotes", "\"a\r\nb\"", {{"a\nb"}}},
      {"open quote runs to the end", "\"a,b\nc", {{"a,b\nc"}}},
      {"empty line", "a\n\nb", {{"a"}, {""}, {"b"}}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.lines, ReadAll(c.text)) << c.what;
}

TEST(CsvReader, ReadFieldResult) {
  CSVREADER csv;
  std::string text = "a,,\nb";
  ASSERT_TRUE(csv.SetText(text.data(), text.size()));
  char field[8];
  EXPECT_TRUE(csv.ReadField(field, sizeof field));   // "a" ended at a comma
  EXPECT_TRUE(csv.ReadField(field, sizeof field));   // empty, ended at a comma
  EXPECT_FALSE(csv.ReadField(field, sizeof field));  // empty at the line end
  EXPECT_TRUE(csv.SkipLine());
  // "b" ends at the end of the text, not at a comma, yet the result is true: false is for an empty
  // field at the end of a line or of the text, as the next read shows.
  EXPECT_TRUE(csv.ReadField(field, sizeof field));
  EXPECT_STREQ("b", field);
  EXPECT_FALSE(csv.ReadField(field, sizeof field));
  EXPECT_FALSE(csv.SkipLine());
  csv.Rewind();
  EXPECT_TRUE(csv.ReadField(field, sizeof field));
  EXPECT_STREQ("a", field);
}

TEST(CsvReader, LongFieldIsCutAndPassedWhole) {
  std::string longField(100, 'x');
  // A buffer of 11 holds 10 characters and the terminator. The other 90 are consumed as well,
  // otherwise they would turn up as the next field.
  Lines lines = ReadAll(longField + ",next\n\"" + longField + "\",last", 11);
  Lines expected = {{std::string(10, 'x'), "next"}, {std::string(10, 'x'), "last"}};
  EXPECT_EQ(expected, lines);
}

TEST(CsvReader, SkipLineReadsQuotesLikeFields) {
  // The stray quote must not swallow the line end; the quoted one must.
  CSVREADER csv;
  std::string text = "a,x\"y,b\n\"c\nd\",e\nf";
  ASSERT_TRUE(csv.SetText(text.data(), text.size()));
  char field[16];
  ASSERT_TRUE(csv.SkipField());
  EXPECT_TRUE(csv.SkipLine());
  csv.ReadField(field, sizeof field);
  EXPECT_STREQ("c\nd", field);
  csv.Rewind();
  EXPECT_TRUE(csv.SkipLine());
  // The second line starts with a quoted field, so its inner newline is passed over and the cursor
  // lands on "f".
  EXPECT_TRUE(csv.SkipLine());
  csv.ReadField(field, sizeof field);
  EXPECT_STREQ("f", field);
}

TEST(CsvReader, ReadLineCopiesRawLinesAndCountLinesCountsTheRest) {
  CSVREADER csv;
  const std::string text = "a,\"b,c\"\r\n\nlong line here\nlast";
  ASSERT_TRUE(csv.SetText(text.data(), text.size()));
  // Counting adds one for each line end passed, three here, so the unterminated last line needs
  // the + 1. It also leaves the cursor at the end.
  EXPECT_EQ(4, csv.CountLines() + 1);
  EXPECT_TRUE(csv.AtEnd());
  csv.Rewind();
  char line[12];
  struct Step {
    bool moved;
    const char *text;
  } steps[] = {{true, "a,\"b,c\"\r"}, {true, ""}, {true, "long line h"}, {true, "last"}, {false, ""}};
  // Quotes and the carriage return stay in raw lines. "long line here" is cut to 11 characters,
  // but the cursor still moves past all of it; at the end the buffer is emptied and the result is
  // false.
  for (const Step &s : steps) {
    EXPECT_EQ(s.moved, csv.ReadLine(line, sizeof line)) << s.text;
    EXPECT_STREQ(s.text, line);
  }
  csv.Rewind();
  csv.ReadLine(line, sizeof line);
  EXPECT_EQ(2, csv.CountLines());
}

TEST(CsvReader, LoadReadsFiles) {
  TmbTempDir dir;
  ASSERT_TRUE(TmbWriteFile(dir.File("t.csv"), std::string("id,English\n")));
  ASSERT_TRUE(TmbWriteFile(dir.File("empty.csv"), std::string()));
  CSVREADER csv(dir.File("t.csv").c_str());
  char field[16];
  csv.ReadField(field, sizeof field);
  EXPECT_STREQ("id", field);
  // An empty file loads successfully, while a missing one returns false; both leave the reader at
  // its end.
  EXPECT_TRUE(csv.Load(dir.File("empty.csv").c_str()));
  EXPECT_TRUE(csv.AtEnd());
  EXPECT_FALSE(csv.Load(dir.File("missing.csv").c_str()));
  EXPECT_TRUE(csv.AtEnd());
}
