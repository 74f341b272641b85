// The program itself, run headless for a few frames with its save folder in
// a scratch folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TestSupport.h"
#include "platform/sys/PlatInstance.h"

namespace {

struct Tmb1Run {
  int exitCode;
  std::string output;  // debugger output (standard error)
};

// Runs Tmb1 with its save folder under dataHome; the exit code and what it wrote.
Tmb1Run RunTmb1(const TmbTempDir &dataHome, int frames) {
  const char *binaryDir = getenv("TMB_BINARY_DIR");
  std::string errFile = dataHome.File("stderr.txt");
  std::string command = "XDG_DATA_HOME=" + dataHome.Path() + " TMB_EXIT_AFTER_FRAMES=" + std::to_string(frames) +
                        " timeout 120 " + std::string(binaryDir ? binaryDir : ".") + "/Tmb1 2>" + errFile;
  int status = std::system(command.c_str());
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return {code, TmbReadFile(errFile)};
}

struct RunCase {
  const char *name;
  const char *config;
};

void PrintTo(const RunCase &c, std::ostream *os) { *os << c.name; }

class Tmb1RunModes : public ::testing::TestWithParam<RunCase> {};

TEST_P(Tmb1RunModes, StartsRunsFramesAndStopsWithTheDebugLog) {
  TmbTempDir home;
  ASSERT_TRUE(TmbWriteFile(home.File("Tembrook/Config.ini"), std::string("[kZ Config]\ndebug=1\n") + GetParam().config));
  Tmb1Run run = RunTmb1(home, 5);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  size_t started = run.output.find("Debug Session started ");
  size_t built = run.output.find("Startup.lua: entity tree built");
  EXPECT_NE(run.output.find("Creating entity Marker of class EntNull"), std::string::npos) << run.output;
  // The shipped world finds every file and entity it names.
  EXPECT_EQ(run.output.find("WARN"), std::string::npos) << run.output;
  size_t stopped = run.output.find("Debug Session stopped ");
  ASSERT_NE(started, std::string::npos) << run.output;
  ASSERT_NE(built, std::string::npos) << run.output;
  ASSERT_NE(stopped, std::string::npos) << run.output;
  EXPECT_LT(started, built);
  EXPECT_LT(built, stopped);
}

const RunCase kRunCases[] = {
    {"Windowed", ""},
    {"WithoutSound", "enableSound=0\n"},
    {"FullScreen", "windowed=0\nhRes=320\nvRes=240\n"},
    {"ClientSizedBackBuffer", "noResize=1\nwinWidth=300\nwinHeight=200\n"},
    {"DeveloperObserver", "developer=1\n"},
};

INSTANTIATE_TEST_SUITE_P(Modes, Tmb1RunModes, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<RunCase> &info) { return info.param.name; });

TEST(Tmb1Run, WithoutDebugTheLogStaysSilentAfterTheConfiguration) {
  TmbTempDir home;  // no Config.ini: the defaults apply
  Tmb1Run run = RunTmb1(home, 3);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("Debug Session"), std::string::npos) << run.output;
}

TEST(Tmb1Run, ASecondCopyAsksTheFirstToComeForwardAndEnds) {
  TmbTempDir home;
  ASSERT_TRUE(TmbWriteFile(home.File("Tembrook/Config.ini"), "[kZ Config]\ndebug=1\n"));
  int held = 0;
  int lock = PlatInstanceLock(home.File("Tembrook/Instance.lock").c_str(), &held);
  ASSERT_GE(lock, 0);
  Tmb1Run run = RunTmb1(home, 3);
  PlatInstanceUnlock(lock);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.output.find("Debug Session started"), std::string::npos) << run.output;
  EXPECT_EQ(PlatInstanceTakeRaiseRequest(), 1);
  EXPECT_EQ(PlatInstanceTakeRaiseRequest(), 0);
}

}  // namespace
