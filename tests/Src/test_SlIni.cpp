/*
 * Checks reading and writing of ini files at two levels: the SlIni calls that work on a current
 * file, and the SlIniText functions that work on a text in memory. The fixture points the current
 * file at a path in a fresh temporary folder, and the tests compare the whole file byte by byte
 * after writes, since untouched lines must survive. Writes go to disk at once unless SlIniFileHold
 * is active; then they collect in memory until SlIniFileFlush. Failures are provoked through the
 * platform write hook, which has to be cleared before files are written normally again.
 */
#include <gtest/gtest.h>

#include "Src/SlIni.h"
#include "Src/SlIniFile.h"
#include "platform/sys/PlatFs.h"
#include "support/TestSupport.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// GoogleTest builds a new fixture object for each test, so no test sees another's folder. The
// current file is set but not created; tests that need contents write them first.
class SlIniTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    path = dir.File("Config.ini");
    ASSERT_EQ(SlIniSetFile(path.c_str()), 1);
  }
  // The current file is state outside the fixture and would otherwise still name a path in the
  // removed folder.
  void TearDown() override { SlIniClearFile(); }

  std::string Read(const char *section, const char *key)
  {
    char out[256];
    SlIniGetString(out, section, key, "<none>", sizeof(out));
    return out;
  }

  TmbTempDir dir;
  std::string path;
};

TEST_F(SlIniTest, WriteKeepsEverythingElseOfTheFile)
{
  const std::string before = "; written by hand\r\n"
                             "[Other]\r\n"
                             "Foreign = keep me \r\n"
                             "\r\n"
                             "[kZ Config]\r\n"
                             "windowed=1\r\n"
                             "hRes = 800 \r\n"
                             "\r\n"
                             "[Tail]\r\n"
                             "x=y";
  ASSERT_TRUE(TmbWriteFile(path, before));
  // Section and key match in any letter case, and the file keeps its own spelling. Just the value
  // changes: "hRes = 800 " becomes "hRes = 1024 " with its blanks intact.
  EXPECT_EQ(SlIniWriteInt("KZ CONFIG", "HRES", 1024), 0);
  // A new key goes behind the last filled line of its section, before the blank line that
  // separates it from [Tail].
  EXPECT_EQ(SlIniWriteInt("kz config", "vRes", 768), 0);
  // The last line "x=y" has no line end, so one must be added first or the new key would run into
  // it as "x=yz=new".
  EXPECT_EQ(SlIniWriteString("tail", "z", "new"), 0);
  // A section that does not exist is appended at the end of the file, with the \r\n line ends the
  // file already uses.
  EXPECT_EQ(SlIniWriteString("Fresh", "a", "b c"), 0);
  const std::string after = "; written by hand\r\n"
                            "[Other]\r\n"
                            "Foreign = keep me \r\n"
                            "\r\n"
                            "[kZ Config]\r\n"
                            "windowed=1\r\n"
                            "hRes = 1024 \r\n"
                            "vRes=768\r\n"
                            "\r\n"
                            "[Tail]\r\n"
                            "x=y\r\n"
                            "z=new\r\n"
                            "[Fresh]\r\n"
                            "a=b c\r\n";
  EXPECT_EQ(TmbReadFile(path), after);
  int files = 0;
  for (const auto &entry : std::filesystem::directory_iterator(dir.Path()))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 1);  // no temporary file left behind

  int32_t v = 0;
  // The getter hands the number back twice, as its result and through the pointer; both are
  // checked.
  EXPECT_EQ(SlIniGetInt(&v, "kZ Config", "hres", 0), 1024);
  EXPECT_EQ(v, 1024);
  EXPECT_EQ(Read("OTHER", "foreign"), "keep me");
  EXPECT_EQ(Read("Fresh", "a"), "b c");
}

TEST_F(SlIniTest, NewFileUsesPlainLineEnds)
{
  EXPECT_EQ(SlIniWriteInt("S", "a", 1), 0);
  EXPECT_EQ(SlIniWriteInt("T", "b", 2), 0);
  // Section S is no longer the last one, so c=3 has to be inserted before [T] instead of being
  // appended.
  EXPECT_EQ(SlIniWriteInt("S", "c", 3), 0);
  EXPECT_EQ(SlIniWriteInt("S", "a", -4), 0);
  EXPECT_EQ(TmbReadFile(path), "[S]\na=-4\nc=3\n[T]\nb=2\n");
}

TEST_F(SlIniTest, ReadRules)
{
  // Covers the odd forms a reader meets: a key before any section, blanks inside the brackets, a
  // commented key, and a section that appears twice. "later" stands in the second [S] and is still
  // found, so the search must not stop at the first block.
  ASSERT_TRUE(TmbWriteFile(path, "top=none\n"
                                 "[ S ]\n"
                                 "; k=comment\n"
                                 "  Key  =  spaced value  \n"
                                 "empty=\n"
                                 "hex=0x1F\n"
                                 "neg=-12x\n"
                                 "[Dup]\n"
                                 "[S]\n"
                                 "later=2\n"));
  struct {
    const char *section, *key, *value;
  } cases[] = {
      {"s", "KEY", "spaced value"}, {"S", "k", "<none>"},    {"S", "empty", ""},
      {"S", "later", "2"},          {"S", "top", "<none>"},  {"Dup", "key", "<none>"},
      {"Missing", "key", "<none>"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Read(c.section, c.key), c.value) << c.section << "/" << c.key;

  int32_t v;
  // Numbers follow the C forms: 0x1F is 31, and "-12x" gives -12 because reading stops at the
  // first character that does not fit. An empty value counts as missing and yields the default.
  EXPECT_EQ(SlIniGetInt(&v, "S", "hex", 0), 31);
  EXPECT_EQ(SlIniGetInt(&v, "S", "neg", 0), -12);
  EXPECT_EQ(SlIniGetInt(&v, "S", "empty", 5), 5);
  EXPECT_EQ(SlIniReadInt("S", "missing", 6, 0), 6);

  char small[4];
  // Four bytes hold three characters and the terminator, and the result is the copied length, not
  // the full length of the value.
  EXPECT_EQ(SlIniGetString(small, "S", "key", "", sizeof(small)), 3);
  EXPECT_STREQ(small, "spa");
  char raw[256];
  EXPECT_EQ(SlIniReadString("S", "later", "", raw, 0, path.c_str()), 1);
  EXPECT_STREQ(raw, "2");
}

TEST_F(SlIniTest, NumberForms)
{
  // Whole numbers keep a decimal part, so 3 is written as "3.0". The default of 7 below equals
  // none of the values, so a failed read cannot pass.
  struct {
    float value;
    const char *text;
  } floats[] = {{0.25f, "0.25"}, {3.0f, "3.0"}, {0.5f, "0.5"}, {-1.5f, "-1.5"}, {0.0f, "0.0"}};
  for (const auto &c : floats) {
    EXPECT_EQ(SlIniWriteFloat("F", "v", c.value), 0);
    EXPECT_EQ(Read("F", "v"), c.text);
    float back = 99.0f;
    EXPECT_FLOAT_EQ(SlIniGetFloat(&back, "F", "v", 7.0f), c.value);
  }
  float f;
  EXPECT_FLOAT_EQ(SlIniGetFloat(&f, "F", "missing", 2.75f), 2.75f);
  EXPECT_EQ(SlIniWriteHex("F", "h", 255), 0);
  EXPECT_EQ(Read("F", "h"), "0xFF");
  EXPECT_EQ(SlIniReadInt("F", "h", 0, 0), 255);
}

TEST_F(SlIniTest, Colors)
{
  ASSERT_TRUE(TmbWriteFile(path, "[C]\nfull=255 1 2 3\nshort=1 2\nwide=0 256 1 2\nspaces=  4\t5  6 7 \n"));
  // The first number lands in the top byte: 255 1 2 3 gives 0xFF010203. Numbers left out count as
  // 0. In "wide" the 256 is shifted by 16 and carries into the top byte, giving 0x01000102.
  struct {
    const char *key;
    uint32_t value;
  } cases[] = {{"full", 0xFF010203u},
               {"short", 0x01020000u},
               {"wide", 0x01000102u},  // not limited to 8 bits
               {"spaces", 0x04050607u},
               {"missing", 0x80FF1002u}};
  for (const auto &c : cases) {
    uint32_t out = 0;
    EXPECT_EQ(SlIniGetColor(&out, "C", c.key, 0x80FF1002u), c.value) << c.key;
    EXPECT_EQ(out, c.value);
  }
}

TEST_F(SlIniTest, RefusedWritesLeaveTheFileAlone)
{
  const std::string before = "[S]\nk=1\n";
  ASSERT_TRUE(TmbWriteFile(path, before));
  // Such names and values would change the structure of the file: a line break could start a new
  // line or section, "=" would move the split between key and value, and a leading ";" or "["
  // would turn the key into a comment or header.
  struct {
    const char *section, *key, *value;
  } cases[] = {{"S]x", "k", "v"},  {"S\n[T", "k", "v"}, {"S", "k=x", "v"}, {"S", "", "v"},
               {"S", "[k", "v"},   {"S", ";k", "v"},    {"S", "k\n", "v"}, {"S", "k", "v\n[T]\nx=1"},
               {"S", "k", "v\r"},  {nullptr, "k", "v"}, {"S", nullptr, "v"}, {"S", "k", nullptr}};
  for (const auto &c : cases)
    EXPECT_EQ(SlIniWriteString(c.section, c.key, c.value), -1) << (c.key ? c.key : "null");
  EXPECT_EQ(TmbReadFile(path), before);

  // Missing folders are not created for the file; the write fails instead.
  EXPECT_EQ(SlIniWriteRaw("S", "k", "v", dir.File("no/such/folder/x.ini").c_str()), -1);
  SlIniClearFile();
  // Without a current file a write is refused, while a read falls back to its default.
  EXPECT_EQ(SlIniWriteInt("S", "k", 2), -1);
  EXPECT_EQ(SlIniReadInt("S", "k", 9, 0), 9);
}

long FailingWrite(int, const void *, size_t)
{
  return -1;
}

TEST_F(SlIniTest, FailedWriteKeepsTheOldFile)
{
  const std::string before = "[S]\nk=1\n";
  ASSERT_TRUE(TmbWriteFile(path, before));
  PlatFsSetWriteHook(FailingWrite);
  // The result is stored so that the hook can be cleared before anything is checked.
  int result = SlIniWriteInt("S", "k", 2);
  PlatFsSetWriteHook(nullptr);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(TmbReadFile(path), before);
  EXPECT_EQ(SlIniWriteInt("S", "k", 2), 0);
  EXPECT_EQ(TmbReadFile(path), "[S]\nk=2\n");
}

// Held writes reach the disk once, at the flush, and reads see them before.
TEST_F(SlIniTest, HeldWritesAreWrittenOnce)
{
  ASSERT_TRUE(TmbWriteFile(path, "[S]\nk=1\n"));
  ASSERT_EQ(SlIniFileHold(path.c_str()), 0);
  // One hold at a time: a second one is refused while the first is active.
  EXPECT_EQ(SlIniFileHold(path.c_str()), -1);
  EXPECT_EQ(SlIniWriteInt("S", "k", 2), 0);
  EXPECT_EQ(SlIniWriteInt("T", "j", 3), 0);
  EXPECT_EQ(SlIniWriteString("S", "bad=", "x"), -1);
  int32_t v;
  EXPECT_EQ(SlIniGetInt(&v, "S", "k", 0), 2);
  EXPECT_EQ(TmbReadFile(path), "[S]\nk=1\n");
  PlatFsSetWriteHook(FailingWrite);
  EXPECT_EQ(SlIniFileFlush(), -1);
  PlatFsSetWriteHook(nullptr);
  EXPECT_EQ(TmbReadFile(path), "[S]\nk=1\n");

  // This hold succeeds, so the failed flush has ended the first one. Its changes are dropped too:
  // the final file has no [T] section.
  ASSERT_EQ(SlIniFileHold(path.c_str()), 0);
  EXPECT_EQ(SlIniWriteInt("S", "k", 4), 0);
  EXPECT_EQ(SlIniFileFlush(), 0);
  EXPECT_EQ(TmbReadFile(path), "[S]\nk=4\n");
  EXPECT_EQ(SlIniFileFlush(), 0);  // nothing held
}

// A file that holds the online password is its owner's alone after any
// write, held or not, also one an older build left readable by others; a
// file without one keeps its permissions.
TEST_F(SlIniTest, AFileWithTheOnlinePasswordBecomesPrivate)
{
  namespace fs = std::filesystem;
  const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::others_read;
  const fs::perms owner = fs::perms::owner_read | fs::perms::owner_write;
  // Section and key count in any letter case. An empty password, or one in another section, leaves
  // the permissions alone.
  struct Case {
    const char *text;
    bool held;
    fs::perms after;
  } cases[] = {
      {"[Online]\nnick=Ranger\npassword=secret\n", false, owner},
      {"[Online]\nnick=Ranger\npassword=secret\n", true, owner},
      {"[online]\nPassword = secret\n", false, owner},
      {"[Online]\nnick=Ranger\npassword=\n", false, shared},
      {"[Other]\npassword=secret\n", false, shared},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(TmbWriteFile(path, c.text));
    // Set anew for each case, since the case before may have left the file private.
    fs::permissions(path, shared);
    if (c.held) {
      ASSERT_EQ(SlIniFileHold(path.c_str()), 0);
    }
    // Writes an unrelated key, so the decision must rest on what the file holds, not on the key
    // being written.
    EXPECT_EQ(SlIniWriteInt("kZ Config", "debug", 1), 0) << c.text;
    if (c.held) {
      EXPECT_EQ(SlIniFileFlush(), 0) << c.text;
    }
    EXPECT_EQ(fs::status(path).permissions(), c.after) << c.text << (c.held ? " held" : "");
  }
}

TEST_F(SlIniTest, CurrentFile)
{
  EXPECT_STREQ(SlIniGetFile(), path.c_str());
  EXPECT_EQ(SlIniSetFile(nullptr), 0);
  EXPECT_STREQ(SlIniGetFile(), path.c_str());
  // A path that is too long fails like null but also clears the current file, whereas null leaves
  // it as it was.
  EXPECT_EQ(SlIniSetFile(std::string(300, 'x').c_str()), 0);
  EXPECT_STREQ(SlIniGetFile(), "");
  EXPECT_EQ(SlIniClearFile(), 0);
}

TEST(SlIniText, TruncatedTextsStayInBounds)
{
  const std::string full = "[A]\r\nk = v\r\n[B\r\nx=1\r\n[";
  // Cuts the text at every length, so it ends once inside each header, key, value and line end. A
  // found value must lie within the cut text, and setting x in B must work from whatever remains.
  for (size_t n = 0; n <= full.size(); n++) {
    std::string cut = full.substr(0, n);
    int start = -1, length = -1;
    if (SlIniTextFind(cut.data(), (int)cut.size(), "A", "k", &start, &length) == 0) {
      ASSERT_LE(start + length, (int)cut.size());
    }
    SlIniTextFind(cut.data(), (int)cut.size(), "B", "x", &start, &length);
    EXPECT_EQ(SlIniTextSet(&cut, "B", "x", "2"), 0);
    ASSERT_EQ(SlIniTextFind(cut.data(), (int)cut.size(), "B", "x", &start, &length), 0) << n;
    EXPECT_EQ(cut.substr(start, length), "2");
  }
}

TEST(SlIniText, SkipToken)
{
  // Skips one token and the white space behind it. With leading blanks the token is empty, so "
  // 7" loses the blanks and keeps the 7.
  struct {
    const char *text, *rest;
  } cases[] = {{"12 34", "34"}, {"12\t \n34 5", "34 5"}, {"12", ""}, {"", ""}, {"  7", "7"}};
  for (const auto &c : cases)
    EXPECT_STREQ(SlSkipToken(c.text), c.rest) << c.text;
}

}  // namespace
