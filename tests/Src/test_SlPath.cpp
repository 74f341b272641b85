/*
 * Checks the helpers that take paths apart, change extensions and trim text. Backslash, slash and
 * the drive colon all end a folder, and results that need room go into a buffer of SL_MAX_PATH
 * bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Src/SlFile.h"
#include "Src/SlSys.h"

// The extension begins at the last dot after the last separator. "b.c.d" therefore loses only
// ".d", and the dot in "c:\x.y\file" belongs to the folder.
TEST(SlPath, SplitsIntoFolderNameAndExtension) {
  struct Case {
    const char *path, *baseName, *stripped, *folder, *fileName;
  } cases[] = {
      {"Data\\Maps\\Stage1-1.lua", "Stage1-1", "Data\\Maps\\Stage1-1", "Data\\Maps\\", "Stage1-1.lua"},
      {"c:\\x.y\\file", "file", "c:\\x.y\\file", "c:\\x.y\\", "file"},
      {"c:name.tga", "name", "c:name", "c:", "name.tga"},
      {"/home/a/b.c.d", "b.c", "/home/a/b.c", "/home/a/", "b.c.d"},
      {"plain", "plain", "plain", "", "plain"},
      {"", "", "", "", ""},
  };
  for (const Case &c : cases) {
    char out[SL_MAX_PATH];
    EXPECT_STREQ(SlGetBaseName(c.path, out), c.baseName) << c.path;
    EXPECT_STREQ(SlStripExtension(c.path, out), c.stripped) << c.path;
    EXPECT_STREQ(SlGetFolder(c.path, out), c.folder) << c.path;
    EXPECT_STREQ(SlFindFileName(c.path), c.fileName) << c.path;
  }
  EXPECT_STREQ(SlFindFileName("\\name"), "\\name");  // the first character is not examined
}

// A null extension removes the old one, and leading dots in a new one are dropped before a single
// dot is added. A name's first dot is part of the name, so ".hidden" stays whole.
TEST(SlPath, SetExtension) {
  struct Case {
    const char *path, *ext, *result;
  } cases[] = {
      {"a.b\\c", "txt", "a.b\\c.txt"},
      {"c.tga", ".dds", "c.dds"},
      {"c.tga", nullptr, "c"},
      {"a.b\\c", nullptr, "a.b\\c"},
      {".hidden", nullptr, ".hidden"},
      {"x", "..ini", "x.ini"},
      {"dir/x.tga", "dds", "dir/x.dds"},
      {"name.", "ogg", "name.ogg"},
  };
  for (const Case &c : cases) {
    char path[SL_MAX_PATH];
    strcpy(path, c.path);
    EXPECT_STREQ(SlSetExtension(path, c.ext), c.result) << c.path;
  }
  char full[SL_MAX_PATH];
  // The text and its terminator leave one free byte, while ".tga" needs four.
  memset(full, 'f', SL_MAX_PATH - 2);
  full[SL_MAX_PATH - 2] = 0;
  SlSetExtension(full, "tga");  // no room: unchanged, never overrun
  EXPECT_EQ(strlen(full), (size_t)SL_MAX_PATH - 2);
}

TEST(SlPath, SmallTextHelpers) {
  EXPECT_STREQ(SlFindExtension("a.b.c"), ".c");
  EXPECT_STREQ(SlFindExtension(".abc"), "");
  EXPECT_STREQ(SlFindExtension("abc"), "");

  // One digit always stays after the point: "2.000000" becomes "2.0". Text without a point, such
  // as "100", keeps its zeros.
  struct Trim {
    const char *in, *out;
  } zeros[] = {{"2.000000", "2.0"}, {"1.2500", "1.25"}, {"3.000000", "3.0"}, {"100", "100"}, {"0.5", "0.5"}};
  for (const Trim &t : zeros) {
    char text[32];
    strcpy(text, t.in);
    SlTrimZeros(text);
    EXPECT_STREQ(text, t.out) << t.in;
  }

  // These steps share one buffer, so their order matters. Trimming removes the whole run of
  // characters, even down to empty text; adding does nothing when the character is already last.
  char text[SL_MAX_PATH] = "Data\\\\\\";
  SlTrimTrailingChar(text, '\\');
  EXPECT_STREQ(text, "Data");
  strcpy(text, "////");
  SlTrimTrailingChar(text, '/');
  EXPECT_STREQ(text, "");
  SlAddTrailingChar(text, '\\');
  EXPECT_STREQ(text, "\\");
  SlAddTrailingChar(text, '\\');
  EXPECT_STREQ(text, "\\");

  EXPECT_TRUE(SlStrIsPrefix("", "abc"));
  EXPECT_TRUE(SlStrIsPrefix("ab", "abc"));
  EXPECT_FALSE(SlStrIsPrefix("abcd", "abc"));
  EXPECT_FALSE(SlStrIsPrefix("Ab", "abc"));
}
