/*
 * Runs the strtable tool as a separate process on small CSV files in a temporary folder and checks
 * its exit code, its messages and the files it writes. The first test covers calls that must fail,
 * plus the help text. The second compiles one language, loads the table through STRTABLE and walks
 * the generated header beside it, so that an id's place in the header must equal its string's
 * index in the table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "Src/StrTable.h"
#include "support/TestSupport.h"
#include "tools/ToolRun.h"

namespace {

ToolRun RunStrTable(const TmbTempDir &dir, const std::string &arguments) {
  return RunTool(dir, "tools/strtable/strtable", arguments);
}

// Holds four strings among rows that must not become strings, a comment and a blank line. The
// quoted cells cover a comma, doubled quotes and a line break inside a text.
const char kCsv[] =
    "Id,English,German\n"
    "TITLE,Tembrook,Tembrook\n"
    "// menu texts\n"
    "PLAY,\"Play, hunt\",Spielen\n"
    "\n"
    "QUIT,\"Say \"\"bye\"\"\nnow\",Ende\n"
    "SCORE,Score,Punkte\n";

}  // namespace

TEST(StrTableTool, UsageAndErrors) {
  TmbTempDir dir;
  ASSERT_TRUE(TmbWriteFile(dir.File("s.csv"), std::string(kCsv)));
  ASSERT_TRUE(TmbWriteFile(dir.File("dup.csv"), kCsv + std::string("TITLE,again\n")));
  ToolRun noArgs = RunStrTable(dir, "");
  EXPECT_EQ(1, noArgs.exitCode);
  EXPECT_NE(std::string::npos, noArgs.err.find("usage: strtable CSV LANGUAGE DAT [HEADER]"));
  EXPECT_NE(std::string::npos, noArgs.err.find("Latin-1"));

  ToolRun help = RunStrTable(dir, "--help");
  EXPECT_EQ(0, help.exitCode);
  EXPECT_NE(std::string::npos, help.out.find("usage:"));

  // Exit code 2 goes with input that cannot be used, 3 with an output that cannot be written.
  struct Case {
    std::string arguments;
    int exitCode;
    std::string message;
  } cases[] = {
      {dir.File("none.csv") + " English " + dir.File("o.dat"), 2, "cannot read"},
      {dir.File("s.csv") + " Klingon " + dir.File("o.dat"), 2, "no column \"Klingon\""},
      {dir.File("s.csv") + " English " + dir.File("no/o.dat"), 3, "cannot write"},
      {dir.File("dup.csv") + " English " + dir.File("o.dat") + " " + dir.File("o.h"), 2,
       "string id \"TITLE\" is used twice"},
      {dir.File("s.csv") + " English " + dir.File("o.dat") + " " + dir.File("no/o.h"), 3,
       "cannot write"},
  };
  for (const Case &c : cases) {
    ToolRun run = RunStrTable(dir, c.arguments);
    EXPECT_EQ(c.exitCode, run.exitCode) << c.arguments;
    EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
  }
  // The last case fails only on the header path, so this also shows that a failed header leaves no
  // table behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("o.dat")));
}

TEST(StrTableTool, CompiledIdsEqualTheGeneratedHeader) {
  TmbTempDir dir;
  ASSERT_TRUE(TmbWriteFile(dir.File("s.csv"), std::string(kCsv)));
  // The column is headed "German"; the lower-case argument shows that letter case does not matter.
  ToolRun run = RunStrTable(dir, dir.File("s.csv") + " german " + dir.File("de.dat") + " " +
                                 dir.File("ids.h"));
  ASSERT_EQ(0, run.exitCode) << run.err;

  std::map<std::string, std::u16string> german = {
      {"TITLE", u"Tembrook"}, {"PLAY", u"Spielen"}, {"QUIT", u"Ende"}, {"SCORE", u"Punkte"}};
  STRTABLE table;
  ASSERT_EQ(4, table.Load(dir.File("de.dat").c_str()));
  std::string header = TmbReadFile(dir.File("ids.h"));
  // An enumerator ends in a comma or in an explicit number, which lands in group 3; NUM is checked
  // against the table's count there and does not advance the index.
  std::regex enumerator("    STR_([A-Z_]+)(,| = ([0-9]+))\n");
  int index = 0;
  for (std::sregex_iterator it(header.begin(), header.end(), enumerator), end; it != end; ++it) {
    std::string name = (*it)[1];
    if (name == "NUM") {
      EXPECT_EQ(std::to_string(table.GetCount()), (*it)[3]);
      continue;
    }
    ASSERT_TRUE(german.count(name)) << name;
    EXPECT_EQ(german[name], std::u16string(table.GetString(index))) << name;
    index++;
  }
  // Without this count, a header that the pattern fails to match would pass with no comparison
  // made.
  EXPECT_EQ(4, index);

  // 2100 characters exceed the 2048 limit, yet the tool only warns: it exits with 0 and the table
  // holds five strings.
  ASSERT_TRUE(TmbWriteFile(dir.File("s.csv"), kCsv + std::string("LONG,") + std::string(2100, 'x')));
  ToolRun english = RunStrTable(dir, dir.File("s.csv") + " English " + dir.File("en.dat"));
  ASSERT_EQ(0, english.exitCode);
  EXPECT_NE(std::string::npos, english.err.find("string LONG: text longer than 2048 characters"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("Debug.txt")));
  ASSERT_EQ(5, table.Load(dir.File("en.dat").c_str()));
  // PLAY is index 1 and QUIT index 2, because the comment and blank rows take up no index.
  EXPECT_EQ(u"Play, hunt", std::u16string(table.GetString(1)));
  EXPECT_EQ(u"Say \"bye\"\nnow", std::u16string(table.GetString(2)));
}
