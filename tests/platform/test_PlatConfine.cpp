// Nothing inside the data folder leads out of it through a link: every open,
// write, rename or delete of the file layer that would is refused, while
// links that stay inside, and paths outside the folder, work as before.
// Nothing inside it changes at all but under a grant, whichever door of the
// file layer is tried, and under one no file there is written in place.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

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
    PlatConfineGrantChanges(1);  // the links' cases change the folder as the editor does
  }
  void TearDown() override {
    PlatConfineGrantChanges(0);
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

// What the refusals were heard as.
std::vector<int> gRefusals;
void HearRefusal(const char *, int why) { gRefusals.push_back(why); }

// A door of the file layer that could change the data folder: 0 when it did
// what was asked.
struct ChangeDoor {
  const char *name;
  int (*change)(const std::string &file, const std::string &elsewhere);
  bool opens = false;  // opens a file there for writing: refused under a grant too
};

int OpenFor(const std::string &file, int mode) {
  const int fd = PlatFsOpen(file.c_str(), mode);
  if (fd < 0)
    return -1;
  const int put = PlatFsWrite(fd, "changed", 7);
  PlatFsClose(fd);
  return put == 7 ? 0 : -1;
}

const ChangeDoor kChangeDoors[] = {
    {"OpenToWrite", [](const std::string &f, const std::string &) { return OpenFor(f, PLATFS_WRITE); }, true},
    {"OpenToWriteKeeping", [](const std::string &f, const std::string &) { return OpenFor(f, PLATFS_WRITEKEEP); },
     true},
    {"OpenToAppend", [](const std::string &f, const std::string &) { return OpenFor(f, PLATFS_APPEND); }, true},
    {"WriteWhole", [](const std::string &f, const std::string &) { return PlatFsWriteWhole(f.c_str(), "changed", 7); }},
    {"WriteWholePrivate",
     [](const std::string &f, const std::string &) { return PlatFsWriteWholePrivate(f.c_str(), "changed", 7); }},
    {"CreatePrivateNew",
     [](const std::string &f, const std::string &) { return PlatFsCreatePrivate((f + "2").c_str()); }, true},
    {"Delete", [](const std::string &f, const std::string &) { return PlatFsDelete(f.c_str()); }},
    {"RenameAway", [](const std::string &f, const std::string &e) { return PlatFsRename(f.c_str(), e.c_str()); }},
    {"RenameOver",
     [](const std::string &f, const std::string &e) {
       const std::string source = e + ".new";
       return PlatFsWriteWhole(source.c_str(), "new", 3) == 0 ? PlatFsRename(source.c_str(), f.c_str()) : -1;
     }},
    {"RenameNewAway", [](const std::string &f, const std::string &e) { return PlatFsRenameNew(f.c_str(), e.c_str()); }},
    {"MakeFolder", [](const std::string &f, const std::string &) { return PlatFsMakeDir((f + "Dir").c_str()); }},
    {"RemoveFolder",
     [](const std::string &f, const std::string &) {
       return PlatFsRemoveDir((f.substr(0, f.find_last_of("\\/") + 1) + "Empty").c_str());
     }},
    {"PinForALibrary",
     [](const std::string &f, const std::string &) {
       char pinned[PLATPATH_MAX];
       const int folder = PlatFsPinName(f.c_str(), pinned, sizeof pinned);
       if (folder < 0)
         return -1;
       PlatFsClose(folder);
       return 0;
     }},
    {"ProbeTheFolder",
     [](const std::string &f, const std::string &) {
       return PlatFsIsWritableFolder(f.substr(0, f.find_last_of("\\/") + 1).c_str()) ? 0 : -1;
     }},
    {"SweepTheFolder",
     [](const std::string &f, const std::string &) {
       return PlatFsSweepTemps(f.substr(0, f.find_last_of("\\/") + 1).c_str()) >= 0 ? 0 : -1;
     }},
};

void PrintTo(const ChangeDoor &door, std::ostream *os) { *os << door.name; }

class PlatConfineReadOnly : public ::testing::TestWithParam<ChangeDoor> {
protected:
  void SetUp() override {
    ASSERT_TRUE(TmbWriteFile(top.File("Data/Maps/Grass.fol"), "shipped"));
    ASSERT_TRUE(TmbWriteFile(top.File("Home/mine.txt"), "mine"));
    ASSERT_EQ(mkdir(top.File("Data/Maps/Empty").c_str(), 0755), 0);
    // A spelling from outside that leads in: a link to the folder.
    ASSERT_EQ(symlink(top.File("Data").c_str(), top.File("Linked").c_str()), 0);
    PlatConfineSetFolder((top.Path() + "Data\\").c_str());
    gRefusals.clear();
    PlatConfineSetRefusedHook(HearRefusal);
  }
  void TearDown() override {
    PlatConfineSetRefusedHook(nullptr);
    PlatConfineSetFolder(nullptr);
  }
  // Everything below the data folder: each entry's path and bytes.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(top.File("Data")))
      files[entry.path().string()] = entry.is_regular_file() ? TmbReadFile(entry.path().string()) : "(folder)";
    return files;
  }

  TmbTempDir top;
};

// Each door, spelled from the data folder on or through a link from outside,
// changes nothing there and is heard as a refusal; the same door outside the
// folder works.
TEST_P(PlatConfineReadOnly, NothingInTheDataFolderChangesWithoutAGrant) {
  const ChangeDoor &door = GetParam();
  const std::map<std::string, std::string> before = Snapshot();
  for (const std::string &file : {top.Path() + "Data\\Maps\\Grass.fol", top.Path() + "data\\MAPS\\grass.fol",
                                  top.File("Linked/Maps/Grass.fol")}) {
    gRefusals.clear();
    EXPECT_EQ(door.change(file, top.File("Home/moved.fol")), -1) << file;
    EXPECT_EQ(errno, EROFS) << file;
    EXPECT_EQ(gRefusals, std::vector<int>{PLATCONFINE_READ_ONLY}) << file;
    EXPECT_EQ(Snapshot(), before) << file;
  }
  EXPECT_FALSE(std::filesystem::exists(top.File("Home/moved.fol")));
  EXPECT_EQ(TmbReadFile(top.File("Data/Maps/Grass.fol")), "shipped");
  ASSERT_TRUE(TmbWriteFile(top.File("Home/Empty/.keep"), ""));
  std::filesystem::remove(top.File("Home/Empty/.keep"));
  gRefusals.clear();
  EXPECT_EQ(door.change(top.File("Home/mine.txt"), top.File("Home/moved.txt")), 0) << "outside the folder";
  EXPECT_TRUE(gRefusals.empty());
}

// Under a grant the folder changes, but only by whole entries: a write in
// place is refused all the same.
TEST_P(PlatConfineReadOnly, UnderAGrantTheFolderChangesOnlyByWholeFiles) {
  const ChangeDoor &door = GetParam();
  const bool inPlace = door.opens;
  PlatConfineGrantChanges(1);
  PlatConfineGrantChanges(1);
  PlatConfineGrantChanges(0);  // grants nest: one is still held
  const int result = door.change(top.Path() + "Data\\Maps\\Grass.fol", top.Path() + "Data\\moved.fol");
  PlatConfineGrantChanges(0);
  EXPECT_EQ(result, inPlace ? -1 : 0);
  EXPECT_EQ(gRefusals, inPlace ? std::vector<int>{PLATCONFINE_IN_PLACE} : std::vector<int>{});
  if (inPlace) {
    EXPECT_EQ(TmbReadFile(top.File("Data/Maps/Grass.fol")), "shipped");
  }
  gRefusals.clear();
  EXPECT_EQ(PlatFsWriteWhole((top.Path() + "Data\\Maps\\Grass.fol").c_str(), "x", 1), -1) << "the grant is over";
  EXPECT_EQ(gRefusals, std::vector<int>{PLATCONFINE_READ_ONLY});
}

// A grant is the granting thread's own: another thread changes nothing.
TEST_F(PlatConfineTest, AGrantHoldsForItsOwnThreadAlone) {
  int other = 0;
  std::thread([&] { other = PlatFsWriteWhole(Data("Maps\\Inside.ini").c_str(), "other", 5); }).join();
  EXPECT_EQ(other, -1);
  EXPECT_EQ(TmbReadFile(top.File("Data/Maps/Inside.ini")), "inside");
  EXPECT_EQ(PlatFsWriteWhole(Data("Maps\\Inside.ini").c_str(), "mine", 4), 0);
  EXPECT_EQ(TmbReadFile(top.File("Data/Maps/Inside.ini")), "mine");
}

INSTANTIATE_TEST_SUITE_P(Doors, PlatConfineReadOnly, ::testing::ValuesIn(kChangeDoors),
                         [](const ::testing::TestParamInfo<ChangeDoor> &info) { return info.param.name; });

}  // namespace
