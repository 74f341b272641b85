// The sanitizer settings built into every test program: a program run by
// hand, without the test command's LSAN_OPTIONS, checks as under ctest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <SDL.h>

#include "platform/window/PlatWindow.h"
#include "support/TestSupport.h"

extern "C" const char *__lsan_default_suppressions();

namespace {

TEST(SanitizerDefaults, TheLeakSuppressionsBuiltInAreTheToolsList) {
  const std::string list = TmbReadFile(TmbSourceDir() + "/tools/lsan.supp");
  ASSERT_NE(list.find("leak:libSDL2"), std::string::npos);
  EXPECT_EQ(__lsan_default_suppressions(), list);
}

// Run alone by the case below, each leaving what a system library leaks:
// SDL keeps an error buffer per thread that a thread of its caller's never
// gives back, and the software GL driver, unloaded after the last window,
// keeps some of its own.
TEST(SanitizerDefaults, DISABLED_LeavesSdlsErrorBufferOfAThread) {
  std::thread([] { SDL_SetError("an error of a thread SDL did not make"); }).join();
}

TEST(SanitizerDefaults, DISABLED_LeavesTheGlDriversOwnAfterTheLastWindow) {
  PLATWINDOW *window = PlatWindowCreate("Tembrook test", 64, 64, PLATWINDOW_HIDDEN | PLATWINDOW_OPENGL);
  ASSERT_NE(window, nullptr);
  PlatWindowDestroy(window);
}

TEST(SanitizerDefaults, APlainRunSuppressesTheSystemLibrariesLeaks) {
  TmbTempDir dir;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "env -u LSAN_OPTIONS '" + self +
                              "' --gtest_also_run_disabled_tests --gtest_filter='SanitizerDefaults.DISABLED_*' >'" +
                              dir.File("out.txt") + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << TmbReadFile(dir.File("out.txt"));
}

}  // namespace
