// The set-up script's play build: configured without tests/, the project
// must need neither GoogleTest nor Google Benchmark and must offer the game,
// sampleio and the data folder, and nothing of the tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TestSupport.h"

namespace {

// Runs a shell command with its output into dir's "out"; the exit code.
int RunShell(const TmbTempDir &dir, const std::string &command) {
  const int status = std::system((command + " >'" + dir.File("out") + "' 2>&1").c_str());
  return (status >> 8) & 0xFF;
}

bool HasTarget(const std::string &help, const std::string &target) {
  return help.find("... " + target + "\n") != std::string::npos;
}

}  // namespace

TEST(SetUpPlay, ConfiguresTheGameWithoutTheTestFrameworks) {
  TmbTempDir dir;
  const std::string build = dir.File("build");
  ASSERT_EQ(RunShell(dir, "cmake -S '" + TmbSourceDir() + "' -B '" + build +
                              "' -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTMB_TESTS=OFF"
                              " -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"),
            0)
      << TmbReadFile(dir.File("out"));
  ASSERT_EQ(RunShell(dir, "cmake --build '" + build + "' --target help"), 0) << TmbReadFile(dir.File("out"));
  const std::string help = TmbReadFile(dir.File("out"));
  for (const char *target : {"Tmb1", "sampleio", "tmb_data", "datagen", "strtable"})
    EXPECT_TRUE(HasTarget(help, target)) << target << "\n" << help;
  for (const char *prefix : {"... test_", "... bench_", "... fuzz_", "... tmb_testsupport"})
    EXPECT_EQ(help.find(prefix), std::string::npos) << prefix << "\n" << help;
}
