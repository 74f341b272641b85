// Properties in INI sections: the entries each type writes, what reading
// them back gives, and the fallbacks for missing or damaged entries.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <string>

#include "Src/Loc.h"
#include "platform/sys/PlatFs.h"
#include "support/TestSupport.h"
#include "Var2TestKit.h"

namespace {

// Writes property objects to one section of an INI file and reads them back, comparing the file's
// text and the object's fields with what is expected. The fixture declares the table of all
// property types for each test. LoadText puts a text into a file of the test's own temporary
// directory and loads section "Obj" from it into a zeroed object, so no value is left over from an
// earlier load. The language id is shared by the whole program and picks the key of a localised
// text, so TearDown sets English again for the tests that follow.
class Var2Ini : public ::testing::Test {
protected:
  void SetUp() override { Var2DeclareAllTypes(&db); }
  void TearDown() override { LocSetLanguageId(LANG_ENGLISH); }

  // Loads section "Obj" of a file holding text into a fresh object.
  ALLTYPES LoadText(const std::string &text, int *result = nullptr) {
    // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which a function
    // returning an object cannot do.
    EXPECT_TRUE(TmbWriteFile(path, text));
    ALLTYPES obj = {};
    int r = db.LoadIni(&obj, path.c_str(), "Obj");
    if (result)
      *result = r;
    return obj;
  }

  TmbTempDir dir;
  // Must stay below dir: members are built in the order they are declared, and this initialiser
  // calls dir.File.
  std::string path = dir.File("obj.ini");
  VARDB2 db;
};

TEST_F(Var2Ini, EveryTypeWritesItsEntries) {
  ALLTYPES obj;
  Var2FillAllTypes(&obj);
  ASSERT_EQ(db.SaveIni(&obj, path.c_str(), "Obj"), 0);
  std::string text = TmbReadFile(path);
  // Each entry is searched with its line end, so speed=0.755 would not pass for speed=0.75. The
  // colour word is written as fractions of 255: 0.501961 is 128/255 and 0.003922 is 1/255.
  for (const char *entry :
       {"count=-42", "speed=0.75", "yaw=3.5", "label=hello world", "on=FALSE", "tint4.a=0.125",
        "tint4.r=0.25", "tint4.g=0.5", "tint4.b=0.75", "tint3.r=0.5", "tint3.g=0.0625",
        "tint3.b=1.0", "argb.a=0.501961", "argb.r=1.0", "argb.g=0.0", "argb.b=0.003922",
        "pos.x=-4.5", "pos.y=150.0", "pos.z=2048.0", "title.eng=Jagd\xe4"})
    EXPECT_NE(text.find(std::string(entry) + "\n"), std::string::npos) << entry << " in\n" << text;
  // A pointer, a separator and a command have nothing to store, so their keys must not turn up at
  // all.
  for (const char *absent : {"user", "Group:", "bump"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

TEST_F(Var2Ini, SavedObjectLoadsBackWhole) {
  ALLTYPES from;
  Var2FillAllTypes(&from);
  ASSERT_EQ(db.SaveIni(&from, path.c_str(), "Obj"), 0);
  ALLTYPES to = {};
  EXPECT_EQ(db.LoadIni(&to, path.c_str(), "Obj"), 0);
  EXPECT_TRUE(Var2SameValues(from, to));
}

TEST_F(Var2Ini, MissingKeysTakeTheirDefaults) {
  int result;
  ALLTYPES obj = LoadText("[Obj]\ncount=0x1F\nlabel=grass\n[Other]\nspeed=9\n", &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(obj.count, 31);
  EXPECT_STREQ(obj.label, "grass");
  EXPECT_EQ(obj.speed, 1.5f) << "the next section's keys are not this one's";
  EXPECT_EQ(obj.argb, 0xFF102030u);
  EXPECT_EQ(obj.pos[2], 3.0f);

  // A missing section gives -1 but still fills the object with defaults: count is 5, neither the 4
  // under [Else] nor the zero it started with. A missing file does the same below.
  obj = LoadText("[Else]\ncount=4\n", &result);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(obj.count, 5);
  EXPECT_STREQ(obj.label, "none");

  ALLTYPES none = {};
  EXPECT_EQ(db.LoadIni(&none, dir.File("missing.ini").c_str(), "Obj"), -1);
  EXPECT_EQ(none.count, 5);
}

TEST_F(Var2Ini, ComponentsFallBackOneByOne) {
  // A written zero counts as present: tint4.a=0 gives 0 at index 3, where alpha is kept, while red
  // keeps its default of 1.
  ALLTYPES obj = LoadText("[Obj]\ntint3.r=0.5\npos.y=-7\ntint4.a=0\n");
  EXPECT_EQ(obj.tint3[0], 0.5f);
  EXPECT_EQ(obj.tint3[1], 0.2f);
  EXPECT_EQ(obj.tint3[2], 0.3f);
  EXPECT_EQ(obj.pos[0], 1.0f);
  EXPECT_EQ(obj.pos[1], -7.0f);
  EXPECT_EQ(obj.tint4[3], 0.0f);
  EXPECT_EQ(obj.tint4[0], 1.0f);
}

// The four bytes are packed as alpha, red, green, blue from the top. 2 x 255 = 510 = 0x1FE leaves
// 0xFE; 384 = 0x180 leaves 0x80. With 0.5 among the entries 127.5 is cut to 127 (0x7F), and 1e30
// and nan give 0. Unlike tint3 and pos, a word lacking one component is not completed from its
// default but replaced by it.
TEST_F(Var2Ini, ColourWordReadsFractionsOrBytesAndNeedsAllFour) {
  struct Case {
    const char *entries;
    uint32_t argb;
  } cases[] = {
      {"argb.a=0.501961\nargb.r=1.0\nargb.g=0.0\nargb.b=0.0\n", 0x80FF0000},
      {"argb.a=128\nargb.r=255\nargb.g=0\nargb.b=0\n", 0x80FF0000},
      {"argb.a=2\nargb.r=1.0\nargb.g=0\nargb.b=0\n", 0xFEFF0000},  // one fraction: all are (2 x 255)
      {"argb.a=384\nargb.r=-1\nargb.g=16\nargb.b=1\n", 0x80FF1001},  // low 8 bits
      {"argb.a=1e30\nargb.r=nan\nargb.g=0.5\nargb.b=1\n", 0x00007FFF},
      {"argb.a=128\nargb.r=255\nargb.g=0\n", 0xFF102030},  // three of four: the default
  };
  for (const Case &c : cases) {
    ALLTYPES obj = LoadText(std::string("[Obj]\n") + c.entries);
    EXPECT_EQ(obj.argb, c.argb) << c.entries;
  }
}

// A key that is present but unreadable does not fall back to the default: count=x1 gives 0, not 5.
// Digits count up to the first character that does not fit, so 7z gives 7.
TEST_F(Var2Ini, ValuesReadAsTheirTextForms) {
  struct Case {
    const char *entry;
    bool on;
    int count;
  } cases[] = {
      {"on=0\ncount=31\n", false, 31},   {"on=false\ncount=0x1f\n", false, 31},
      {"on=FALSE\ncount=x1\n", false, 0}, {"on=TRUE\ncount=-3\n", true, -3},
      {"on=yes\ncount=7z\n", true, 7},
  };
  for (const Case &c : cases) {
    ALLTYPES obj = LoadText(std::string("[Obj]\n") + c.entry);
    EXPECT_EQ(obj.on, c.on) << c.entry;
    EXPECT_EQ(obj.count, c.count) << c.entry;
  }
}

TEST_F(Var2Ini, TextFillingTheWholeFieldIsTerminated) {
  // Of 40 characters 15 and 11 remain, the last place of each field going to the terminator that
  // the string constructors below rely on.
  ALLTYPES obj = LoadText("[Obj]\nlabel=" + std::string(40, 'q') + "\ntitle.eng=" +
                          std::string(40, 'w') + "\n");
  EXPECT_EQ(std::string(obj.label), std::string(15, 'q'));
  EXPECT_EQ(std::u16string(obj.title), std::u16string(11, u'w'));
}

TEST_F(Var2Ini, LocalisedKeysFollowTheLanguage) {
  const std::string text = "[Obj]\ntitle.eng=Hunt\ntitle.ger=Jagd\n";
  EXPECT_EQ(std::u16string(LoadText(text).title), u"Hunt");
  // The table was declared before this switch and the text is the same, so the language is looked
  // up at each load and not fixed at declaration.
  LocSetLanguageId(LANG_GERMAN);
  EXPECT_EQ(std::u16string(LoadText(text).title), u"Jagd");
  char key[VAR2_INI_KEY_MAX];
  EXPECT_STREQ(db.FindVar("title")->GetIniKey(key, ".x"), "title.ger.x");
}

TEST_F(Var2Ini, SavingWithoutAFileReportsFailure) {
  ALLTYPES obj = {};
  db.ResetDefaults(&obj);
  EXPECT_EQ(db.SaveIni(&obj, nullptr, "Obj"), -1) << "no current INI file";
  EXPECT_EQ(db.SaveIni(&obj, dir.File("no/such/folder/x.ini").c_str(), "Obj"), -1);
}

// At file scope because the hook is a plain function with the parameters of write() and nowhere to
// carry a counter.
int gIniWrites = 0;
// The first write goes through; every later one fails, as a disk filling up.
long FirstWriteOnly(int fd, const void *buffer, size_t n) {
  if (++gIniWrites > 1) {
    // A failing write() returns -1 with its reason in errno; ENOSPC means no space is left.
    errno = ENOSPC;
    return -1;
  }
  return write(fd, buffer, n);
}

// An object's section is one replacement of the whole file, so a disk that
// fills up during the save cannot leave some keys new and some old.
TEST_F(Var2Ini, ASaveReplacesTheFileOnceWhole) {
  ALLTYPES before, after;
  Var2FillAllTypes(&before);
  // Saved before the hook is set, so the file already holds count=-42 and speed=0.75, and an old
  // value left by the second save would show.
  ASSERT_EQ(db.SaveIni(&before, path.c_str(), "Obj"), 0);
  after = before;
  after.count = 7;
  after.speed = 1.5f;
  gIniWrites = 0;
  PlatFsSetWriteHook(FirstWriteOnly);
  const int saved = db.SaveIni(&after, path.c_str(), "Obj");
  // Removed before any result is checked: with the counter already at 1, a hook left in place
  // would fail every later write that goes through it.
  PlatFsSetWriteHook(nullptr);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(gIniWrites, 1);
  ALLTYPES loaded = {};
  db.LoadIni(&loaded, path.c_str(), "Obj");
  EXPECT_EQ(loaded.count, 7);
  EXPECT_FLOAT_EQ(loaded.speed, 1.5f);
}

}  // namespace
