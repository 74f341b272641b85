#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "support/TestSupport.h"

TEST(SlSys, BasePathIsTheExecutablesFolder) {
  std::string base = SlGetBasePath();
  ASSERT_FALSE(base.empty());
  EXPECT_EQ(base.back(), '/');
  EXPECT_EQ(base.find("//"), std::string::npos);
  char path[SL_MAX_PATH];
  EXPECT_EQ(std::string(SlMakeExePath(path, "Debug.txt")), base + "Debug.txt");
  std::string tooLong(400, 'x');
  SlMakeExePath(path, tooLong.c_str());
  EXPECT_EQ(strlen(path), (size_t)SL_MAX_PATH - 1);
}

TEST(SlSys, StartKeepsHandlesAndCommandLine) {
  int dummy;
  SlStart(nullptr, &dummy);
  EXPECT_EQ(SlGetInstance(), &dummy);
  EXPECT_EQ(SlGetWindow(), nullptr);
  ASSERT_GE(SlGetArgc(), 1);
  EXPECT_NE(std::string(SlGetCommandLine()).find(SlGetArgv()[0]), std::string::npos);
  SlStop();
}

class SlUserFolder : public ::testing::Test {
protected:
  void SetUp() override {
    SaveEnv("XDG_DATA_HOME");
    SaveEnv("HOME");
  }
  void TearDown() override {
    for (auto &e : saved) {
      if (e.second.first)
        setenv(e.first.c_str(), e.second.second.c_str(), 1);
      else
        unsetenv(e.first.c_str());
    }
    std::error_code ec;
    std::filesystem::remove(std::string(SlGetBasePath()) + "Saves", ec);
  }
  void SaveEnv(const char *name) {
    const char *v = getenv(name);
    saved.push_back({name, {v != nullptr, v ? v : ""}});
  }
  std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved;
  TmbTempDir dir;
};

TEST_F(SlUserFolder, IsCreatedInTheDataHome) {
  setenv("XDG_DATA_HOME", (dir.Path() + "share").c_str(), 1);
  char folder[SL_MAX_PATH];
  EXPECT_EQ(std::string(SlMakeUserFolder(folder, "Tembrook", "Saves")), dir.Path() + "share/Tembrook/");
  EXPECT_TRUE(TmbWriteFile(std::string(folder) + "Config.ini", "x"));
}

TEST_F(SlUserFolder, UsesHomeWhenDataHomeIsUnset) {
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", (dir.Path() + "home").c_str(), 1);
  char folder[SL_MAX_PATH];
  EXPECT_EQ(std::string(SlMakeUserFolder(folder, "Tembrook", "Saves")),
            dir.Path() + "home/.local/share/Tembrook/");
}

// Without a usable data folder the saves go beside the program, with one
// separator between the program folder and "Saves" and one at the end.
TEST_F(SlUserFolder, FallsBackToSavesInProgramFolder) {
  ASSERT_TRUE(TmbWriteFile(dir.File("plainfile"), "not a folder"));
  struct Env {
    const char *xdg;
    const char *home;
  } cases[] = {
      {nullptr, nullptr},
      {"relative/path", nullptr},
      {"plainfile/share", "plainfile/home"},  // cannot be created: under a file
  };
  for (const Env &e : cases) {
    auto set = [&](const char *name, const char *value) {
      if (!value)
        unsetenv(name);
      else
        setenv(name, value[0] == 'r' ? value : (dir.Path() + value).c_str(), 1);
    };
    set("XDG_DATA_HOME", e.xdg);
    set("HOME", e.home);
    char folder[SL_MAX_PATH];
    EXPECT_EQ(std::string(SlMakeUserFolder(folder, "Tembrook", "Saves")),
              std::string(SlGetBasePath()) + "Saves/");
  }
}

// A data folder whose save folder cannot be had (a file stands in its
// place) names that folder as refused; a usable one refuses nothing. The
// save layer keeps what its folder choice refused.
TEST_F(SlUserFolder, NamesTheUserFolderItCouldNotUse) {
  setenv("XDG_DATA_HOME", (dir.Path() + "share").c_str(), 1);
  char folder[SL_MAX_PATH], refused[SL_MAX_PATH];
  SlMakeUserFolderEx(folder, "Tembrook", "Saves", refused);
  EXPECT_STREQ(refused, "");
  EXPECT_EQ(SlSaveSetFolder("Tembrook", "Saves"), 0);
  EXPECT_STREQ(SlSaveGetRefusedFolder(), "");
  ASSERT_TRUE(TmbWriteFile(dir.File("share/Blocked"), "a file where the folder should be"));
  EXPECT_EQ(std::string(SlMakeUserFolderEx(folder, "Blocked", "Saves", refused)),
            std::string(SlGetBasePath()) + "Saves/");
  EXPECT_EQ(std::string(refused), dir.Path() + "share/Blocked/");
  EXPECT_EQ(SlSaveSetFolder("Blocked", "Saves"), 0);
  EXPECT_EQ(std::string(SlSaveGetRefusedFolder()), dir.Path() + "share/Blocked/");
  EXPECT_EQ(SlSaveSetFolder("Tembrook", "Saves"), 0);
  EXPECT_STREQ(SlSaveGetRefusedFolder(), "");
}

TEST(SlSys, MessageBoxReachesTheHookAndNeverBlocksHeadless) {
  static std::string seen;
  SlSetMessageBoxHook([](const char *text, const char *caption) { seen = std::string(caption) + ":" + text; });
  SlMessageBox("body", "Script Error");
  SlSetMessageBoxHook(nullptr);
  EXPECT_EQ(seen, "Script Error:body");
  SlMessageBox("headless box", "Test");  // TMB_MSGBOX=stderr: returns at once
}

TEST(SlSys, DebugPrintfCutsLongOutput) {
  static std::string seen;
  SlSetDebugOutputHook([](const char *text) { seen = text; });
  std::string longText(5000, 'y');
  SlDebugPrintf("%s%d", longText.c_str(), 7);
  SlSetDebugOutputHook(nullptr);
  EXPECT_EQ(seen.size(), 2047u);
}

TEST(SlSys, NetConnectCompletesAtOnce) {
  static int result = -1;
  static void *context = nullptr;
  int token;
  EXPECT_EQ(SlNetConnect([](int r, void *c) { result = r; context = c; }, &token), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(context, &token);
}

TEST(SlMem, CopiesOverlappingAreasAsTheyWere) {
  char bytes[] = "abcdefghij";
  SlMemCopy(bytes + 2, bytes, 6);
  EXPECT_STREQ(bytes, "ababcdefij");
  uint16_t words[6] = {1, 2, 3, 4, 5, 6};
  SlMemCopy16(words + 1, words, 4);
  EXPECT_EQ(words[1], 1);
  EXPECT_EQ(words[4], 4);
  EXPECT_EQ(words[5], 6);
  uint32_t longs[4] = {};
  SlMemSet32(longs, 0xDEADBEEF, 3);
  EXPECT_EQ(longs[2], 0xDEADBEEFu);
  EXPECT_EQ(longs[3], 0u);
  uint16_t shorts[3] = {};
  SlMemSet16(shorts, 0x12345, 2);
  EXPECT_EQ(shorts[1], 0x2345);
  EXPECT_EQ(shorts[2], 0);
}

TEST(SlSys, RunProgramReportsWhatCannotStart) {
  EXPECT_EQ(SlRunProgram("true", 1), 0);
  EXPECT_EQ(SlRunProgram("\"/nonexistent folder/tool\" -x", 1), -1);
  EXPECT_EQ(SlRunProgram("", 1), -1);
  TmbTempDir dir;
  std::string marker = dir.File("ran");
  EXPECT_EQ(SlRunProgram(("touch \"" + marker + "\"").c_str(), 1), 0);
  EXPECT_TRUE(std::ifstream(marker).good());
}
