/*
 * Exercises the INI reader, which keeps one loaded file and one selected section per thread. A
 * test writes text to a temporary directory, opens it, selects a section and then looks up keys in
 * it, so the calls depend on that order. Iterators from SlCfgOpenSection hold their own copy of
 * the text and outlive the loaded file. Failed look-ups are checked as closely as good ones,
 * because callers rely on getting an empty string or their default.
 */
#include <gtest/gtest.h>

#include "Src/SlCfg.h"
#include "support/TestSupport.h"

#include <string>
#include <thread>
#include <vector>

namespace {

class SlCfgTest : public ::testing::Test {
protected:
  void TearDown() override { SlCfgClose(); }

  // Writes text to a fresh file and loads it.
  void Load(const std::string &text, const char *name = "test.ini")
  {
    std::string path = dir.File(name);
    ASSERT_TRUE(TmbWriteFile(path, text));
    // A result of 0 means the file was really read. A second Load in one test needs another name,
    // because opening the loaded name again returns 1 and keeps the old text.
    ASSERT_EQ(SlCfgOpen(path.c_str()), 0);
  }

  std::string Value(const char *key, int expectResult = 0)
  {
    // Left unset on purpose: a failed look-up must still write an empty string, or the comparison
    // in the caller would read garbage.
    char out[SL_CFG_VALUE_MAX];
    EXPECT_EQ(SlCfgGetValue(key, out), expectResult) << key;
    return out;
  }

  TmbTempDir dir;
};

TEST_F(SlCfgTest, ValueForms)
{
  Load("[S]\n"
       "plain=abc\n"
       "spaced=  \t v a l \t \n"
       "empty=\n"
       "blanks=   \n"
       "gap =7\n"
       "  indented=in\n"
       "maxwidth=5\n"
       "width=3\n"
       "crlf=yes\r\n"
       "twice=first\n"
       "twice=second\n"
       "[T]\n"
       "other=t\n");
  ASSERT_EQ(SlCfgFindSection("S"), 0);
  // Blanks around a value are dropped and inner ones kept, but a blank before the equals sign
  // hides the key. An empty value counts as missing. Keys match as a whole, so width is not found
  // inside maxwidth even though that line comes first, and the search ends at the next header, so
  // other is not seen from [S].
  struct {
    const char *key;
    int result;
    const char *value;
  } cases[] = {
      {"plain", 0, "abc"},     {"spaced", 0, "v a l"},   {"empty", -1, ""},
      {"blanks", -1, ""},      {"gap", -1, ""},          {"indented", 0, "in"},
      {"width", 0, "3"},       {"maxwidth", 0, "5"},     {"idth", -1, ""},
      {"crlf", 0, "yes"},      {"twice", 0, "first"},    {"other", -1, ""},
      {"missing", -1, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Value(c.key, c.result), c.value) << c.key;
}

TEST_F(SlCfgTest, IntegersFloatsAndDefaults)
{
  Load("[N]\nhex=0x10\nHEX=0XfF\ndec=010\nneg=-3\nplus=+12abc\nf=-2.5e1\nbad=abc\n");
  ASSERT_EQ(SlCfgFindSection("N"), 0);
  // Key names are case-sensitive, as hex and HEX show. A leading zero does not mean octal, so 010
  // is 10, and reading stops at the first character that is not a digit, so +12abc is 12. A key
  // with no number at all still counts as found and gives 0, not the default 7.
  struct {
    const char *key;
    int32_t value;
  } ints[] = {{"hex", 16}, {"HEX", 255}, {"dec", 10}, {"neg", -3}, {"plus", 12}, {"bad", 0}};
  for (const auto &c : ints) {
    int32_t v = 99;
    EXPECT_EQ(SlCfgGetInt(&v, c.key, 7), 0) << c.key;
    EXPECT_EQ(v, c.value) << c.key;
  }
  int32_t v = 0;
  // A missing key returns nonzero but still stores the default.
  EXPECT_NE(SlCfgGetInt(&v, "missing", 7), 0);
  EXPECT_EQ(v, 7);
  float f = 0;
  EXPECT_EQ(SlCfgGetFloat(&f, "f", 1.0f), 0);
  EXPECT_FLOAT_EQ(f, -25.0f);
  EXPECT_NE(SlCfgGetFloat(&f, "missing", 1.5f), 0);
  EXPECT_FLOAT_EQ(f, 1.5f);
}

TEST_F(SlCfgTest, GetStringCutsAndPads)
{
  Load("[S]\nname=abcdef\n");
  ASSERT_EQ(SlCfgFindSection("S"), 0);
  char out[8];
  memset(out, 'x', sizeof(out));
  // A length of 4 holds three characters and the terminating zero. The result is 1 for a value
  // found and 0 for the default.
  EXPECT_EQ(SlCfgGetString(out, "name", "d", 4), 1);
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(out[4], 'x');  // never past maxLength
  memset(out, 'x', sizeof(out));
  EXPECT_EQ(SlCfgGetString(out, "none", "de", 8), 0);
  EXPECT_STREQ(out, "de");
  // The rest of the buffer is filled with zeros, not left as it was.
  for (int i = 2; i < 8; i++)
    EXPECT_EQ(out[i], 0) << i;
}

TEST_F(SlCfgTest, OverlongValueIsCutToTheBuffer)
{
  std::string longValue(3000, 'v');
  Load("[S]\nk=" + longValue + "\nnext=1\n");
  ASSERT_EQ(SlCfgFindSection("S"), 0);
  // Cutting a value is not an error, and the reader must still skip the whole long line to find
  // the next key.
  EXPECT_EQ(Value("k"), std::string(SL_CFG_VALUE_MAX - 1, 'v'));
  char small[6];
  EXPECT_EQ(SlCfgGetValue("k", small, sizeof(small)), 0);
  EXPECT_STREQ(small, "vvvvv");
  EXPECT_EQ(Value("next"), "1");
}

TEST_F(SlCfgTest, SectionHeadersCountOnlyAtLineStart)
{
  Load("[A]\n"
       "note=see [B] here\n"
       "a=1\n"
       " \t[B]\n"
       "b=2\n"
       "[a]\n"
       "a=lower\n");
  ASSERT_EQ(SlCfgFindSection("A"), 0);
  // The [B] inside the note value must not end section A, or this key would be lost.
  EXPECT_EQ(Value("a"), "1");
  EXPECT_EQ(Value("b", -1), "");
  // Blanks before the bracket are allowed.
  ASSERT_EQ(SlCfgFindSection("B"), 0);
  EXPECT_EQ(Value("b"), "2");
  EXPECT_EQ(Value("a", -1), "");
  ASSERT_EQ(SlCfgFindSection("a"), 0);  // exact case
  EXPECT_EQ(Value("a"), "lower");
  EXPECT_EQ(SlCfgFindSection("C"), -1);
  // A failed search also drops the earlier selection, so look-ups cannot return values from the
  // wrong section.
  EXPECT_EQ(Value("a", -1), "");  // nothing selected
  EXPECT_EQ(SlCfgFindSection("B"), 0);
  EXPECT_EQ(SlCfgFindSection(nullptr), 0);  // keeps the selection
  EXPECT_EQ(Value("b"), "2");
  SlCfgRestoreSection();
  EXPECT_EQ(Value("b", -1), "");
}

// Look-ups match a header's whole name, exactly; the first of equal
// headers wins, whatever order the names come in.
TEST_F(SlCfgTest, SectionLookupMatchesWholeNamesFirstOneWins)
{
  Load("[Ab]\nv=ab\n"
       "[A]\nv=first\n"
       "[B]\nv=b\n"
       "[A]\nv=second\n"
       "[a]b]\nv=bracket\n"
       "[]\nv=empty\n"
       "[Open\nv=unclosed\n"
       "[Z]\nv=z\n");
  // An empty value marks a name that must not be found. A name matches when its text follows the
  // opening bracket and is itself followed by a closing one. So both a and a]b find [a]b], and the
  // name with line breaks runs from [Open to the bracket after Z, giving z. Open alone is followed
  // by a line end and fails.
  const struct {
    const char *name, *value;
  } cases[] = {{"Z", "z"},   {"A", "first"}, {"Ab", "ab"}, {"B", "b"},         {"a]b", "bracket"},
               {"a", "bracket"}, {"", "empty"},  {"Open", ""}, {"Open\nv=unclosed\n[Z", "z"},
               {"Abc", ""}, {"Y", ""}};
  for (const auto &c : cases) {
    EXPECT_EQ(SlCfgFindSection(c.name), c.value[0] ? 0 : -1) << c.name;
    EXPECT_EQ(Value("v", c.value[0] ? 0 : -1), c.value) << c.name;
  }
  // Opening another file must replace what was known about the first one's sections, so A is gone
  // afterwards.
  Load("[B]\nv=other file\n", "other.ini");
  ASSERT_EQ(SlCfgFindSection("B"), 0);
  EXPECT_EQ(Value("v"), "other file");
  EXPECT_EQ(SlCfgFindSection("A"), -1);
}

TEST_F(SlCfgTest, OpenCachesByNameWithoutCase)
{
  std::string path = dir.File("Cached.ini");
  ASSERT_TRUE(TmbWriteFile(path, "[S]\nk=old\n"));
  ASSERT_EQ(SlCfgOpen(path.c_str()), 0);
  ASSERT_TRUE(TmbWriteFile(path, "[S]\nk=new\n"));
  std::string upper = dir.File("CACHED.INI");
  // The names are compared without case, so the changed text on disk is not noticed.
  EXPECT_EQ(SlCfgOpen(upper.c_str()), 1);  // not read again
  EXPECT_EQ(SlCfgFindSection(nullptr), 0);
  ASSERT_EQ(SlCfgFindSection("S"), 0);
  EXPECT_EQ(Value("k"), "old");

  // A failed open also unloads the current file. That is why opening the first path again below
  // returns 0 and reads the new text.
  EXPECT_EQ(SlCfgOpen(dir.File("missing.ini").c_str()), -1);
  EXPECT_EQ(SlCfgFindSection("S"), -1);
  int32_t v;
  EXPECT_NE(SlCfgGetInt(&v, "k", 4), 0);
  EXPECT_EQ(v, 4);

  EXPECT_EQ(SlCfgOpen(path.c_str()), 0);
  ASSERT_EQ(SlCfgFindSection("S"), 0);
  EXPECT_EQ(Value("k"), "new");
  EXPECT_EQ(SlCfgOpen(std::string(400, 'x').c_str()), -1);
}

TEST_F(SlCfgTest, SectionLines)
{
  Load("[Entities]\r\n"
       "  sun Sun World\r\n"
       "\r\n"
       "\t// comment\r\n"
       "sky SkyDome World  \r\n"
       "[Next]\r\n"
       "x=1\r\n");
  SLCFGSECTION *s = SlCfgOpenSection("Entities");
  ASSERT_NE(s, nullptr);
  SlCfgClose();  // the iterator keeps its own copy
  char line[SL_CFG_LINE_MAX];
  std::vector<std::string> seen;
  for (int pass = 0; pass < 2; pass++) {
    seen.clear();
    // An empty line marks the end of the section, so blank lines in the file are skipped. Leading
    // blanks and the carriage return are dropped, but trailing blanks and comment lines come
    // through.
    for (SlCfgNextLine(s, line); line[0]; SlCfgNextLine(s, line))
      seen.push_back(line);
    EXPECT_EQ(seen, (std::vector<std::string>{"sun Sun World", "// comment", "sky SkyDome World  "}));
    SlCfgRewindSection(s);
  }
  char small[5];
  SlCfgNextLine(s, small, sizeof(small));
  EXPECT_STREQ(small, "sun ");
  // The part of a line that did not fit is lost: the next call moves on to the following line.
  SlCfgNextLine(s, small, sizeof(small));
  EXPECT_STREQ(small, "// c");
  SlCfgCloseSection(s);
  EXPECT_EQ(SlCfgOpenSection("Entities"), nullptr);  // nothing loaded
}

TEST_F(SlCfgTest, SectionEnumeration)
{
  // Neither the key before the first header nor the bracketed value forms a section. The header
  // without a closing bracket ends the enumeration, so [Four] is not reached.
  Load("k=0\n[One]\nk=1\nv=[Fake]\n  [Two]\nk=2\n[Three]\nk=3\n[Broken\n[Four]\nk=4\n");
  ASSERT_EQ(SlCfgFindSection("Two"), 0);
  SlCfgFirstSection();
  EXPECT_EQ(Value("k", -1), "");
  char name[SL_CFG_NAME_MAX];
  std::vector<std::string> names, values;
  while (SlCfgNextSection(name)) {
    names.push_back(name);
    // SlCfgNextSection also selects the section it names, so the look-up needs no separate search.
    values.push_back(Value("k"));
  }
  EXPECT_STREQ(name, "");
  EXPECT_EQ(names, (std::vector<std::string>{"One", "Two", "Three"}));
  EXPECT_EQ(values, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(SlCfgNextSection(name), 0);
}

// Every prefix of a file stands for a truncated one: reading must stay in
// bounds (the sanitizer build checks) and give results or defaults.
TEST_F(SlCfgTest, TruncatedFilesStayInBounds)
{
  const std::string full = "[A]\nkey=value\r\n[B]\nk=\n  [C]  \nx=0x1";
  for (size_t n = 0; n <= full.size(); n++) {
    // Each length gets its own file name so that the open reads it instead of keeping the previous
    // text.
    Load(full.substr(0, n), ("cut" + std::to_string(n) + ".ini").c_str());
    char out[SL_CFG_VALUE_MAX], name[8];
    for (const char *s : {"A", "B", "C"}) {
      SlCfgFindSection(s);
      SlCfgGetValue("key", out);
      SlCfgGetValue("x", out);
      SLCFGSECTION *it = SlCfgOpenSection(s);
      for (int i = 0; i < 4; i++)
        SlCfgNextLine(it, out);
      SlCfgCloseSection(it);
    }
    SlCfgFirstSection();
    while (SlCfgNextSection(name, sizeof(name)))
      SlCfgGetValue("k", out);
  }
  // The last round loaded the whole text, so its values can be checked here, including the final
  // number with no line end after it.
  EXPECT_EQ(SlCfgFindSection("A"), 0);
  EXPECT_EQ(Value("key"), "value");
  EXPECT_EQ(SlCfgFindSection("C"), 0);
  int32_t v;
  EXPECT_EQ(SlCfgGetInt(&v, "x", 0), 0);
  EXPECT_EQ(v, 1);
}

TEST_F(SlCfgTest, TextEndsAtZeroByteAndLastEmptyValueIsMissing)
{
  // The explicit length of 12 keeps the embedded zero and the text behind it, which a plain C
  // string would lose.
  Load(std::string("[S]\na=1\0b=2\n", 12), "zero.ini");
  ASSERT_EQ(SlCfgFindSection("S"), 0);
  EXPECT_EQ(Value("a"), "1");
  EXPECT_EQ(Value("b", -1), "");
  Load("[S]\nlast=", "eof.ini");
  ASSERT_EQ(SlCfgFindSection("S"), 0);
  EXPECT_EQ(Value("last", -1), "");
}

// Each thread has its own reader: the window thread and a worker can read
// different files at the same time without seeing each other's selection.
TEST_F(SlCfgTest, ThreadsReadTheirOwnFiles)
{
  const int kThreads = 3, kRounds = 200;
  std::vector<std::string> paths;
  for (int t = 0; t < kThreads; t++) {
    paths.push_back(dir.File("t" + std::to_string(t) + ".ini"));
    ASSERT_TRUE(TmbWriteFile(paths[t], "[S" + std::to_string(t) + "]\nid=" + std::to_string(t) + "\n"));
  }
  // One slot per thread, so the workers can count without a lock.
  std::vector<int> errors(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; t++)
    threads.emplace_back([&, t] {
      std::string section = "S" + std::to_string(t);
      for (int r = 0; r < kRounds; r++) {
        int32_t id = -1;
        if (SlCfgOpen(paths[t].c_str()) != 0 || SlCfgFindSection(section.c_str()) != 0 ||
            SlCfgGetInt(&id, "id", -1) != 0 || id != t)
          errors[t]++;
        // Without the close, the next round's open would return 1 for the same name and be counted
        // as an error.
        SlCfgClose();
      }
    });
  for (auto &th : threads)
    th.join();
  for (int t = 0; t < kThreads; t++)
    EXPECT_EQ(errors[t], 0) << t;
}

}  // namespace
