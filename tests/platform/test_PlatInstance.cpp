// The instance lock is truncated and written with the holder's number: only
// a plain file of its own is taken, never the target of a link.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/sys/PlatInstance.h"
#include "support/TestSupport.h"

namespace {

TEST(PlatInstance, APlainLockFileIsTakenAndHoldsTheNumber) {
  TmbTempDir dir;
  const std::string lock = dir.File("Instance.lock");
  int held = 1;
  int handle = PlatInstanceLock(lock.c_str(), &held);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(held, 0);
  EXPECT_EQ(TmbReadFile(lock), std::to_string(getpid()) + "\n");
  PlatInstanceUnlock(handle);
}

TEST(PlatInstance, ALockThatIsNotAPlainFileOfItsOwnIsLeftAlone) {
  struct Case {
    const char *name;
    std::function<int(const std::string &target, const std::string &lock)> make;
  } cases[] = {
      {"symbolic link", [](const std::string &t, const std::string &l) { return symlink(t.c_str(), l.c_str()); }},
      {"hard link", [](const std::string &t, const std::string &l) { return link(t.c_str(), l.c_str()); }},
  };
  for (const Case &c : cases) {
    TmbTempDir dir;
    const std::string target = dir.File("Documents/Letter.txt");
    const std::string lock = dir.File("Instance.lock");
    ASSERT_TRUE(TmbWriteFile(target, "Dear Sir"));
    ASSERT_EQ(c.make(target, lock), 0) << c.name;
    int held = 1;
    EXPECT_EQ(PlatInstanceLock(lock.c_str(), &held), -1) << c.name;
    EXPECT_EQ(held, 0) << c.name << ": no other copy runs";
    EXPECT_EQ(TmbReadFile(target), "Dear Sir") << c.name;
  }
  TmbTempDir dir;
  const std::string fifo = dir.File("Instance.lock");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int held = 1;
  EXPECT_EQ(PlatInstanceLock(fifo.c_str(), &held), -1) << "a FIFO";
  EXPECT_EQ(held, 0);
}

}  // namespace
