#include <gtest/gtest.h>

#include <string>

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
