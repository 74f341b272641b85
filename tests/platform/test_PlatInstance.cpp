// The instance lock is the kernel's lock on the save folder itself: nothing
// the folder holds, whatever is named like a lock file, takes it or lets a
// second lock through, and what it holds is left untouched. A second copy's
// request never ends the first.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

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

}  // namespace
