/*
 * Checks what depends on the current language: its name, code and number separators, and the file
 * names built with the code in them. The language is shared by the whole program, so each test
 * changes it under a guard.
 */
#include <gtest/gtest.h>

#include <string>

#include "Src/Loc.h"
#include "Src/SlSys.h"

namespace {

// Sets English again when the test is left, even early through a failed ASSERT.
struct LanguageGuard {
  ~LanguageGuard() { LocSetLanguageId(LANG_ENGLISH); }
};

}  // namespace

TEST(Loc, LanguageTable) {
  LanguageGuard guard;
  struct Case {
    int id;
    const char *name, *code;
    std::u16string thousands, decimal;
    bool englishOrDanish;
  } cases[] = {
      {0, "English", "eng", u",", u".", true},     {1, "German", "ger", u".", u",", false},
      {2, "French", "fre", u" ", u".", false},     {3, "Spanish", "spa", u".", u",", false},
      {4, "Italian", "ita", u".", u",", false},    {5, "Dutch", "dut", u".", u",", false},
      {6, "Portuguese", "por", u".", u",", false}, {7, "Danish", "dan", u".", u",", true},
      {8, "Norwegian", "nor", u",", u".", false},  {9, "Swedish", "swe", u" ", u".", false},
      {10, "English", "eng", u",", u".", true},    {-1, "English", "eng", u",", u".", true},
  };
  for (const Case &c : cases) {
    LocSetLanguageId(c.id);
    // Ids 10 and -1 are stored as given, although everything else falls back to English.
    EXPECT_EQ(c.id, LocGetLanguageId());
    EXPECT_STREQ(c.name, LocGetLanguageName()) << c.id;
    EXPECT_STREQ(c.code, LocGetLanguageCode()) << c.id;
    EXPECT_EQ(c.thousands, LocGetThousandsSeparator()) << c.id;
    EXPECT_EQ(c.decimal, LocGetDecimalSeparator()) << c.id;
    EXPECT_EQ(c.englishOrDanish, LocIsEnglishOrDanish()) << c.id;
  }
}

// A dot at the end of the path or the start of the extension counts once, and an extension already
// in the path stays.
TEST(Loc, MakeFileNamePutsTheCodeBeforeTheExtension) {
  LanguageGuard guard;
  LocSetLanguageId(LANG_GERMAN);
  struct Case {
    const char *path, *extension, *result;
  } cases[] = {
      {"Menus\\Title", ".dds", "Menus\\Title.ger.dds"},
      {"Menus\\Title", "tga", "Menus\\Title.ger.tga"},
      {"Menus\\Title.", "dds", "Menus\\Title.ger.dds"},
      {"Title.dds", ".dds", "Title.dds.ger.dds"},
      {"Title", nullptr, "Title.ger"},
  };
  char out[SL_MAX_PATH];
  for (const Case &c : cases)
    EXPECT_STREQ(c.result, LocMakeFileName(out, c.path, c.extension)) << c.path;

  // With the 8 characters of .ger.dds this fills SL_MAX_PATH and leaves no room for the
  // terminator, so the result is empty and not cut short.
  std::string longPath(SL_MAX_PATH - 8, 'a');
  EXPECT_STREQ("", LocMakeFileName(out, longPath.c_str(), "dds"));
  std::string fits(SL_MAX_PATH - 9, 'a');  // + ".ger.dds" and the terminator
  EXPECT_EQ(fits + ".ger.dds", LocMakeFileName(out, fits.c_str(), "dds"));
}
