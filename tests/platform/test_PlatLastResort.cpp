// The last resort behind a quit, each case in a fresh process: a program
// asked to end whose game thread never comes back, working or blocked, is
// ended by the last resort's thread, saying why; one that takes the quit up
// ends as usual, however slowly the machine lets its game thread work.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/PlatLastResort.h"
#include "platform/sys/PlatSys.h"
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

// A game thread that spends no time, waiting for ever in one call, is
// ended by the looks that saw it idle, however busy the machine (on a
// machine with no processor to spare, after eight times as many).
struct BlockedGameThread {
  const char *name;
  void (*block)();
};

void PrintTo(const BlockedGameThread &c, std::ostream *os) { *os << c.name; }

// The FIFO's name goes once the open waits on it (the wait does not end).
void OpeningAFifoNobodyWrites() {
  static char folder[] = "/tmp/tmb-fifo-XXXXXX";
  static std::string fifo;
  if (!mkdtemp(folder))
    _exit(7);
  fifo = std::string(folder) + "/fifo";
  if (mkfifo(fifo.c_str(), 0600) != 0)
    _exit(7);
  std::thread([] {
    usleep(200000);
    unlink(fifo.c_str());
    rmdir(folder);
  }).detach();
  open(fifo.c_str(), O_RDONLY);
}

void ReadingAPipeNobodyWrites() {
  int unwritten[2];
  char byte;
  if (pipe(unwritten) == 0)
    (void)!read(unwritten[0], &byte, 1);
}

void WritingAFullPipe() {
  int unread[2];
  if (pipe(unread) != 0)
    _exit(7);
  const std::vector<char> filler(1 << 20, 'x');
  (void)!write(unread[1], filler.data(), filler.size());
}

// A message box waits on the player, who may be gone: a quit meanwhile is
// the last resort's.
void HeldByAMessageBoxNobodyAnswers() {
  PlatSysSetMessageBoxHook([](const char *, const char *) { BlockTheGameThread(); });
  PlatSysMessageBox("Nobody reads this.", "Held");
}

class PlatLastResortBlockedTest : public PlatLastResortDeathTest,
                                  public ::testing::WithParamInterface<BlockedGameThread> {};

TEST_P(PlatLastResortBlockedTest, IsEndedByTheLooksThatSawItIdle) {
  EXPECT_EXIT(
      {
        PlatLastResortStart(WordsForTheLog);
        raise(SIGTERM);
        GetParam().block();
        BlockTheGameThread();
      },
      testing::ExitedWithCode(PLAT_EXIT_LAST_RESORT), "asked to end and did not in time");
}

const BlockedGameThread kBlockedGameThreads[] = {
    {"Pausing", BlockTheGameThread},
    {"OpeningAFifoNobodyWrites", OpeningAFifoNobodyWrites},
    {"ReadingAPipeNobodyWrites", ReadingAPipeNobodyWrites},
    {"WritingAFullPipe", WritingAFullPipe},
    {"HeldByAMessageBoxNobodyAnswers", HeldByAMessageBoxNobodyAnswers},
};

INSTANTIATE_TEST_SUITE_P(Calls, PlatLastResortBlockedTest, ::testing::ValuesIn(kBlockedGameThreads),
                         [](const ::testing::TestParamInfo<BlockedGameThread> &info) { return info.param.name; });

// What a shell hands over: the terminal's hang-up asks for the end as
// SIGTERM does; a pipe whose reader has gone and a file past the size
// limit fail the write that met them, and the program goes on.
TEST_F(PlatLastResortDeathTest, AHangUpIsTakenAsAQuit) {
  EXPECT_EXIT(
      {
        PlatLastResortStart(WordsForTheLog);
        raise(SIGHUP);
        if (!PlatLastResortSignalled())
          _exit(6);
        EndInOrder();
      },
      testing::ExitedWithCode(0), "^$");
}

TEST_F(PlatLastResortDeathTest, AWriteToAGoneReaderFailsAndTheProgramGoesOn) {
  EXPECT_EXIT(
      {
        PlatLastResortStart(WordsForTheLog);
        int gone[2];
        if (pipe(gone) != 0)
          _exit(7);
        close(gone[0]);
        errno = 0;
        const bool failed = write(gone[1], "x", 1) == -1 && errno == EPIPE;
        _exit(failed ? 0 : 6);
      },
      testing::ExitedWithCode(0), "^$");
}

TEST_F(PlatLastResortDeathTest, AWritePastTheFileSizeLimitFailsAndTheProgramGoesOn) {
  EXPECT_EXIT(
      {
        PlatLastResortStart(WordsForTheLog);
        TmbTempDir folder;
        const int file = open(folder.File("big").c_str(), O_WRONLY | O_CREAT, 0600);
        rlimit small;
        small.rlim_cur = small.rlim_max = 4096;
        if (file < 0 || setrlimit(RLIMIT_FSIZE, &small) != 0)
          _exit(7);
        const std::vector<char> filler(8192, 'x');
        const ssize_t first = write(file, filler.data(), filler.size());
        errno = 0;
        const bool failed = first == 4096 && write(file, filler.data(), filler.size()) == -1 && errno == EFBIG;
        _exit(failed ? 0 : 6);
      },
      testing::ExitedWithCode(0), "^$");
}

// The handler comes between any two instructions of the game's code: the
// errno that code was about to read is the one it left, even when the
// handler's own wake-up fails (here its pipe's writing end is replaced by
// a descriptor that cannot be written).
TEST_F(PlatLastResortDeathTest, ASignalLeavesErrnoAsItWas) {
  EXPECT_EXIT(
      {
        const int lowest = dup(STDIN_FILENO);  // the pipe takes the two lowest free descriptors
        close(lowest);
        PlatLastResortStart(WordsForTheLog);
        struct stat wake;
        const int unwritable = open("/dev/null", O_RDONLY);
        if (fstat(lowest + 1, &wake) != 0 || !S_ISFIFO(wake.st_mode) || unwritable < 0 ||
            dup2(unwritable, lowest + 1) != lowest + 1)
          _exit(7);
        errno = ERANGE;
        raise(SIGTERM);
        _exit(errno == ERANGE && PlatLastResortSignalled() ? 0 : 6);
      },
      testing::ExitedWithCode(0), "^$");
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
