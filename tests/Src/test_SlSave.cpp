#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "Src/SlFile.h"
#include "Src/SlIniFile.h"
#include "Src/SlSys.h"
#include "platform/sys/PlatFs.h"
#include "platform/sys/PlatInstance.h"
#include "support/SwappedFolder.h"
#include "support/TestSupport.h"

struct Record {
  int magic;
  int score;
  char name[24];
};

class SlSaveTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", (dir.Path() + "share").c_str(), 1);
    ASSERT_EQ(SlSaveSetFolder("Tembrook", "Saves"), 0);
    ASSERT_EQ(std::string(SlSaveGetFolder()), dir.Path() + "share/Tembrook/");
  }
  void TearDown() override { PlatFsSetWriteHook(nullptr); }
  std::string Stored(const char *name) { return TmbReadFile(std::string(SlSaveGetFolder()) + name); }
  TmbTempDir dir;
};

TEST_F(SlSaveTest, RecordRoundTrips) {
  Record out = {0x1234, 500, "Hunter"};
  EXPECT_EQ(SlSaveExists("save01.sav"), 0);
  EXPECT_EQ(SlSaveGetSize("save01.sav"), 0);
  ASSERT_EQ(SlSaveWrite("save01.sav", &out, sizeof out), 0);
  EXPECT_EQ(SlSaveExists("SAVE01.SAV"), 1);
  EXPECT_EQ(SlSaveGetSize("save01.sav"), (int)sizeof out);
  Record in = {};
  ASSERT_EQ(SlSaveRead("Save01.sav", &in, sizeof in), 0);
  EXPECT_EQ(in.score, 500);
  EXPECT_STREQ(in.name, "Hunter");
  EXPECT_EQ(SlSaveDelete("save01.sav"), 0);
  EXPECT_EQ(SlSaveExists("save01.sav"), 0);
  EXPECT_EQ(SlSaveDelete("save01.sav"), 0);  // missing is not reported
}

TEST_F(SlSaveTest, ReadRefusesARecordOfAnotherSize) {
  Record out = {1, 2, "x"};
  ASSERT_EQ(SlSaveWrite("Config.dat", &out, sizeof out), 0);
  char buffer[sizeof(Record) + 1];
  memset(buffer, 0x5A, sizeof buffer);
  EXPECT_EQ(SlSaveRead("Config.dat", buffer, sizeof buffer), -1);
  EXPECT_EQ(buffer[0], 0x5A);  // nothing read
  EXPECT_EQ(SlSaveRead("Config.dat", buffer, sizeof(Record) - 1), -1);
  EXPECT_EQ(SlSaveRead("missing.dat", buffer, sizeof(Record)), -1);
}

static long FailAfterFourBytes(int fd, const void *buffer, size_t n) {
  (void)fd;
  (void)buffer;
  return n > 4 ? 4 : -1;
}

// A failed save used to truncate the old profile first and then report
// success: the player lost the career. The old record must survive.
TEST_F(SlSaveTest, FailedWriteKeepsTheOldRecord) {
  Record first = {1, 100, "First"};
  ASSERT_EQ(SlSaveWrite("save02.sav", &first, sizeof first), 0);
  std::string before = Stored("save02.sav");
  Record second = {1, 999, "Second"};
  PlatFsSetWriteHook(FailAfterFourBytes);
  EXPECT_EQ(SlSaveWrite("save02.sav", &second, sizeof second), -1);
  PlatFsSetWriteHook(nullptr);
  EXPECT_EQ(Stored("save02.sav"), before);
  Record in = {};
  ASSERT_EQ(SlSaveRead("save02.sav", &in, sizeof in), 0);
  EXPECT_EQ(in.score, 100);
}

TEST_F(SlSaveTest, WriteFailsWhenTheTargetCannotBeReplaced) {
  ASSERT_EQ(SlDirCreate((std::string(SlSaveGetFolder()) + "blocked.sav").c_str()), 1);
  Record r = {};
  EXPECT_EQ(SlSaveWrite("blocked.sav", &r, sizeof r), -1);
  std::string longName(300, 'n');
  EXPECT_EQ(SlSaveWrite(longName.c_str(), &r, sizeof r), -1);
  EXPECT_EQ(SlSaveRead(longName.c_str(), &r, sizeof r), -1);
  EXPECT_EQ(SlSaveExists(longName.c_str()), 0);
}

// Each file set aside gets a name of its own: one kept before, or anything
// else of that name (a player's file, a folder, a link), is never replaced.
TEST_F(SlSaveTest, AKeptCopyIsNeverReplaced) {
  const std::string folder = SlSaveGetFolder();
  ASSERT_TRUE(TmbWriteFile(folder + "save02.sav.bad3", "mine"));
  ASSERT_EQ(mkdir((folder + "save02.sav.bad4").c_str(), 0700), 0);
  ASSERT_EQ(symlink("gone", (folder + "save02.sav.bad5").c_str()), 0);
  const struct {
    const char *bytes, *kept;
  } copies[] = {{"first", "save02.sav.bad"}, {"second", "save02.sav.bad2"}, {"third", "save02.sav.bad6"}};
  for (const auto &c : copies) {
    ASSERT_EQ(SlSaveWrite("save02.sav", c.bytes, (int)strlen(c.bytes)), 0);
    char kept[SL_MAX_PATH] = "";
    ASSERT_EQ(SlSaveKeep("save02.sav", kept, sizeof kept), 0);
    EXPECT_STREQ(kept, c.kept);
    EXPECT_EQ(SlSaveExists("save02.sav"), 0);
  }
  for (const auto &c : copies)
    EXPECT_EQ(Stored(c.kept), c.bytes);
  EXPECT_EQ(Stored("save02.sav.bad3"), "mine");
  EXPECT_EQ(SlSaveKeep("save02.sav", nullptr, 0), -1) << "nothing to keep";
}

// The save folder is locked, then renamed away with a copy put in its place
// (a restore, a sync tool), or reached by a link pointed elsewhere. A second
// copy of the game locks what the path now leads to, and every save of the
// first (records, kept copies, deletes, "Config.ini") still goes to the
// folder it locked, never into the second one's.
TEST_F(SlSaveTest, SavesGoToTheLockedFolderWhateverThePathLeadsToLater) {
  const std::string path = SlSaveGetFolder();
  const char *const kFiles[] = {"save01.sav", "save02.sav", "save03.sav", "Config.ini"};
  for (bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link pointed elsewhere" : "renamed away, a copy put back");
    TmbSwappedFolder folder(path, link);
    const std::string &mine = folder.Mine();
    int held = 0;
    const int lock = PlatInstanceLock(path.c_str(), &held);
    ASSERT_GE(lock, 0) << PlatInstanceLastError();
    ASSERT_EQ(SlSaveWrite("save01.sav", "old", 3), 0);
    ASSERT_EQ(SlSaveWrite("save02.sav", "damaged", 7), 0);
    ASSERT_EQ(SlSaveWrite("save03.sav", "gone", 4), 0);
    ASSERT_EQ(SlSaveWrite("Config.ini", "[Settings]\n", 11), 0);

    for (const char *name : kFiles)
      std::filesystem::copy_file(path + name, folder.Other() + name);
    EXPECT_TRUE(folder.SwapAndLockAgain()) << "a second copy runs on the folder now there";

    EXPECT_EQ(SlSaveWrite("save01.sav", "new", 3), 0);
    EXPECT_EQ(SlSaveKeep("save02.sav", nullptr, 0), 0);
    EXPECT_EQ(SlSaveDelete("save03.sav"), 0);
    EXPECT_EQ(SlIniFileWriteString("Settings", "volMaster", "0.5", (path + "Config.ini").c_str()), 0);
    char read[3] = {};
    EXPECT_EQ(SlSaveRead("save01.sav", read, 3), 0);
    EXPECT_EQ(std::string(read, 3), "new");
    EXPECT_EQ(TmbReadFile(mine + "save01.sav"), "new");
    EXPECT_EQ(TmbReadFile(mine + "save02.sav.bad"), "damaged");
    EXPECT_FALSE(std::filesystem::exists(mine + "save03.sav"));
    EXPECT_EQ(TmbReadFile(mine + "Config.ini"), "[Settings]\nvolMaster=0.5\n");
    // The second copy's folder is as it was put there.
    EXPECT_EQ(TmbReadFile(path + "save01.sav"), "old");
    EXPECT_EQ(TmbReadFile(path + "save02.sav"), "damaged");
    EXPECT_FALSE(std::filesystem::exists(path + "save02.sav.bad"));
    EXPECT_EQ(TmbReadFile(path + "save03.sav"), "gone");
    EXPECT_EQ(TmbReadFile(path + "Config.ini"), "[Settings]\n");

    PlatInstanceUnlock(lock);
    EXPECT_EQ(SlSaveWrite("save04.sav", "path", 4), 0);
    EXPECT_EQ(TmbReadFile(path + "save04.sav"), "path") << "unlocked, the saves follow the path again";
  }
}

TEST_F(SlSaveTest, ConsoleHooksReportSuccess) {
  EXPECT_EQ(SlSaveMount(), 0);
  EXPECT_EQ(SlSaveCheckSpace(3, 100), 0);
  EXPECT_EQ(SlSaveSetBanner(nullptr, nullptr, "Tembrook", "Saving"), 0);
  EXPECT_EQ(SlSaveSetAttribute("save01.sav"), 0);
  EXPECT_EQ(SlSaveUnmount(), 0);
}
