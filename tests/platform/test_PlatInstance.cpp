// The instance lock is the kernel's lock on the save folder itself: nothing
// the folder holds, whatever is named like a lock file, takes it or lets a
// second lock through, and what it holds is left untouched. A second copy's
// request never ends the first, and the lock sweeps what a killed save left.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/sys/PlatFs.h"
#include "platform/sys/PlatInstance.h"
#include "support/TestSupport.h"

namespace {

int MakeSocket(const std::string &path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  const int bound = bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
  close(fd);
  return bound;
}

// A lock file as the folder may hold it, replaced while the lock is held.
TEST(PlatInstance, NothingTheFolderHoldsTakesTheLockOrLetsASecondThrough) {
  struct Case {
    const char *name;
    std::function<int(const std::string &letter, const std::string &entry)> make;
  } cases[] = {
      {"nothing", [](const std::string &, const std::string &) { return 0; }},
      {"a plain file", [](const std::string &, const std::string &e) { return TmbWriteFile(e, "1\n") ? 0 : -1; }},
      {"a folder", [](const std::string &, const std::string &e) { return mkdir(e.c_str(), 0700); }},
      {"a FIFO", [](const std::string &, const std::string &e) { return mkfifo(e.c_str(), 0600); }},
      {"a link elsewhere", [](const std::string &l, const std::string &e) { return symlink(l.c_str(), e.c_str()); }},
      {"a dangling link",
       [](const std::string &l, const std::string &e) { return symlink((l + "-gone").c_str(), e.c_str()); }},
      {"a hard link", [](const std::string &l, const std::string &e) { return link(l.c_str(), e.c_str()); }},
      {"a file without permission", [](const std::string &, const std::string &e) {
         return TmbWriteFile(e, "") ? chmod(e.c_str(), 0) : -1;
       }},
      {"a socket", [](const std::string &, const std::string &e) { return MakeSocket(e); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TmbTempDir home;
    const std::string folder = home.File("Tembrook/");
    const std::string letter = home.File("Documents/Letter.txt");
    ASSERT_TRUE(TmbWriteFile(letter, "Dear Sir"));
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string entry = folder + "Instance.lock";
    ASSERT_EQ(c.make(letter, entry), 0);
    struct stat before = {};
    const bool hadEntry = lstat(entry.c_str(), &before) == 0;

    int held = 1;
    const int lock = PlatInstanceLock(folder.c_str(), &held);
    ASSERT_GE(lock, 0) << PlatInstanceLastError();
    EXPECT_EQ(held, 0);
    struct stat after = {};
    EXPECT_EQ(lstat(entry.c_str(), &after) == 0, hadEntry);
    EXPECT_TRUE(!hadEntry || (after.st_ino == before.st_ino && after.st_mode == before.st_mode)) << "changed";
    EXPECT_EQ(TmbReadFile(letter), "Dear Sir");

    // Swapped for a fresh plain file while held: the lock still holds.
    unlink(entry.c_str());
    rmdir(entry.c_str());
    ASSERT_TRUE(TmbWriteFile(entry, ""));
    EXPECT_EQ(PlatInstanceLock(folder.c_str(), &held), -1);
    EXPECT_EQ(held, 1) << "a second copy must find the lock held";
    PlatInstanceUnlock(lock);
    const int again = PlatInstanceLock(folder.c_str(), &held);
    EXPECT_GE(again, 0) << "released with its handle";
    PlatInstanceUnlock(again);
  }
}

TEST(PlatInstance, AFolderThatCannotBeLockedSaysWhy) {
  TmbTempDir home;
  ASSERT_TRUE(TmbWriteFile(home.File("file"), "x"));
  for (const std::string &folder : {home.File("missing/"), home.File("file")}) {
    SCOPED_TRACE(folder);
    int held = 1;
    EXPECT_EQ(PlatInstanceLock(folder.c_str(), &held), -1);
    EXPECT_EQ(held, 0) << "no other copy runs";
    EXPECT_NE(std::string(PlatInstanceLastError()), "");
  }
}

// A second copy started as the first takes the lock finds it held and
// sends its request at once: the signal's default action would end the
// first copy, so it must be heard from before the lock is taken.
TEST(PlatInstance, ASecondCopyAskingTheMomentTheLockIsTakenDoesNotEndTheFirst) {
  TmbTempDir home;
  static std::string folder;
  folder = home.File("Tembrook/");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  EXPECT_EXIT(
      {
        signal(SIGUSR1, SIG_DFL);
        PlatInstanceSetLockedHook([] {
          const pid_t second = fork();
          if (second == 0) {
            int held = 0;
            PlatInstanceLock(folder.c_str(), &held);
            _exit(held ? 0 : 1);
          }
          int status = 0;
          waitpid(second, &status, 0);
        });
        int held = 0;
        const int lock = PlatInstanceLock(folder.c_str(), &held);
        _exit(lock >= 0 && PlatInstanceTakeRaiseRequest() == 1 ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

// A copy killed in the middle of a save leaves the save as it was and the
// temporary file it was writing; the next copy to lock the folder deletes
// that and every other file named as the file layer names its temporary
// files, and nothing else: no player's file, link, folder or the like.
TEST(PlatInstance, TheNextLockSweepsWhatAKilledSaveLeft) {
  namespace fs = std::filesystem;
  TmbTempDir home;
  const std::string folder = home.File("Tembrook/");
  const std::string letter = home.File("Letter.txt");
  ASSERT_TRUE(TmbWriteFile(letter, "Dear Sir"));
  ASSERT_TRUE(TmbWriteFile(folder + "save01.sav", "old"));
  const pid_t killed = fork();
  if (killed == 0) {
    PlatFsSetWriteHook([](int, const void *, size_t) -> long { return raise(SIGKILL); });
    PlatFsWriteWhole((folder + "save01.sav").c_str(), "new", 3);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  int temps = 0;
  for (const auto &entry : fs::directory_iterator(folder))
    temps += entry.path().filename().string().rfind(".tmbsave.", 0) == 0;
  ASSERT_EQ(temps, 1) << "the killed save's temporary file";

  ASSERT_TRUE(TmbWriteFile(folder + ".tmbprobe.00000000abcd", ""));
  const char *const kept[] = {".tmbsave.0123456789ab.txt", ".tmbsave.notes", "tmbsave.0123456789ab",
                              ".tmbsave.0123456789AB", ".tmbsave.0123456789a", "save01.sav.bad",
                              "sub/.tmbsave.0123456789ab"};
  for (const char *name : kept)
    ASSERT_TRUE(TmbWriteFile(folder + name, name));
  ASSERT_EQ(mkdir((folder + ".tmbsave.00000000000a").c_str(), 0700), 0);
  ASSERT_EQ(symlink(letter.c_str(), (folder + ".tmbsave.00000000000b").c_str()), 0);

  int held = 0;
  const int lock = PlatInstanceLock(folder.c_str(), &held);
  ASSERT_GE(lock, 0) << PlatInstanceLastError();
  PlatInstanceUnlock(lock);
  std::set<std::string> left;
  for (const auto &entry : fs::directory_iterator(folder))
    left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{".tmbsave.0123456789ab.txt", ".tmbsave.notes", "tmbsave.0123456789ab",
                                         ".tmbsave.0123456789AB", ".tmbsave.0123456789a", "save01.sav.bad", "sub",
                                         ".tmbsave.00000000000a", ".tmbsave.00000000000b", "save01.sav"}));
  for (const char *name : kept)
    EXPECT_EQ(TmbReadFile(folder + name), name);
  EXPECT_EQ(TmbReadFile(folder + "save01.sav"), "old");
  EXPECT_EQ(TmbReadFile(letter), "Dear Sir");
  EXPECT_TRUE(fs::is_symlink(folder + ".tmbsave.00000000000b"));
}

}  // namespace
