// The last resort behind a quit, each case in a fresh process: a program
// asked to end whose window thread never comes back, working or blocked, is
// ended by the last resort's thread, saying why; one that takes the quit up
// ends as usual.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "platform/sys/PlatLastResort.h"

namespace {

void SayOnStandardError(const char *text) { (void)!write(STDERR_FILENO, text, strlen(text)); }

void WordsForTheLog(const char *message) {
  SayOnStandardError("log: ");
  SayOnStandardError(message);
}

void PostQuit() { SayOnStandardError("quit posted\n"); }

[[noreturn]] void HoldTheWindowThread() {
  for (volatile bool forever = true; forever;) {
  }
  _exit(0);
}

[[noreturn]] void BlockTheWindowThread() {
  for (;;)
    pause();
}

class PlatLastResortDeathTest : public ::testing::Test {
protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(PlatLastResortDeathTest, ASignalNotTakenUpEndsTheProgram) {
  EXPECT_EXIT(
      {
        PlatLastResortStart(WordsForTheLog, PostQuit);
        raise(SIGTERM);
        HoldTheWindowThread();
      },
      testing::ExitedWithCode(PLAT_EXIT_LAST_RESORT),
      "quit posted\nThe program was asked to end and did not in time: ending it now.\nlog: The program");
}

TEST_F(PlatLastResortDeathTest, AWindowsCloseNotTakenUpEndsTheProgram) {
  EXPECT_EXIT(
      {
        PlatLastResortStart(WordsForTheLog, PostQuit);
        PlatLastResortQuitAsked();
        HoldTheWindowThread();
      },
      testing::ExitedWithCode(PLAT_EXIT_LAST_RESORT), "^The program was asked to end and did not in time");
}

// A window thread that spends no time (waiting for ever) is ended by the
// clock.
TEST_F(PlatLastResortDeathTest, ABlockedWindowThreadIsEndedByTheClock) {
  EXPECT_EXIT(
      {
        PlatLastResortStart(WordsForTheLog, PostQuit);
        raise(SIGTERM);
        BlockTheWindowThread();
      },
      testing::ExitedWithCode(PLAT_EXIT_LAST_RESORT), "asked to end and did not in time");
}

// Taken up, the program ends by itself: its own end is watched for longer.
TEST_F(PlatLastResortDeathTest, AQuitTakenUpEndsAsUsual) {
  EXPECT_EXIT(
      {
        PlatLastResortStart(WordsForTheLog, PostQuit);
        raise(SIGINT);
        usleep(200 * 1000);
        PlatLastResortQuitTakenUp();
        usleep(1500 * 1000);
        PlatLastResortStop();
        _exit(0);
      },
      testing::ExitedWithCode(0), "^quit posted\n$");
}

}  // namespace
