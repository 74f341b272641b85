// Entry of every test program: headless defaults first (software GL without
// an X server, OpenAL's null output, message boxes to standard error), each
// only where the caller has not chosen otherwise.
#include <cstdlib>

#include <gtest/gtest.h>

#include "support/SanitizerDefaults.h"
#include "support/TestSupport.h"

int gTmbStateLeaks = 0;

int main(int argc, char **argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("TMB_MSGBOX", "stderr", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("TMB_SOURCE_DIR", TMB_SOURCE_DIR, 0);
  setenv("TMB_BINARY_DIR", TMB_BINARY_DIR, 0);
  TmbPassLeakOptionsOn();
  testing::InitGoogleTest(&argc, argv);
  int failed = RUN_ALL_TESTS();
  return failed || gTmbStateLeaks ? 1 : 0;
}
