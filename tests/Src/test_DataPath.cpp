#include <gtest/gtest.h>

#include <string>

#include "Src/SlDataFolder.h"
#include "Src/SlDataPath.h"

TEST(DataPath, FolderComesFromPathOrProgramFolder) {
  DATAPATH dp;
  std::string base = SlGetBasePath();
  dp.SetPath(nullptr);
  EXPECT_EQ(std::string(dp.GetFolder()), base + "Data\\");
  EXPECT_EQ(std::string(dp.MakePath("Tex\\Grass.dds")), base + "Data\\Tex\\Grass.dds");
  EXPECT_EQ(std::string(dp.MakePath("a.ini")), base + "Data\\a.ini");  // replaces the previous name
  dp.SetPath("Data\\Models\\Hare.md3");
  EXPECT_STREQ(dp.GetFolder(), "Data\\Models\\");
  EXPECT_STREQ(dp.MakePath("Hare.ini"), "Data\\Models\\Hare.ini");
  dp.SetBaseFolder("Saves\\");
  EXPECT_EQ(std::string(dp.MakePath("x")), base + "Saves\\x");
}

TEST(DataPath, TooLongResultsAreEmptyNotOverrun) {
  DATAPATH dp;
  dp.SetPath("Data\\");
  std::string name(SL_MAX_PATH - 5, 'n');  // 5 + 255 = 260: one too many
  EXPECT_STREQ(dp.MakePath(name.c_str()), "");
  EXPECT_EQ(std::string(dp.MakePath(name.substr(1).c_str())), "Data\\" + name.substr(1));
  char out[SL_MAX_PATH];
  EXPECT_EQ(dp.MakePathTo(name.c_str(), out), -1);
  EXPECT_STREQ(out, "");
  EXPECT_STREQ(dp.GetFolder(), "Data\\");
  std::string longFolder(300, 'f');
  dp.SetPath((longFolder + "\\x").c_str());
  EXPECT_STREQ(dp.GetFolder(), "");
}

TEST(DataPath, SharedObjectStartsEmpty) {
  EXPECT_STREQ(gDp.GetFolder(), "");
}

// A name joined to a folder stays below it: an absolute name, a drive or a
// ".." part is refused with an empty result, as a name too long is.
TEST(DataPath, NamesThatWouldLeaveTheFolderAreRefused) {
  struct Case {
    const char *name;
    bool below;
  } cases[] = {
      {"Tex\\Grass.dds", true}, {"", true},          {"a..b\\c..", true},    {"...\\..x", true},
      {"..\\x", false},         {"../x", false},     {"a\\..\\..\\x", false}, {"a/..", false},
      {"..", false},            {"\\etc\\x", false}, {"/etc/passwd", false}, {"C:\\x", false},
      {"c:x", false},
  };
  DATAPATH dp;
  dp.SetPath("Data\\");
  for (const Case &c : cases) {
    EXPECT_EQ(SlPathIsBelow(c.name), c.below ? 1 : 0) << c.name;
    EXPECT_EQ(std::string(dp.MakePath(c.name)), c.below ? std::string("Data\\") + c.name : "") << c.name;
    char out[SL_MAX_PATH] = "x";
    EXPECT_EQ(dp.MakePathTo(c.name, out), c.below ? 0 : -1) << c.name;
    EXPECT_EQ(out[0] == 0, !c.below) << c.name;
  }
}

// A path a script hands in is the data folder's: spelled from the folder on
// (any letter case, either separator) or relative to it; nothing else.
TEST(DataPath, ScriptPathsStayInsideTheDataFolder) {
  SlDataSetFolder("/games/Tembrook/Data/");
  struct Case {
    const char *given;
    const char *confined;  // null: refused
  } cases[] = {
      {"/games/Tembrook/Data/Hunt.lua", "/games/Tembrook/Data/Hunt.lua"},
      {"\\GAMES/tembrook\\data\\Maps\\x.lua", "/games/Tembrook/Data/Maps\\x.lua"},
      {"Hunt.lua", "/games/Tembrook/Data/Hunt.lua"},
      {"/games/Tembrook/Data", "/games/Tembrook/Data/"},
      {"/games/Tembrook/DataX/Hunt.lua", nullptr},
      {"/games/Tembrook/Data/../Saves/save01.sav", nullptr},
      {"/games/Tembrook/Data/Maps/../../x", nullptr},
      {"/etc/passwd", nullptr},
      {"..\\Saves\\x", nullptr},
      {"C:\\x", nullptr},
  };
  for (const Case &c : cases) {
    char out[SL_MAX_PATH] = "x";
    EXPECT_EQ(SlDataConfine(c.given, out), c.confined ? 0 : -1) << c.given;
    EXPECT_STREQ(out, c.confined ? c.confined : "") << c.given;
  }
  SlDataSetFolder(nullptr);
  char folder[SL_MAX_PATH];
  EXPECT_EQ(std::string(SlDataGetFolder(folder)), std::string(SlGetBasePath()) + "Data\\");
}
