// The last resort behind a quit, each case in a fresh process: a program
// asked to end whose game thread never comes back, working or blocked, is
// ended by the last resort's thread, saying why; one that takes the quit up
// ends as usual, however slowly the machine lets its game thread work.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/sys/PlatLastResort.h"
#include "support/TestSupport.h"

namespace {

void SayOnStandardError(const char *text) { (void)!write(STDERR_FILENO, text, strlen(text)); }

void WordsForTheLog(const char *message) {
  SayOnStandardError("log: ");
  SayOnStandardError(message);
}

[[noreturn]] void SpinForever() {
  for (volatile bool forever = true; forever;) {
  }
  _exit(0);
}

[[noreturn]] void BlockTheGameThread() {
  for (;;)
    pause();
}

// The game thread's orderly end once it has taken the quit up.
[[noreturn]] void EndInOrder() {
  PlatLastResortQuitTakenUp();
  TmbWorkMs(100);
  PlatLastResortStop();
  _exit(0);
}

class PlatLastResortDeathTest : public ::testing::Test {
protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(PlatLastResortDeathTest, ASignalNotTakenUpEndsTheProgram) {
  EXPECT_EXIT(
      {
        PlatLastResortStart(WordsForTheLog);
        raise(SIGTERM);
        SpinForever();
      },
      testing::ExitedWithCode(PLAT_EXIT_LAST_RESORT),
      "^The program was asked to end and did not in time: ending it now.\nlog: The program");
}

TEST_F(PlatLastResortDeathTest, AWindowsCloseNotTakenUpEndsTheProgram) {
  EXPECT_EXIT(
      {
        PlatLastResortStart(WordsForTheLog);
        PlatLastResortQuitAsked();
        SpinForever();
      },
      testing::ExitedWithCode(PLAT_EXIT_LAST_RESORT), "^The program was asked to end and did not in time");
}

// A game thread that spends no time (waiting for ever) is ended by the
// looks that saw it idle.
TEST_F(PlatLastResortDeathTest, ABlockedGameThreadIsEndedByTheLooksThatSawItIdle) {
  EXPECT_EXIT(
      {
        PlatLastResortStart(WordsForTheLog);
        raise(SIGTERM);
        BlockTheGameThread();
      },
      testing::ExitedWithCode(PLAT_EXIT_LAST_RESORT), "asked to end and did not in time");
}

// Taken up, the program ends by itself, and nothing is said. The signal is
// kept for the loops that look for it.
TEST_F(PlatLastResortDeathTest, AQuitTakenUpEndsAsUsual) {
  EXPECT_EXIT(
      {
        PlatLastResortStart(WordsForTheLog);
        if (PlatLastResortSignalled())
          _exit(5);
        raise(SIGINT);
        raise(SIGINT);
        if (!PlatLastResortSignalled())
          _exit(6);
        TmbWorkMs(200);
        EndInOrder();
      },
      testing::ExitedWithCode(0), "^$");
}

// A signal is kept for the game thread's loops to see and nothing is put
// into SDL's queue from the last resort's thread, whose lock the game
// thread may hold, or while it shuts SDL down.
TEST_F(PlatLastResortDeathTest, ASignalIsKeptNotPostedIntoSdl) {
  EXPECT_EXIT(
      {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
          _exit(5);
        PlatLastResortStart(WordsForTheLog);
        for (int i = 0; i < 3; ++i)
          raise(SIGTERM);
        usleep(300000);  // the last resort has taken the signals by now
        SDL_PumpEvents();
        if (!PlatLastResortSignalled() || SDL_HasEvent(SDL_QUIT))
          _exit(6);
        EndInOrder();
      },
      testing::ExitedWithCode(0), "^$");
}

// Game threads that take the quit up well within their second, on a
// machine that lets them work only slowly: none may be ended.
struct SlowGameThread {
  const char *name;
  void (*work)();  // after the quit is asked, on the game thread
};

void PrintTo(const SlowGameThread &c, std::ostream *os) { *os << c.name; }

// Other threads of the program work hard meanwhile (the software
// rasteriser's, the mixer): none of their time is the game thread's.
void BesideSpinningThreads() {
  for (int i = 0; i < 4; ++i)
    std::thread(SpinForever).detach();
  TmbWorkMs(600);
}

// Given a tenth of one processor: mostly waiting for it, never idle.
void OnAProcessorSharedTenWays() {
  TmbShareOneProcessor(9);
  TmbWorkMs(700);
}

// Working in short bursts between waits: seconds of the clock, little of
// its own time.
void InShortBursts() {
  for (int i = 0; i < 600; ++i) {
    TmbWorkMs(1);
    usleep(8000);
  }
}

// Stopped for longer than an idle game thread is allowed, then continued:
// the stop cost it nothing.
void StoppedAndContinued() {
  const pid_t game = getpid();
  usleep(200000);  // the last resort watches the quit's take-up by now
  if (fork() == 0) {
    sleep(7);
    kill(game, SIGCONT);
    _exit(0);
  }
  raise(SIGSTOP);
  TmbWorkMs(300);
}

class PlatLastResortSlowTest : public PlatLastResortDeathTest, public ::testing::WithParamInterface<SlowGameThread> {};

TEST_P(PlatLastResortSlowTest, TakesTheQuitUpAndEndsInOrder) {
  EXPECT_EXIT(
      {
        PlatLastResortStart(WordsForTheLog);
        raise(SIGTERM);
        GetParam().work();
        EndInOrder();
      },
      testing::ExitedWithCode(0), "^$");
}

const SlowGameThread kSlowGameThreads[] = {
    {"BesideSpinningThreads", BesideSpinningThreads},
    {"OnAProcessorSharedTenWays", OnAProcessorSharedTenWays},
    {"InShortBursts", InShortBursts},
    {"StoppedAndContinued", StoppedAndContinued},
};

INSTANTIATE_TEST_SUITE_P(Machines, PlatLastResortSlowTest, ::testing::ValuesIn(kSlowGameThreads),
                         [](const ::testing::TestParamInfo<SlowGameThread> &info) { return info.param.name; });

// Standard error is a pipe nobody reads, full already: the last resort
// still ends the program at once (the alarm only keeps a failure from
// hanging the test).
TEST_F(PlatLastResortDeathTest, AFullStandardErrorPipeDoesNotHoldTheEnd) {
  EXPECT_EXIT(
      {
        int unread[2];
        if (pipe(unread) != 0)
          _exit(7);
        dup2(unread[1], STDERR_FILENO);
        const int flags = fcntl(STDERR_FILENO, F_GETFL);
        fcntl(STDERR_FILENO, F_SETFL, flags | O_NONBLOCK);
        const std::vector<char> filler(4096, 'x');
        while (write(STDERR_FILENO, filler.data(), filler.size()) > 0) {
        }
        fcntl(STDERR_FILENO, F_SETFL, flags);  // as a program's standard error waits
        alarm(60);
        PlatLastResortStart(nullptr);
        raise(SIGTERM);
        SpinForever();
      },
      testing::ExitedWithCode(PLAT_EXIT_LAST_RESORT), "");
}

}  // namespace
