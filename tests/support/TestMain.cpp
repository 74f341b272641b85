// Entry of every test program: headless defaults first (software GL without
// an X server, OpenAL's null output, message boxes to standard error), each
// only where the caller has not chosen otherwise.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

int gTmbStateLeaks = 0;

// The leak check leaves thread-local storage out of its roots. This
// toolchain's checker guesses a dynamic TLS block's bounds from the 16 bytes
// before it whenever the block starts 16 bytes into a page; a block our
// allocator placed there gives it a garbage range and its tracer faults at
// exit (the GL driver's dynamic TLS on the main thread, placed by heap
// layout, so it failed in some runs only). Without TLS roots the check
// reports more, never less.
static const char kLeakOptions[] = "use_tls=0";

extern "C" const char *__lsan_default_options() { return kLeakOptions; }

// The game processes a test starts check with the same options; the
// caller's own options come after and win.
static void PassLeakOptionsOn() {
  const char *callers = getenv("LSAN_OPTIONS");
  std::string options = kLeakOptions;
  if (callers && *callers)
    options += std::string(":") + callers;
  setenv("LSAN_OPTIONS", options.c_str(), 1);
}

int main(int argc, char **argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("TMB_MSGBOX", "stderr", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("TMB_SOURCE_DIR", TMB_SOURCE_DIR, 0);
  setenv("TMB_BINARY_DIR", TMB_BINARY_DIR, 0);
  PassLeakOptionsOn();
  testing::InitGoogleTest(&argc, argv);
  int failed = RUN_ALL_TESTS();
  return failed || gTmbStateLeaks ? 1 : 0;
}
