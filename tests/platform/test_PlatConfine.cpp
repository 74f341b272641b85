// Nothing inside the data folder leads out of it through a link: every open,
// write, rename or delete of the file layer that would is refused, while
// links that stay inside, and paths outside the folder, work as before.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/sys/PlatConfine.h"
#include "platform/sys/PlatFs.h"
#include "support/TestSupport.h"

namespace {

class PlatConfineTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(TmbWriteFile(top.File("Data/Maps/Inside.ini"), "inside"));
    ASSERT_TRUE(TmbWriteFile(top.File("Home/secret.txt"), "secret"));
    ASSERT_EQ(symlink(top.File("Home").c_str(), top.File("Data/Away").c_str()), 0);
    ASSERT_EQ(symlink(top.File("Home/secret.txt").c_str(), top.File("Data/Maps/Secret.ini").c_str()), 0);
    ASSERT_EQ(symlink(top.File("Home/created.elv").c_str(), top.File("Data/Maps/Dangling.elv").c_str()), 0);
    ASSERT_EQ(symlink("Maps", top.File("Data/Levels").c_str()), 0);
    PlatConfineSetFolder((top.Path() + "Data\\").c_str());
  }
  void TearDown() override { PlatConfineSetFolder(nullptr); }

  // The engine spelling of a path under the data folder.
  std::string Data(const char *name) const { return top.Path() + "Data\\" + name; }
  bool Exists(const std::string &path) const {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
  }

  TmbTempDir top;
};

TEST_F(PlatConfineTest, LinksOutOfTheDataFolderAreRefusedByEveryDoor) {
  for (const char *name : {"Away\\secret.txt", "AWAY\\Secret.TXT", "Maps\\Secret.ini", "Maps\\Dangling.elv",
                           "Away\\new.fol", "Maps\\..\\Away\\secret.txt"}) {
    const std::string path = Data(name);
    for (int mode : {PLATFS_READ, PLATFS_WRITE, PLATFS_WRITEKEEP, PLATFS_APPEND})
      EXPECT_EQ(PlatFsOpen(path.c_str(), mode), -1) << name << " mode " << mode;
    EXPECT_EQ(PlatFsWriteWhole(path.c_str(), "x", 1), -1) << name;
    EXPECT_EQ(PlatFsWriteWholePrivate(path.c_str(), "x", 1), -1) << name;
    EXPECT_EQ(PlatFsCreatePrivate(path.c_str()), -1) << name;
    EXPECT_EQ(PlatFsDelete(path.c_str()), -1) << name;
    EXPECT_EQ(PlatFsRename(Data("Maps\\Inside.ini").c_str(), path.c_str()), -1) << name;
  }
  EXPECT_EQ(PlatFsMakeDir(Data("Away\\Dir").c_str()), -1);
  EXPECT_FALSE(Exists(top.File("Home/Dir")));
  EXPECT_EQ(TmbReadFile(top.File("Home/secret.txt")), "secret");
  EXPECT_FALSE(Exists(top.File("Home/created.elv")));
  EXPECT_FALSE(Exists(top.File("Home/new.fol")));
  EXPECT_EQ(TmbReadFile(top.File("Data/Maps/Inside.ini")), "inside");
}

TEST_F(PlatConfineTest, LinksInsideAndPathsOutsideWorkAsBefore) {
  for (const char *name : {"Maps\\Inside.ini", "Levels\\inside.INI"}) {
    int fd = PlatFsOpen(Data(name).c_str(), PLATFS_READ);
    EXPECT_GE(fd, 0) << name;
    PlatFsClose(fd);
  }
  EXPECT_EQ(PlatFsWriteWhole(Data("Levels\\New.fol").c_str(), "new", 3), 0);
  EXPECT_EQ(TmbReadFile(top.File("Data/Maps/New.fol")), "new");

  // An absolute link that names a place inside, and a link through "..".
  ASSERT_EQ(symlink(top.File("Data/Maps").c_str(), top.File("Data/Absolute").c_str()), 0);
  ASSERT_EQ(symlink("../Levels/Inside.ini", top.File("Data/Maps/Back.ini").c_str()), 0);
  for (const char *name : {"Absolute\\Inside.ini", "Maps\\Back.ini", "Absolute\\Back.ini"}) {
    int fd = PlatFsOpen(Data(name).c_str(), PLATFS_READ);
    char text[8] = {};
    EXPECT_EQ(PlatFsRead(fd, text, sizeof text - 1), 6) << name;
    EXPECT_STREQ(text, "inside") << name;
    PlatFsClose(fd);
  }
  EXPECT_EQ(PlatFsWriteWhole(Data("Absolute\\Abs.fol").c_str(), "abs", 3), 0);
  EXPECT_EQ(PlatFsRename(Data("Absolute\\Abs.fol").c_str(), Data("Levels\\Moved.fol").c_str()), 0);
  EXPECT_EQ(TmbReadFile(top.File("Data/Maps/Moved.fol")), "abs");
  EXPECT_EQ(PlatFsIsFolder(Data("Absolute").c_str()), 1);
  EXPECT_EQ(PlatFsDelete(Data("Absolute\\Moved.fol").c_str()), 0);
  EXPECT_FALSE(Exists(top.File("Data/Maps/Moved.fol")));
  int fd = PlatFsOpen(top.File("Home/secret.txt").c_str(), PLATFS_READ);
  EXPECT_GE(fd, 0) << "outside the data folder the folder's rule does not apply";
  PlatFsClose(fd);

  // A data folder that is itself a link is the place it leads to.
  ASSERT_EQ(symlink(top.File("Data").c_str(), top.File("Linked").c_str()), 0);
  PlatConfineSetFolder(top.File("Linked/").c_str());
  fd = PlatFsOpen(top.File("Linked/Maps/Inside.ini").c_str(), PLATFS_READ);
  EXPECT_GE(fd, 0);
  PlatFsClose(fd);
  EXPECT_EQ(PlatFsOpen(top.File("Linked/Away/secret.txt").c_str(), PLATFS_READ), -1);
}

}  // namespace
