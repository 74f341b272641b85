// Nothing inside the data folder leads out of it through a link: every open,
// write, rename or delete of the file layer that would is refused, while
// links that stay inside, and paths outside the folder, work as before.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
  void TearDown() override {
    PlatConfineSetKernelHook(nullptr);
    PlatConfineSetFolder(nullptr);
  }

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
  // Reached by a ".." from outside: where the system would go depends on
  // links outside the folder.
  EXPECT_EQ(PlatConfineOpen(top.File("Home/../Data/Maps/Secret.ini").c_str(), O_RDONLY, 0), -1);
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

// What a confined open reads, or "(refused)".
std::string ReadConfined(const std::string &hostPath) {
  const int fd = PlatConfineOpen(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0)
    return "(refused)";
  char text[32] = {};
  const ssize_t got = read(fd, text, sizeof text - 1);
  close(fd);
  return got < 0 ? "(not a file)" : text;
}

int FailWithENOSYS(const char *) { return ENOSYS; }

// The walk by hand gives what the kernel's walk gives, which is what the
// system opens, or refuses: ".." goes back from where a link led, a trailing
// '/' or "." asks for a folder.
TEST_F(PlatConfineTest, TheWalkByHandOpensWhatTheSystemOpens) {
  ASSERT_TRUE(TmbWriteFile(top.File("Data/sub/y"), "sub y"));
  ASSERT_TRUE(TmbWriteFile(top.File("Data/y"), "data y"));
  ASSERT_TRUE(TmbWriteFile(top.File("Data/sub/deeper/z"), "z"));
  ASSERT_EQ(symlink("sub/deeper", top.File("Data/rel").c_str()), 0);
  ASSERT_EQ(symlink(top.File("Data/sub/deeper").c_str(), top.File("Data/abs").c_str()), 0);
  struct Case {
    const char *below;
    const char *read;  // what the system reads there; "(refused)" where it fails or leaves the folder
  } const cases[] = {
      {"rel/../y", "sub y"},
      {"abs/../y", "sub y"},
      {"rel/../../y", "data y"},
      {"rel/./../deeper/z", "z"},
      {"Maps//Inside.ini", "inside"},
      {"./Maps/./Inside.ini", "inside"},
      {"y/", "(refused)"},
      {"y/.", "(refused)"},
      {"rel/../y/", "(refused)"},
      {"rel/../../../Home/secret.txt", "(refused)"},
      {"abs/../../../Home/secret.txt", "(refused)"},
      {"..", "(refused)"},
  };
  for (PLATCONFINEKERNELFN kernel : {PLATCONFINEKERNELFN(nullptr), &FailWithENOSYS}) {
    PlatConfineSetKernelHook(kernel);
    const char *walk = kernel ? "by hand" : "the kernel's";
    for (const Case &c : cases)
      EXPECT_EQ(ReadConfined(top.File("Data/") + c.below), c.read) << c.below << ", " << walk;
    // Folders, named with a trailing '/', and through a link to one.
    EXPECT_EQ(ReadConfined(top.File("Data/rel/")), "(not a file)") << walk;
    EXPECT_EQ(PlatFsIsFolder(Data("rel\\").c_str()), 1) << walk;
    EXPECT_EQ(PlatFsIsFolder(Data("Maps\\.").c_str()), 1) << walk;
    EXPECT_EQ(PlatFsIsFile(Data("y\\").c_str()), 0) << walk;
  }
}

TEST_F(PlatConfineTest, AnEntryNamedWithATrailingSeparatorMustBeAFolder) {
  const std::string file = Data("Maps\\Inside.ini\\");
  EXPECT_EQ(PlatFsDelete(file.c_str()), -1);
  EXPECT_EQ(PlatFsWriteWhole(file.c_str(), "x", 1), -1);
  EXPECT_EQ(PlatFsRename(file.c_str(), Data("Moved.ini").c_str()), -1);
  EXPECT_EQ(PlatFsRename(Data("Maps\\Inside.ini").c_str(), Data("Moved.ini\\").c_str()), -1);
  EXPECT_EQ(TmbReadFile(top.File("Data/Maps/Inside.ini")), "inside");
  EXPECT_FALSE(Exists(top.File("Data/Moved.ini")));
  EXPECT_EQ(PlatFsMakeDir(Data("New\\").c_str()), 0);
  EXPECT_EQ(PlatFsIsFolder(Data("New").c_str()), 1);
  EXPECT_EQ(PlatFsRename(Data("New\\").c_str(), Data("Newer\\").c_str()), 0);
  EXPECT_EQ(PlatFsRemoveDir(Data("Newer\\").c_str()), 0);
  EXPECT_FALSE(Exists(top.File("Data/Newer")));
}

int gKernelCalls = 0;
int gKernelFailures = 0;  // the calls still to fail with gKernelError
int gKernelError = 0;
const char *gKernelOnly = nullptr;  // when set, only this path fails
int ScriptedKernel(const char *below) {
  ++gKernelCalls;
  if (gKernelFailures == 0 || (gKernelOnly && strcmp(below, gKernelOnly) != 0))
    return 0;
  --gKernelFailures;
  return gKernelError;
}

// The kernel's answers: a lost race is tried again, a system without the
// call or one that forbids it is asked no more, a file's own EPERM is the
// answer for that file alone.
TEST_F(PlatConfineTest, TheKernelWalksRefusalsAreRetriedOrRemembered) {
  const std::string inside = top.File("Data/Maps/Inside.ini");
  const std::string linked = top.File("Data/Levels/Inside.ini");
  struct Case {
    const char *what;
    int error, failures;
    const char *only;
    int opens;
    int calls;           // of the kernel's walk over all the opens
    const char *answer;  // what the first open reads
  } const cases[] = {
      {"a rename raced a \"..\" look-up", EAGAIN, 2, nullptr, 1, 3, "inside"},
      {"it races on and on", EAGAIN, 1000, nullptr, 1, 4, "inside"},
      {"no such call", ENOSYS, 1000, nullptr, 5, 1, "inside"},
      {"a filter forbids it", EPERM, 1000, nullptr, 5, 2, "inside"},
      {"the file forbids it", EPERM, 1000, "Maps/Inside.ini", 5, 8, "(refused)"},
  };
  for (const Case &c : cases) {
    gKernelCalls = 0;
    gKernelError = c.error;
    gKernelFailures = c.failures;
    gKernelOnly = c.only;
    PlatConfineSetKernelHook(&ScriptedKernel);
    EXPECT_EQ(ReadConfined(inside), c.answer) << c.what;
    for (int i = 1; i < c.opens; ++i)
      EXPECT_EQ(ReadConfined(i % 2 ? linked : inside), i % 2 || !c.only ? "inside" : "(refused)") << c.what;
    EXPECT_EQ(gKernelCalls, c.calls) << c.what;
  }
  // A new hook starts afresh: the kernel is asked again.
  gKernelCalls = 0;
  gKernelFailures = 0;
  PlatConfineSetKernelHook(&ScriptedKernel);
  EXPECT_EQ(ReadConfined(inside), "inside");
  EXPECT_EQ(gKernelCalls, 1);
}

}  // namespace
