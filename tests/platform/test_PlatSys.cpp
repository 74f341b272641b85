// What the process is handed by whoever started it, and what it hands on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/sys/PlatSys.h"
#include "support/TestSupport.h"

namespace {

bool IsDevNull(int fd) {
  struct stat seen, null;
  return fstat(fd, &seen) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(seen.st_mode) &&
         seen.st_rdev == null.st_rdev;
}

// Started with standard input, output and error closed (`<&- >&- 2>&-`):
// each is /dev/null before anything is opened, so no pipe or file the
// program makes becomes one of them. Open ones are left as they are.
TEST(PlatSysDeathTest, ClosedStandardDescriptorsAreFilledWithDevNull) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const int kept = dup(STDERR_FILENO);
        close(STDIN_FILENO);
        close(STDOUT_FILENO);
        if (dup2(kept, STDERR_FILENO) != STDERR_FILENO)
          _exit(7);
        if (PlatSysFillStdDescriptors() != 0)
          _exit(5);
        int made[2];
        if (pipe(made) != 0)
          _exit(7);
        const bool filled = IsDevNull(STDIN_FILENO) && IsDevNull(STDOUT_FILENO) && !IsDevNull(STDERR_FILENO);
        _exit(filled && made[0] > 2 && made[1] > 2 ? 0 : 6);
      },
      testing::ExitedWithCode(0), "^$");
  EXPECT_EXIT(
      {
        close(STDIN_FILENO);
        close(STDOUT_FILENO);
        close(STDERR_FILENO);
        const bool filled = PlatSysFillStdDescriptors() == 0 && IsDevNull(STDIN_FILENO) &&
                            IsDevNull(STDOUT_FILENO) && IsDevNull(STDERR_FILENO);
        _exit(filled ? 0 : 6);
      },
      testing::ExitedWithCode(0), "");
}

// The signals the game ignores (SIGPIPE, SIGXFSZ) are not ignored by the
// programs it starts, which would otherwise inherit that.
TEST(PlatSysRunProgram, AStartedProgramHasTheSignalsTheGameIgnores) {
  TmbTempDir folder;
  const std::string status = folder.File("status.txt");
  const std::string command = "sh -c \"grep SigIgn /proc/self/status > " + status + "\"";
  void (*const pipeBefore)(int) = signal(SIGPIPE, SIG_IGN);
  void (*const sizeBefore)(int) = signal(SIGXFSZ, SIG_IGN);
  const int started = PlatSysRunProgram(command.c_str(), 1);
  signal(SIGPIPE, pipeBefore);
  signal(SIGXFSZ, sizeBefore);
  ASSERT_EQ(started, 0);
  const std::string line = TmbReadFile(status);
  ASSERT_EQ(line.rfind("SigIgn:\t", 0), 0u) << line;
  const unsigned long long ignored = std::stoull(line.substr(8, 16), nullptr, 16);
  EXPECT_EQ(ignored >> (SIGPIPE - 1) & 1, 0u) << line;
  EXPECT_EQ(ignored >> (SIGXFSZ - 1) & 1, 0u) << line;
}

}  // namespace
