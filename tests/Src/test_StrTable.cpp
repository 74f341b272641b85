#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Src/CsvReader.h"
#include "Src/StrTable.h"
#include "support/TestSupport.h"

namespace {

const std::string kCsv =
    "ID,English,German\r\n"
    "HELLO,Hello,Hallo\r\n"
    "// comment,x,y\r\n"
    "\r\n"
    "QUOTE,\"a, \"\"b\"\"\",c\r\n"
    "MULTI,\"one\r\ntwo\",zwei\r\n"
    "SHORT\r\n"
    "STRAY,x\"y,mid\"dle\r\n"
    "LATIN,caf\xE9,Caf\xE9";

std::vector<std::u16string> Strings(const STRTABLE &table) {
  std::vector<std::u16string> out;
  for (int i = 0; i < table.GetCount(); i++)
    out.push_back(table.GetString(i));
  return out;
}

int Compile(STRTABLE &table, const std::string &text, const char *language) {
  CSVREADER csv;
  EXPECT_TRUE(csv.SetText(text.data(), text.size()));
  return table.CompileCsvText(csv, language);
}

// "id,English\nA,hi\nB,\n" compiled: two strings, "hi" and "".
const std::vector<uint8_t> kSmallTable = {2, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0,
                                          'h', 0, 'i', 0, 0, 0, 0, 0};

}  // namespace

TEST(StrTable, CompileTakesTheLanguageColumn) {
  struct Case {
    const char *language;
    std::vector<std::u16string> strings;
  } cases[] = {
      {"English", {u"Hello", u"a, \"b\"", u"one\ntwo", u"", u"xy", u"caf\u00E9"}},
      {"gErMaN", {u"Hallo", u"c", u"zwei", u"", u"middle", u"Caf\u00E9"}},
      {"French", {u"", u"", u"", u"", u"", u""}},
  };
  for (const Case &c : cases) {
    STRTABLE table;
    ASSERT_EQ(0, Compile(table, kCsv, c.language));
    EXPECT_EQ(c.strings, Strings(table)) << c.language;
  }
}

TEST(StrTable, CompiledBlockHasTheFileLayout) {
  TmbTempDir dir;
  STRTABLE table;
  ASSERT_EQ(0, Compile(table, "id,English\nA,hi\nB,\n", "english"));
  ASSERT_EQ(0, table.Save(dir.File("small.dat").c_str()));
  EXPECT_EQ(std::string(kSmallTable.begin(), kSmallTable.end()), TmbReadFile(dir.File("small.dat")));
}

TEST(StrTable, SaveAndLoadRoundTrip) {
  TmbTempDir dir;
  STRTABLE compiled;
  ASSERT_EQ(0, Compile(compiled, kCsv, "English"));
  std::string path = dir.File("Tmb1Localization.English.dat");
  ASSERT_EQ(0, compiled.Save(path.c_str()));
  STRTABLE loaded;
  EXPECT_EQ(6, loaded.Load(path.c_str()));
  EXPECT_EQ(Strings(compiled), Strings(loaded));
  size_t characters = 5 + 6 + 7 + 0 + 2 + 4;
  EXPECT_EQ(4 + 4 * 6 + 2 * (characters + 6), TmbReadFile(path).size());

  STRTABLE empty;
  ASSERT_EQ(0, empty.Save(path.c_str()));
  EXPECT_EQ(0, loaded.Load(path.c_str()));
  EXPECT_EQ(-1, compiled.Save(dir.File("missing/dir.dat").c_str()));
}

TEST(StrTable, LongTextsAreCut) {
  STRTABLE table;
  ASSERT_EQ(0, Compile(table, "id,English\nA," + std::string(3000, 'x') + ",more\nB,b", "English"));
  ASSERT_EQ(2, table.GetCount());
  EXPECT_EQ(std::u16string(STRTABLE_MAXTEXT, u'x'), table.GetString(0));
  EXPECT_EQ(u"b", std::u16string(table.GetString(1)));
}

TEST(StrTable, DamagedTablesAreRefused) {
  ASSERT_EQ(2, STRTABLE().LoadFromMemory(kSmallTable.data(), kSmallTable.size()));
  struct Case {
    const char *what;
    size_t at;  // byte to change, or npos to leave all
    uint8_t value;
    int resize;  // bytes to add (or remove, when negative)
  } cases[] = {
      {"negative count", 3, 0x80, 0},
      {"count past the file", 0, 6, 0},
      {"offset at the end of the area", 8, 8, 0},
      {"huge offset", 11, 0x7F, 0},
      {"odd offset", 8, 1, 0},
      {"last string without terminator", 18, 'x', 0},
      {"odd string area", std::string::npos, 0, 1},
      {"short count", std::string::npos, 0, -17},
  };
  for (const Case &c : cases) {
    std::vector<uint8_t> bytes = kSmallTable;
    if (c.at != std::string::npos)
      bytes[c.at] = c.value;
    bytes.resize(bytes.size() + c.resize);
    STRTABLE table;
    EXPECT_EQ(0, table.LoadFromMemory(bytes.data(), bytes.size())) << c.what;
    EXPECT_EQ(u"---", std::u16string(table.GetString(0))) << c.what;
  }
  for (size_t n = 1; n < kSmallTable.size(); n++) {
    STRTABLE table;
    EXPECT_EQ(0, table.LoadFromMemory(kSmallTable.data(), n)) << n;
  }
}

TEST(StrTable, LoadOfMissingOrDamagedFileLeavesTableEmpty) {
  TmbTempDir dir;
  STRTABLE table;
  ASSERT_EQ(0, Compile(table, "id,English\nA,x", "English"));
  EXPECT_EQ(0, table.Load(dir.File("missing.dat").c_str()));
  EXPECT_EQ(0, table.GetCount());
  ASSERT_TRUE(TmbWriteFile(dir.File("bad.dat"), std::string("\x05\0\0\0\0\0", 6)));
  EXPECT_EQ(0, table.Load(dir.File("bad.dat").c_str()));
  EXPECT_EQ(u"---", std::u16string(table.GetString(0)));
}

TEST(StrTable, IdsOutsideTheTableGiveMissingText) {
  STRTABLE table;
  ASSERT_EQ(2, table.LoadFromMemory(kSmallTable.data(), kSmallTable.size()));
  for (int id : {-1, 2, INT_MAX, INT_MIN})
    EXPECT_EQ(u"---", std::u16string(table.GetString(id))) << id;
  EXPECT_EQ(u"hi", std::u16string(table.GetString(0)));
}

TEST(StrTable, UnrelocatedEntriesAreOffsetsAndSaveTheSameBytes) {
  TmbTempDir dir;
  STRTABLE table;
  ASSERT_EQ(2, table.LoadFromMemory(kSmallTable.data(), kSmallTable.size()));
  const char16_t *hi = table.GetString(0);
  EXPECT_EQ(hi + 3, table.GetString(1)) << "addresses into the one string area";
  table.Unrelocate();
  table.Unrelocate();
  for (int id = 0; id < 2; ++id)
    EXPECT_EQ(u"---", std::u16string(table.GetString(id))) << id;
  ASSERT_EQ(0, table.Save(dir.File("offsets.dat").c_str()));
  EXPECT_EQ(std::string(kSmallTable.begin(), kSmallTable.end()), TmbReadFile(dir.File("offsets.dat")));
  table.Relocate();
  table.Relocate();
  EXPECT_EQ(hi, table.GetString(0));
  EXPECT_EQ(u"hi", std::u16string(table.GetString(0)));
  EXPECT_EQ(u"", std::u16string(table.GetString(1)));
  STRTABLE empty;
  empty.Relocate();
  EXPECT_EQ(u"---", std::u16string(empty.GetString(0)));
}

TEST(StrTable, FillMissingKeepsTheCountAndShowsDashes) {
  STRTABLE table;
  ASSERT_EQ(2, table.LoadFromMemory(kSmallTable.data(), kSmallTable.size()));
  table.FillMissing();
  ASSERT_EQ(2, table.GetCount());
  for (int id = 0; id < 2; ++id)
    EXPECT_EQ(std::u16string(u"---"), table.GetString(id));
  STRTABLE empty;
  empty.FillMissing();
  EXPECT_EQ(0, empty.GetCount());
}

TEST(StrTable, NewestTableIsCurrent) {
  STRTABLE first;
  ASSERT_EQ(2, first.LoadFromMemory(kSmallTable.data(), kSmallTable.size()));
  EXPECT_EQ(&first, STRTABLE::GetCurrent());
  EXPECT_EQ(u"hi", std::u16string(LocGetString(0)));
  {
    STRTABLE second;
    EXPECT_EQ(&second, STRTABLE::GetCurrent());
    EXPECT_EQ(u"---", std::u16string(LocGetString(0)));
  }
  EXPECT_EQ(nullptr, STRTABLE::GetCurrent());
  EXPECT_EQ(u"---", std::u16string(LocGetString(0)));
}

TEST(StrTable, HeaderNamesTheCompiledIds) {
  TmbTempDir dir;
  std::string csv = dir.File("strings.csv");
  ASSERT_TRUE(TmbWriteFile(csv, kCsv + "\r\nTRIMMED  ,t\r\n"));
  ASSERT_EQ(0, STRTABLE::WriteHeader(csv.c_str(), dir.File("ids.h").c_str()));
  std::string expected = "//--------------------\n// String ID values generated from " + csv +
                         "\n\nenum\n    {\n"
                         "    STR_HELLO,\n    STR_QUOTE,\n    STR_MULTI,\n    STR_SHORT,\n"
                         "    STR_STRAY,\n    STR_LATIN,\n    STR_TRIMMED,\n"
                         "    STR_NUM = 7\n    };\n";
  EXPECT_EQ(expected, TmbReadFile(dir.File("ids.h")));

  STRTABLE table;
  ASSERT_EQ(0, table.CompileCsv(csv.c_str(), "English"));
  EXPECT_EQ(7, table.GetCount());
  EXPECT_EQ(u"t", std::u16string(table.GetString(6)));
}

TEST(StrTable, HeaderRefusesIdsThatCannotBeEnumerators) {
  TmbTempDir dir;
  std::string header = dir.File("ids.h");
  for (const char *lines : {"A-B,x\n", "MY ID,x\n", "NUM,x\n", "X,x\nY,y\nX,z\n", " LEAD,x\n"}) {
    ASSERT_TRUE(TmbWriteFile(dir.File("s.csv"), std::string("id,English\nOK,o\n") + lines));
    EXPECT_EQ(STRTABLE_ERR_ID, STRTABLE::WriteHeader(dir.File("s.csv").c_str(), header.c_str()))
        << lines;
    EXPECT_EQ("", TmbReadFile(header)) << lines;
  }
  ASSERT_TRUE(TmbWriteFile(dir.File("s.csv"), std::string("id,English\n9_a,x\n_b,y\n")));
  EXPECT_EQ(0, STRTABLE::WriteHeader(dir.File("s.csv").c_str(), header.c_str()));
}

TEST(StrTable, MissingSourceIsAnError) {
  TmbTempDir dir;
  STRTABLE table;
  EXPECT_EQ(-1, table.CompileCsv(dir.File("missing.csv").c_str(), "English"));
  EXPECT_EQ(0, table.GetCount());
  EXPECT_EQ(-1, STRTABLE::WriteHeader(dir.File("missing.csv").c_str(), dir.File("h.h").c_str()));
  EXPECT_EQ("", TmbReadFile(dir.File("h.h")));
}
